/*
 * Builds the reconciliation acts from the farms' ledger. Each act sets up a LedgerRule,
 * farm_ledger turns it into accounts with their entries, add_lines puts these in printing order as
 * small ActLine records, and act_columns computes a column's value from its line when it is read.
 * The ledger, lines and captions sit in one ActSource, shared by the column closures, so they live
 * as long as the report does. Lines must be complete before the report's rows are counted, since
 * row and line are matched by position alone.
 */
#include "settlements/acts.h"

#include <array>
#include <map>
#include <numeric>
#include <optional>

#include "platform/store/sorting.h"
#include "settlements/act_entries.h"
#include "settlements/demand_letters.h"
#include "settlements/turnover_sheet.h"

namespace kriostor {
namespace {

/// The act's columns, worked out from a line of it when they are read: a line for each document, and one with `kod` 0
/// for a farm that has only a balance.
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
};
// Serves to name the columns for act_columns and farm_order; the table that act_report makes has
// no stored fields.
constexpr Declared<ActFields> ACT{"ACT", Home::nowhere};

// Parts are gathered in a list and joined at the end, so an index or region left out leaves no
// stray comma. The region is dropped when the farm's oblcentr flag is set.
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

// One row for each account that has branches, keyed by the farm's code, with the joined addresses
// and their count in `cou`; an account without branches gets no row.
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

/// Kept light, since a whole tree's act has millions: its document's number is read again when it is printed.
struct ActLine {
    const Entry* entry;  ///< null for a farm without documents
    int account;
    qint16 kod;
    qint16 kodname;  ///< in ActSource::kodnames
};

/// What the act's columns are worked out from: its ledger, and its lines in the order of printing.
struct ActSource {
    // The size is taken from the member `accounts`, because `ledger` has been moved from by then.
    // This relies on `accounts` being declared before `addresses`.
    ActSource(std::vector<Account> ledger, ActWording wording)
        : accounts(std::move(ledger)), addresses(accounts.size()), wording(wording) {}

    /// Of the account's farm, worked out when a page first names it.
    const QString& address(int account) const {
        // The optional tells an address not yet worked out from one that is empty. The vector
        // keeps its size after construction, so the returned reference stays good.
        std::optional<QString>& known = addresses[account];
        return known ? *known : known.emplace(farm_address(accounts[account].place));
    }

    // Must not be changed once add_lines has run: each line holds an index into this vector and,
    // where there is a document, a pointer into that account's entries.
    std::vector<Account> accounts;
    mutable std::vector<std::optional<QString>> addresses;
    ActWording wording;
    std::vector<QString> kodnames;
    std::vector<ActLine> lines;
};

/// `from_rf`: the invoices that a receipt paid.
QString paid_invoices(const Table& allocations, const QString& nadp) {
    // One allocation of 500 with an invoice sum of 1200 reads as the singular caption, the
    // invoice's date, then 1200.00 with 500.00 in brackets. Several are joined by commas under the
    // plural caption, and none gives an empty text.
    QStringList paid;
    for (const Row& allocation : allocations.find_all(NADP_RF.nadp, nadp)) {
        paid << allocation[NADP_RF.dat_rf].toString("dd.MM.yyyy") + " - " + allocation[NADP_RF.sum_vrf].to_text(2) +
                    "грн. (" + allocation[NADP_RF.sum_rf].to_text(2) + "грн.)";
    }
    if (paid.empty()) return {};
    return (paid.size() == 1 ? "Згідно рахунку - " : "Згідно рахунків - ") + paid.join(", ");
}

QString receipt_key(const Entry& entry) {
    const bool is_receipt = entry.source == Source::nadp || is_repayment(entry.source);
    if (!is_receipt) return {};
    const Row receipt = entry.document();
    // The row of a receipt source may lack this column, hence the check before reading. An empty
    // key means that no allocations are looked up.
    return receipt.has(NADP.nadp) ? receipt[NADP.nadp] : QString();
}

/// Each row's columns, made only when they are read from its line, so that a row holds nothing, and the words of a
/// document cost only the rows that are printed.
std::vector<ComputedColumn> act_columns(const std::shared_ptr<const ActSource>& source,
                                        const std::optional<Table>& allocations) {
    using Read = std::function<Value(const ActLine&, const Account&)>;
    // Those of a farm without documents are empty.
    using ReadEntry = std::function<Value(const ActLine&, const Entry&)>;
    // The inner closure copies the shared pointer. That keeps the ledger alive after the act's
    // function has returned, when the columns are read.
    const auto of_farm = [&](const Column& column, Read read) {
        return ComputedColumn{column, [source, read](int at) {
                                  const ActLine& line = source->lines[at];
                                  return read(line, source->accounts[line.account]);
                              }};
    };
    // A line without a document never reaches `read`; it gives `empty`, whose type matches the
    // column's. This is how a farm with only a balance gets kod 0 and blank texts.
    const auto of_entry = [&](const Column& column, Value empty, ReadEntry read) {
        return ComputedColumn{column, [source, empty, read](int at) {
                                  const ActLine& line = source->lines[at];
                                  return line.entry ? read(line, *line.entry) : empty;
                              }};
    };
    const auto debit = [](const Entry& entry) { return is_debit(entry.source); };
    const Value none_text = QString(), none_number = Decimal(), none_date = QDate(), none_flag = false;
    return {
        of_farm(ACT.countrynam, [](auto&, const Account& a) { return a.place.country[COUNTRY.countrynam]; }),
        of_farm(ACT.oblname, [](auto&, const Account& a) { return a.place.region[OBL.oblname]; }),
        of_farm(ACT.rainame, [](auto&, const Account& a) { return a.place.district[RAI.rainame]; }),
        of_farm(ACT.gospname, [](auto&, const Account& a) { return a.place.farm[GOSP.gospname]; }),
        of_farm(ACT.gosp, [](auto&, const Account& a) { return a.place.farm[GOSP.gosp]; }),
        of_farm(ACT.ost, [](auto&, const Account& a) { return a.ost; }),
        of_farm(ACT.xaddr, [source](const ActLine& line, auto&) { return source->address(line.account); }),
        of_entry(ACT.kod, none_number, [](const ActLine& line, auto&) { return line.kod; }),
        of_entry(ACT.kodname, none_text,
                 [source](const ActLine& line, auto&) { return source->kodnames[line.kodname]; }),
        of_entry(ACT.nnom, none_number, [](auto&, const Entry& entry) { return ActWording::number_of(entry); }),
        of_entry(ACT.dat, none_date, [](auto&, const Entry& entry) { return entry.dat; }),
        of_entry(ACT.yearmis, none_text,
                 [](auto&, const Entry& entry) {
                     const QDate dat = entry.dat;
                     // Year 2024 and month 3 give 2024 * 100 + 3 = "202403", so the month always
                     // takes two digits and the text order is also the order of time.
                     return dat.isValid() ? QString::number(dat.year() * 100 + dat.month()) : QString();
                 }),
        of_entry(ACT.grp, none_number, [debit](auto&, const Entry& entry) { return debit(entry) ? 1 : 2; }),
        of_entry(ACT.dt, none_number,
                 [debit](auto&, const Entry& entry) { return debit(entry) ? entry.amount : Decimal(); }),
        of_entry(ACT.kt, none_number,
                 [debit](auto&, const Entry& entry) { return debit(entry) ? Decimal() : entry.amount; }),
        of_entry(
            ACT.kup, none_flag,
            [](auto&, const Entry& entry) { return entry.source == Source::post || entry.source == Source::naklpv; }),
        of_entry(ACT.n_rf, none_flag,
                 [](auto&, const Entry& entry) { return entry.source == Source::nadp || is_repayment(entry.source); }),
        of_entry(ACT.nadp, none_text, [](auto&, const Entry& entry) { return receipt_key(entry); }),
        of_entry(TextField{"txt", 80}, none_text,
                 [source](auto&, const Entry& entry) { return source->wording.text_of(entry); }),
        of_entry(MemoField{"from_rf"}, none_text,
                 [allocations](auto&, const Entry& entry) -> Value {
                     const QString nadp = receipt_key(entry);
                     // A data folder may have no table of allocations; the column is then empty
                     // for all rows.
                     return allocations && !nadp.isEmpty() ? paid_invoices(*allocations, nadp) : QString();
                 }),
    };
}

/// An entry with what orders it among its farm's.
struct Sorted {
    const Entry* entry;
    int kod;
    // A pointer and not a copy, because the rank of a caption already met goes up when a new
    // caption sorts before it.
    const int* kodname_rank;  ///< of its kind's caption in the collation, among those met so far
    qint16 kodname;           ///< in ActSource::kodnames
    int nnom;
    qint64 day;
};

/// The documents of one farm in the act's order: debits before credits, by kind, then by date and number.
void sort_entries(std::vector<Sorted>& entries, ActStyle style) {
    // The sort is stable, so documents that tie on everything keep the ledger's order. By month,
    // only day and number count, and kinds are mixed.
    std::ranges::stable_sort(entries, [style](const Sorted& a, const Sorted& b) {
        if (style != ActStyle::by_month) {
            // The first and third members are swapped between the sides to reverse them: debits
            // come first, kod ascends, and the caption's rank descends. The rank matters where one
            // kod has two captions on the same side, as kod 4 may in as_at.
            const auto by_kind = std::tuple(is_debit(b.entry->source), a.kod, *b.kodname_rank) <=>
                                 std::tuple(is_debit(a.entry->source), b.kod, *a.kodname_rank);
            if (by_kind != 0) return by_kind < 0;
        }
        return std::tuple(a.day, a.nnom) < std::tuple(b.day, b.nnom);
    });
}

/// The farms in the order of the tree's names.
std::vector<int> farm_order(const std::vector<Account>& accounts) {
    // The names are copied into rows so that they sort by the store's own rules for these columns.
    // The farm's code comes last and parts farms of the same name. The result holds positions in
    // `accounts`, which itself stays unmoved.
    const WorkTable names("ACT", {ACT.countrynam, ACT.oblname, ACT.rainame, ACT.gospname, ACT.gosp});
    std::vector<Row> farms;
    farms.reserve(accounts.size());
    for (const Account& account : accounts) account.place.copy_to(farms.emplace_back(names.blank_row()));
    const auto row_at = [&](int position) -> const Row& { return farms[position]; };
    return sorted_positions(static_cast<int>(farms.size()), row_at,
                            {ACT.countrynam, ACT.oblname, ACT.rainame, ACT.gospname, ACT.gosp});
}

void add_lines(ActSource& source, ActStyle style) {
    const std::vector<Account>& accounts = source.accounts;
    // An upper bound, one line per entry and one per farm: farms with 0, 4 and 2 entries reserve
    // 9, though at most 7 are used, as only the first can need a balance line.
    source.lines.reserve(std::transform_reduce(accounts.begin(), accounts.end(), accounts.size(), std::plus(),
                                               [](const Account& account) { return account.entries.size(); }));
    // A kind depends on the document's source alone, and the captions are few: each source's kind, and its
    // caption's place in the collation, are found once.
    struct Kind {
        int kod;
        const int* rank;
        qint16 kodname;
    };
    // Indexed by the source's value, so Source::tso must remain the greatest of the enumeration.
    std::array<std::optional<Kind>, static_cast<size_t>(Source::tso) + 1> kinds;
    // Each Kind points at a rank stored here. Inserting into a std::map does not move its
    // elements, so those pointers hold; a vector or hash would not promise that.
    std::map<QString, int> ranks;
    const auto kind_of = [&](Source of) -> const Kind& {
        std::optional<Kind>& known = kinds[static_cast<size_t>(of)];
        if (known) return *known;
        const EntryKind kind = source.wording.kind_of(of);
        const auto [name, is_new] = ranks.try_emplace(kind.kodname, 0);
        if (is_new) {
            // The map's own key order is not the collation, so the rank is counted by comparing
            // Values. With A at 0 and C at 1, a new B finds A before it and takes 1, and C moves
            // up to 2. Meeting itself in the loop changes nothing.
            int rank = 0;
            for (auto& [other, other_rank] : ranks) {
                if (Value(other) < Value(kind.kodname)) ++rank;
                if (Value(kind.kodname) < Value(other)) ++other_rank;
            }
            name->second = rank;
        }
        // Sources with the same caption share one index; when the search ends at the size of the
        // list, the caption is new and its index is that size.
        auto kodname = static_cast<qint16>(std::ranges::find(source.kodnames, kind.kodname) - source.kodnames.begin());
        if (kodname == std::ssize(source.kodnames)) source.kodnames.push_back(kind.kodname);
        return known.emplace(Kind{kind.kod, &name->second, kodname});
    };
    std::vector<Sorted> sorted;
    for (const int at : farm_order(accounts)) {
        const Account& account = accounts[at];
        // A farm with neither documents nor a balance is left out of the act. The zeros for kod
        // and caption are placeholders that the columns do not read when the entry is null.
        if (account.entries.empty() && account.ost != 0) source.lines.push_back({nullptr, at, 0, 0});
        sorted.clear();
        for (const Entry& entry : account.entries) {
            const Kind& kind = kind_of(entry.source);
            sorted.push_back(
                {&entry, kind.kod, kind.rank, kind.kodname, ActWording::number_of(entry), entry.dat.toJulianDay()});
        }
        sort_entries(sorted, style);
        for (const Sorted& item : sorted) {
            source.lines.push_back({item.entry, at, static_cast<qint16>(item.kod), item.kodname});
        }
    }
}

// The common start of all the acts; each caller then adds its own sources, period or conditions
// before the ledger is built.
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

Report act_report(Tables& tables, const QString& layout, std::shared_ptr<ActSource> source, ActStyle style,
                  const Period& period) {
    // Comes first because the number of rows is taken from the lines it adds.
    add_lines(*source, style);
    WorkTable rows("ACT", {});
    // The rows are blank and only their count matters: row n shows line n. Sorting or removing
    // either without the other would attach documents to the wrong rows.
    rows.rows.assign(source->lines.size(), rows.blank_row());
    Report report = dated_report(layout, std::move(rows), period);
    std::optional<Table> allocations;
    if (tables.exists(NADP_RF)) allocations.emplace(tables[NADP_RF]);
    report.computed = act_columns(source, allocations);
    return report;
}

/// For the acts that leave out a document whose codes the directories lack.
Report act_of_known_codes(Tables& tables, const QString& layout, LedgerRule rule, ActStyle style,
                          const Period& period) {
    const ActWording wording(tables, style);
    // The lambda refers to the local `wording`, so this rule must not be kept beyond the function.
    // The ledger is built before ActSource copies `wording`, and the copy takes along the names
    // already looked up.
    rule.admits = [&](Source source, const Row& document) { return wording.knows(source, document); };
    return act_report(tables, layout, std::make_shared<ActSource>(farm_ledger(tables, rule), wording), style, period);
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
    // The branch addresses and the demand letters are made from the same accounts as the act, so
    // all three rest on one reading of the ledger.
    const std::vector<Account>& accounts = source->accounts;

    // The suffixes add up: bold text with is_jh set gives "ACT_PB_JH".
    const QString layout = QString(options.plBold_Text ? "ACT_PB" : "ACT_P") + (session.settings.is_jh ? "_JH" : "");
    Report act = act_report(tables, layout, source, ActStyle::by_kind, period);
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
    // Differs from act_sp only in passing false for the technicians, whatever the session's
    // ptso_ob says.
    return act_by_month(session, filter, period, false);
}

Report act(Session& session, const TreeFilter& filter, const Period& period, const char* layout) {
    // The ledger's period has a null start date and ends at the period's last day, while the
    // report's variables still carry both dates of the period asked for.
    LedgerRule rule = act_rule(filter, {QDate(), period.range.to});
    std::erase(rule.sources, Source::naklpv);
    return act_of_known_codes(session.tables, layout, rule, ActStyle::as_at, period);
}

}  // namespace kriostor
