#pragma once

// The settlement rule: what each farm owes, from its opening balance and its documents. Every report of the
// settlements reads this one pass and states only its switches. A positive balance means that the farm owes.

#include "directories/tree_filter.h"
#include "schema/settlements_tables.h"

namespace kriostor {

/// A kind of document that moves a farm's balance. The first three are debits, the rest credits.
enum class Source {
    ord,     ///< semen orders
    naklv,   ///< vet-goods invoices
    naklp,   ///< product dispatches
    nadp,    ///< receipts
    nadpsb,  ///< repayments of doubtful debts
    nadpbb,  ///< repayments of hopeless debts
    post,    ///< semen bought from the farm
    naklpv,  ///< vet goods bought from the farm
    tso,     ///< the technicians' money
};
inline bool is_debit(Source source) {
    return source <= Source::naklp;
}
inline bool is_repayment(Source source) {
    return source == Source::nadpsb || source == Source::nadpbb;
}

enum class Branches {
    apart,     ///< every farm has its own account
    folded,    ///< a branch goes into its head farm's account; when that is outside the scope it keeps its own
    families,  ///< the same, but a farm in the scope brings in its head and that head's branches from anywhere
};

struct LedgerRule {
    /// What is dated before it goes into the opening balance.
    DateRange period;
    TreeFilter filter;
    Sector sector;
    Reach reach = Reach::country;
    std::vector<TableRef> openings = {OB};
    std::vector<Source> sources = {Source::ord,  Source::naklv, Source::naklp,
                                   Source::nadp, Source::post,  Source::naklpv};
    /// A repayment is a debit as well as a credit, for a rule whose openings lack the debt that it repays.
    bool repayments_cancel_out = false;
    /// A technician's report is dated by its receipt, when that falls in its month, not by the month's first day.
    bool tso_by_receipt_date = false;
    Branches branches = Branches::apart;
    /// The accounts list the period's documents.
    bool itemised = false;
    /// When given, only the documents that it accepts count.
    std::function<bool(Source, const Row&)> admits;

    void add_repayments() { sources.insert(sources.end(), {Source::nadpsb, Source::nadpbb}); }
    /// Counts the doubtful and hopeless debts with the ordinary ones.
    void add_doubtful_debts();
    /// Counts the technicians' money if `ptso_ob` is on and the sector has technicians.
    void add_technicians(bool ptso_ob);
};

/// A document of an itemised ledger. It keeps only its place in the table as the ledger read it, so that the
/// ledger of a whole tree stays small; the document is read again from there when it is asked for.
struct Entry {
    Source source;
    int recno;
    QDate dat;
    Decimal amount;
    Table table;

    Row document() const { return table.at(recno); }
};

struct Account {
    Place place;
    Decimal ost;                  ///< balance at the start of the period
    Decimal dt;                   ///< the period's debits
    Decimal kt;                   ///< its credits
    std::vector<Place> branches;  ///< those folded in
    std::vector<Entry> entries;   ///< of an itemised ledger

    Decimal ost1() const { return ost + dt - kt; }
    bool is_blank() const { return ost == 0 && dt == 0 && kt == 0; }
    /// `prym` of the lists.
    QString note() const { return branches.empty() ? "" : "З філіями"; }
};

/// An account for every farm of the scope whose tree is whole, blank ones too, in the order of the farm codes. All
/// tables are read at one moment.
std::vector<Account> farm_ledger(Tables& tables, const LedgerRule& rule);

/// What a technician's report brings in: the money collected less the technician's pay.
Decimal technician_money(const Row& report);

/// The tag `org`: country, region, district and farm, each by its sort key and then by name.
void sort_by_org(WorkTable& rows);
/// `plcountry`: whether the rows name more than one country.
bool has_several_countries(const WorkTable& rows);

}  // namespace kriostor
