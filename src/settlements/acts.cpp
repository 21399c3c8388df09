#include "settlements/acts.h"

#include <numeric>

#include "platform/store/sorting.h"
#include "settlements/act_entries.h"
#include "settlements/demand_letters.h"
#include "settlements/turnover_sheet.h"

namespace kriostor {
namespace {

/// A row for each document; one with `kod` 0 for a farm that has only a balance.
struct ActFields {
    TextField countrynam = COUNTRY.countrynam;
    TextField oblname = OBL.oblname;
    TextField rainame = RAI.rainame;
    TextField gospname = GOSP.gospname;
    WholeField kod{"kod", 1};  ///< kind of document
    TextField nadp = NADP.nadp;
    DateField dat = NADP.dat;
    TextField gosp = GOSP.gosp;
    TextField kodname{"kodname", 25};  ///< the kind's caption
    NumberField ost = OB.ost;          ///< the farm's balance at the start of the period
    WholeField grp{"grp", 1};          ///< 1 debit, 2 credit
    NumberField dt = OBM.dt;
    NumberField kt = OBM.kt;
    WholeField nnom{"nnom", 9};       ///< the document's number
    TextField yearmis{"yearmis", 6};  ///< its year and month
    FlagField n_rf{"n_rf"};           ///< it is a receipt
    FlagField kup{"kup"};             ///< the enterprise bought it from the farm
    MemoField xaddr{"xaddr"};         ///< the farm's address
    WholeField entry{"entry", 9};     ///< from 1, in the act's ledger; 0 in the row of a farm without documents
};
constexpr Declared<ActFields> ACT{"ACT", Home::nowhere};

QString farm_address(const Place& place) {
    QStringList parts;
    if (!place.farm[GOSP.ind].isEmpty()) parts << place.farm[GOSP.ind].trimmed();
    parts << place.country[COUNTRY.countrynam];
    if (!place.farm[GOSP.oblcentr]) parts << place.region[OBL.oblname] + " обл.";
    const QString district = place.district[RAI.rainame];
    parts << (place.is_in_centre() ? "м." + district : district + " р-н.");
    return parts.join(", ");
}

QString branch_address(const Place& place) {
    const QString region = place.farm[GOSP.oblcentr] ? QString() : place.region[OBL.oblname] + " обл. ";
    const QString district = place.district[RAI.rainame];
    return region + (place.is_in_centre() ? "м." + district : ", " + district + " р-н.") + ", " +
           place.farm[GOSP.gospname];
}

WorkTable branch_addresses(const std::vector<Account>& accounts) {
    constexpr MemoField mem{"mem"};
    constexpr WholeField cou{"cou", 3};
    WorkTable ost_m("OST_M", {GOSP.gosp, mem, cou});
    for (const Account& account : accounts) {
        QStringList addresses;
        for (const Place& branch : account.branches) addresses << branch_address(branch);
        if (addresses.empty()) continue;
        ost_m.append(
            {{GOSP.gosp, account.place.farm[GOSP.gosp]}, {mem, addresses.join("; ")}, {cou, addresses.size()}});
    }
    return ost_m;
}

/// What the act's computed columns read: its ledger, and the entry of each row.
struct ActSource {
    ActSource(std::vector<Account> ledger, ActWording wording) : accounts(std::move(ledger)), wording(wording) {}

    const Entry* entry_of(const Row& row) const {
        const int at = row[ACT.entry];
        return at > 0 ? entries[at - 1] : nullptr;
    }

    std::vector<Account> accounts;
    ActWording wording;
    std::vector<const Entry*> entries;
};

/// The document in words, `txt`, made only for the rows that are printed.
ComputedColumn entry_text(std::shared_ptr<const ActSource> source) {
    return {TextField{"txt", 80}, [source](const Row& row) -> Value {
                const Entry* entry = source->entry_of(row);
                return entry ? source->wording.text_of(*entry) : QString();
            }};
}

/// `from_rf`: the invoices that a receipt paid.
ComputedColumn paid_invoices(Tables& tables) {
    const std::optional<Table> allocations = tables.exists(NADP_RF) ? std::optional(tables[NADP_RF]) : std::nullopt;
    return {MemoField{"from_rf"}, [allocations](const Row& row) -> Value {
                if (!allocations || row[ACT.nadp].isEmpty()) return QString();
                QStringList paid;
                for (const Row& allocation : allocations->find_all(NADP_RF.nadp, row[ACT.nadp])) {
                    paid << allocation[NADP_RF.dat_rf].toString("dd.MM.yyyy") + " - " +
                                allocation[NADP_RF.sum_vrf].to_text(2) + "грн. (" +
                                allocation[NADP_RF.sum_rf].to_text(2) + "грн.)";
                }
                if (paid.empty()) return QString();
                return (paid.size() == 1 ? "Згідно рахунку - " : "Згідно рахунків - ") + paid.join(", ");
            }};
}

void describe_entry(const Entry& entry, const EntryKind& kind, Row& row) {
    const bool debit = is_debit(entry.source);
    row.set(ACT.kod, kind.kod).set(ACT.kodname, kind.kodname);
    row.set(ACT.nnom, kind.nnom).set(ACT.dat, entry.dat);
    if (entry.dat.isValid()) row.set(ACT.yearmis, entry.dat.year() * 100 + entry.dat.month());
    row.set(ACT.grp, debit ? 1 : 2).set(debit ? ACT.dt : ACT.kt, entry.amount);
    row.set(ACT.kup, entry.source == Source::post || entry.source == Source::naklpv);
    if (entry.source != Source::nadp && !is_repayment(entry.source)) return;
    row.set(ACT.n_rf, true);
    if (entry.document.has(NADP.nadp)) row.set(ACT.nadp, entry.document[NADP.nadp]);
}

/// An entry with what orders it among its farm's.
struct Sorted {
    const Entry* entry;
    EntryKind kind;
    const int* kodname_rank;  ///< of `kind.kodname` in the collation, among those met so far
    qint64 day;
};

/// The documents of one farm in the act's order: debits before credits, by kind, then by date and number.
void sort_entries(std::vector<Sorted>& entries, ActStyle style) {
    std::ranges::stable_sort(entries, [style](const Sorted& a, const Sorted& b) {
        if (style != ActStyle::by_month) {
            const auto by_kind = std::tuple(is_debit(b.entry->source), a.kind.kod, *b.kodname_rank) <=>
                                 std::tuple(is_debit(a.entry->source), b.kind.kod, *a.kodname_rank);
            if (by_kind != 0) return by_kind < 0;
        }
        return std::tuple(a.day, a.kind.nnom) < std::tuple(b.day, b.kind.nnom);
    });
}

/// The farms in the order of the tree's names.
std::vector<int> farm_order(const std::vector<Row>& farms) {
    const auto row_at = [&](int position) -> const Row& { return farms[position]; };
    return sorted_positions(static_cast<int>(farms.size()), row_at,
                            {ACT.countrynam, ACT.oblname, ACT.rainame, ACT.gospname, ACT.gosp});
}

WorkTable act_rows(ActSource& source, ActStyle style) {
    WorkTable act(ACT);
    const std::vector<Account>& accounts = source.accounts;
    std::vector<Row> farms;
    farms.reserve(accounts.size());
    for (const Account& account : accounts) {
        Row& farm = farms.emplace_back(act.blank_row());
        farm.set(ACT.ost, account.ost).set(ACT.xaddr, farm_address(account.place));
        account.place.copy_to(farm);
    }
    const size_t entries = std::transform_reduce(accounts.begin(), accounts.end(), size_t{0}, std::plus(),
                                                 [](const Account& account) { return account.entries.size(); });
    act.rows.reserve(entries + accounts.size());
    source.entries.reserve(entries);

    // The captions are few; their places in the collation are found once.
    std::map<QString, int> kodnames;
    std::vector<Sorted> sorted;
    for (const int at : farm_order(farms)) {
        const Account& account = accounts[at];
        if (account.entries.empty() && account.ost != 0) act.rows.push_back(farms[at]);
        sorted.clear();
        for (const Entry& entry : account.entries) {
            EntryKind kind = source.wording.kind_of(entry);
            const auto [name, is_new] = kodnames.try_emplace(kind.kodname, 0);
            if (is_new) {
                int rank = 0;
                for (auto& [other, other_rank] : kodnames) {
                    if (Value(other) < Value(kind.kodname)) ++rank;
                    if (Value(kind.kodname) < Value(other)) ++other_rank;
                }
                name->second = rank;
            }
            sorted.push_back({&entry, std::move(kind), &name->second, entry.dat.toJulianDay()});
        }
        sort_entries(sorted, style);
        for (const Sorted& item : sorted) {
            source.entries.push_back(item.entry);
            Row& row = act.rows.emplace_back(farms[at]);
            describe_entry(*item.entry, item.kind, row);
            row.set(ACT.entry, std::ssize(source.entries));
        }
    }
    return act;
}

LedgerRule act_rule(const TreeFilter& filter, DateRange period) {
    LedgerRule rule{.period = period, .filter = filter, .itemised = true};
    rule.add_doubtful_debts();
    return rule;
}

Report dated_report(const QString& layout, WorkTable rows, const Period& period) {
    return {layout,
            std::move(rows),
            {{"pctitle", period.pctitle}, {"pddat", period.range.from}, {"pddat2", period.range.to}}};
}

Report act_report(const QString& layout, std::shared_ptr<ActSource> source, ActStyle style, const Period& period) {
    Report report = dated_report(layout, act_rows(*source, style), period);
    report.computed.push_back(entry_text(std::move(source)));
    return report;
}

/// For the acts that leave out a document whose codes the directories lack.
Report act_of_known_codes(Tables& tables, const QString& layout, LedgerRule rule, ActStyle style,
                          const Period& period) {
    const ActWording wording(tables, style);
    rule.admits = [&](Source source, const Row& document) { return wording.knows(source, document); };
    return act_report(layout, std::make_shared<ActSource>(farm_ledger(tables, rule), wording), style, period);
}

Report act_by_month(Session& session, const TreeFilter& filter, const Period& period, bool with_technicians) {
    LedgerRule rule = act_rule(filter, period.range);
    rule.add_technicians(with_technicians);
    rule.tso_by_receipt_date = true;
    return act_of_known_codes(session.tables, "ACT_S", rule, ActStyle::by_month, period);
}

}  // namespace

ActWithLetters act_p(Session& session, const TreeFilter& filter, const Period& period, const ActOptions& options) {
    Tables& tables = session.tables;
    LedgerRule rule = act_rule(filter, period.range);
    rule.add_technicians(session.ptso_ob);
    rule.branches = Branches::families;
    const auto source = std::make_shared<ActSource>(farm_ledger(tables, rule), ActWording(tables, ActStyle::by_kind));
    const std::vector<Account>& accounts = source->accounts;

    const QString layout = QString(options.plBold_Text ? "ACT_PB" : "ACT_P") + (session.settings.is_jh ? "_JH" : "");
    Report act = act_report(layout, source, ActStyle::by_kind, period);
    act.computed.push_back(paid_invoices(tables));
    act.more_tables = {branch_addresses(accounts)};
    act.variables.emplace("plprn_rf", options.plPRN_RF);
    if (!options.plLetter) return {std::move(act), {}};
    return {std::move(act), dated_report(options.plBLIND ? "LTTR_BLIND" : "LTTR",
                                         demand_letters(session, accounts, options.plBANK_D), period)};
}

Report act_sp(Session& session, const TreeFilter& filter, const Period& period) {
    return act_by_month(session, filter, period, session.ptso_ob);
}

Report act_s(Session& session, const TreeFilter& filter, const Period& period) {
    return act_by_month(session, filter, period, false);
}

Report act(Session& session, const TreeFilter& filter, const Period& period, const char* layout) {
    LedgerRule rule = act_rule(filter, {QDate(), period.range.to});
    std::erase(rule.sources, Source::naklpv);
    return act_of_known_codes(session.tables, layout, rule, ActStyle::as_at, period);
}

}  // namespace kriostor
