/*
 * Adds up, farm by farm, the opening balances and the documents that a LedgerRule names. The farms
 * in scope are picked first, then each gets an account or is folded into its head's, and only then
 * are the sources posted, one table at a time. Opening balances and technicians' reports find
 * their account by farm code, other documents by point code. All documents end in one routine that
 * decides by date whether they change the opening balance, the turnover or nothing.
 */
#include "settlements/farm_ledger.h"

#include <QSet>

#include "platform/store/field_reader.h"
#include "schema/sales_tables.h"
#include "schema/stock_tables.h"
#include "schema/technicians_tables.h"
#include "schema/vet_tables.h"
#include "technicians/movements.h"

namespace kriostor {
namespace {

/// In the order of Source.
constexpr TableDef source_tables[] = {ORD, NAKLV, NAKLP, NADP, NADPSB, NADPBB, POST, NAKLPV, TSO};

using Farms = QHash<Code, Place>;

/// The top of a branch's chain of heads among `farms`. Branches that name each other in a ring stay on their own.
Code head_of(const Farms& farms, Code farm) {
    // A ring such as 5 to 6 to 5 ends the loop when 5 comes up again, and the answer is then the
    // farm asked about. That farm must be in `farms`, since its row is read without a check.
    QSet<Code> passed;
    for (Code at = farm; !passed.contains(at);) {
        passed.insert(at);
        const Row& row = farms.constFind(at)->farm;
        const Code head = row.code(GOSP.gosp1);
        if (!row[GOSP.filiya] || head == at || !farms.contains(head)) return at;
        at = head;
    }
    return farm;
}

Farms farms_in_scope(const Farms& all, const LedgerRule& rule) {
    // Under families the set holds heads: if only branch 3 of head 1 passes the filter, 1 is
    // chosen, and the second loop lets in 1 with all its branches.
    const auto family = [&](Code farm) { return rule.branches == Branches::families ? head_of(all, farm) : farm; };
    QSet<Code> chosen;
    for (const auto& [code, place] : all.asKeyValueRange()) {
        if (rule.filter.includes(place) && rule.sector.includes(place.farm[GOSP.pp])) chosen.insert(family(code));
    }
    // The whole enterprise, the commonest scope, shares the index's own hash.
    if (chosen.size() == all.size()) return all;
    Farms farms;
    for (const auto& [code, place] : all.asKeyValueRange()) {
        if (chosen.contains(family(code))) farms.insert(code, place);
    }
    return farms;
}

class Ledger {
public:
    Ledger(Tables& tables, const LedgerRule& rule) : tables_(tables), rule_(rule) {
        const PlaceIndex places(tables, {}, {}, rule.reach);
        // Accounts must be open before the points are mapped or anything is posted. A code without
        // an account gives a null pointer, and its rows are skipped.
        open_accounts(farms_in_scope(places.farms(), rule));
        for (const auto& [pkt, place] : places.points().asKeyValueRange()) {
            if (Account* account = of_farm_.value(place.farm.code(GOSP.gosp))) of_point_.insert(pkt, account);
        }
        for (const TableRef& openings : rule.openings) post_openings(openings);
        for (const Source source : rule.sources) source == Source::tso ? post_technicians() : post_documents(source);
    }

    std::vector<Account> accounts;

private:
    void open_accounts(const Farms& farms) {
        QList<Code> codes = farms.keys();
        std::ranges::sort(codes);
        const auto owner = [&](Code farm) { return rule_.branches == Branches::apart ? farm : head_of(farms, farm); };
        // The hashes point into the vector, so it must not grow.
        accounts.reserve(codes.size());
        for (const Code farm : codes) {
            if (owner(farm) == farm) of_farm_.insert(farm, &accounts.emplace_back(Account{.place = farms[farm]}));
        }
        // A second pass, because a branch's code may sort before its head's: if 3 is a branch of
        // 12, the account of 12 must exist before 3 is attached to it.
        for (const Code farm : codes) {
            if (of_farm_.contains(farm)) continue;
            Account* head = of_farm_.value(owner(farm));
            head->branches.push_back(farms[farm]);
            of_farm_.insert(farm, head);
        }
    }

    void post_openings(const TableRef& openings) {
        for (const Row& row : tables_[openings]) {
            if (Account* account = of_farm_.value(row.code(OB.gosp))) account->ost += row[OB.ost];
        }
    }

    void post_documents(Source source) {
        const Table documents = tables_[source_tables[static_cast<int>(source)]];
        // The fields of NADP are used for all these tables, so a new source needs pkt, dat and sum
        // too.
        const FieldReader<Code> pkt(documents, NADP.pkt);
        const FieldReader<QDate> dat(documents, NADP.dat);
        const FieldReader<Decimal> sum(documents, NADP.sum);
        for (const Row& document : documents) {
            if (Account* account = of_point_.value(pkt(document))) {
                post(*account, source, documents, document, dat(document), sum(document));
            }
        }
    }

    void post_technicians() {
        const Table reports = tables_[TSO];
        for (const Row& report : reports) {
            Account* account = of_farm_.value(report.code(TSO.gosp));
            if (!account) continue;
            // The year closing moves a report by this same day, so it counts in one year only.
            const QDate booked = booking_day(report), kdat = report[TSO.kdat];
            // Booked on 1 March and received on 17 March, a report is dated 17 March; received on
            // 2 April, it stays on 1 March.
            const bool by_receipt =
                rule_.tso_by_receipt_date && kdat.year() == booked.year() && kdat.month() == booked.month();
            post(*account, Source::tso, reports, report, by_receipt ? kdat : booked, technician_money(report));
        }
    }

    void post(Account& account, Source source, const Table& table, const Row& document, QDate dat,
              Decimal amount) const {
        // The end is exclusive. Testing `from` as well keeps earlier documents in the opening
        // balance even if `to` is not later than `from`.
        if (dat >= rule_.period.from && dat >= rule_.period.to) return;
        if (rule_.admits && !rule_.admits(source, document)) return;
        // A repayment of 100 that cancels out adds 100 to both kt and dt, so ost1() does not move;
        // dated before the period, it is dropped altogether.
        const bool cancels_out = rule_.repayments_cancel_out && is_repayment(source);
        if (dat < rule_.period.from) {
            if (!cancels_out) account.ost += is_debit(source) ? amount : -amount;
            return;
        }
        (is_debit(source) ? account.dt : account.kt) += amount;
        if (cancels_out) account.dt += amount;
        if (rule_.itemised) account.entries.push_back({source, document.recno(), dat, amount, table});
    }

    Tables& tables_;
    const LedgerRule& rule_;
    QHash<Code, Account*> of_farm_;
    QHash<Code, Account*> of_point_;
};

}  // namespace

void LedgerRule::add_doubtful_debts() {
    openings.insert(openings.end(), {OB_SB, OB_BB});
    add_repayments();
}

void LedgerRule::add_technicians(bool ptso_ob) {
    if (ptso_ob && sector.kind != Sector::enterprise) sources.push_back(Source::tso);
}

std::vector<Account> farm_ledger(Tables& tables, const LedgerRule& rule) {
    const Hold still = tables.hold_still();
    return std::move(Ledger(tables, rule).accounts);
}

// Negative when the pay exceeds the takings: 100 + 20 - 150 gives -30, which as a credit raises
// what the farm owes by 30.
Decimal technician_money(const Row& report) {
    return report[TSO.sum1] + report[TSO.sum2] - report[TSO.zp];
}

void sort_by_org(WorkTable& rows) {
    rows.sort({COUNTRY.kdc, COUNTRY.countrynam, OBL.kdo, OBL.oblname, RAI.kdr, RAI.rainame, GOSP.gospname, GOSP.gosp});
}

bool has_several_countries(const WorkTable& rows) {
    // The first row is read only from inside the test, so an empty table gives false.
    return std::ranges::any_of(
        rows, [&](const Row& row) { return row[COUNTRY.countrynam] != rows.rows.front()[COUNTRY.countrynam]; });
}

}  // namespace kriostor
