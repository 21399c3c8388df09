/*
 * Derives the tables of the year before the working one from the working year's own. Tables are
 * copied or created first; then stock documents are picked and moved back, the stock is reckoned
 * backwards through them, and what remains is written and settled. The list of documents links
 * these stages: write_stock removes some of them, so the documents and the settlements must be
 * written after it.
 */
#include "foundation/texts.h"
#include "platform/text/strings.h"
#include "sample.h"
#include "schema/all_tables.h"
#include "schema/directories_tables.h"
#include "schema/service_tables.h"
#include "schema/settlements_tables.h"
#include "schema/shell_tables.h"
#include "schema/vet_tables.h"
#include "stock/dose_stock.h"

namespace kriostor {
namespace {

/// Whole weeks, so that a working day stays one.
constexpr int days_back = 364;

/// The year before the working one. Its documents are most of the working year's stock documents, a year earlier.
class ClosedYear {
public:
    explicit ClosedYear(Sample& sample) : sample_(sample) {}

    void copy_tables();
    void choose_documents();
    void write_stock();
    void write_documents();
    void settle_accounts();

private:
    // A null table marks a document to be dropped. The inflow is in doses: above 0 for a receipt,
    // below 0 for an issue, and 0 for a kind that leaves the stock alone.
    struct Document {
        const TableDef* table;
        Row row;
        QDate day;
        int inflow;
    };

    TableRef closed(const TableRef& table) const { return in_folder(closed_year_folder(year_), table); }

    // Members are initialised in the order of declaration, so this one has to stand before the two
    // that read it.
    Sample& sample_;
    Transaction& change_ = sample_.change;
    const int year_ = sample_.year - 1;
    std::vector<Document> documents_;  ///< by date
};

/// The year closes with the balances that it opened with, so both years share their opening tables.
void ClosedYear::copy_tables() {
    const QStringList copied_too{"GLOB",  "BANK",  "DOG",  "CENA_BULL", "CENA_VET", "OB",
                                 "OB_SB", "OB_BB", "OTSO", "OTSOD",     "OTALON"};
    sample_.session.host.make_folder(closed_year_folder(year_));
    for (const TableDef& table : all_tables()) {
        // A table is copied with its rows if it is named above or listed in CP_DOV; otherwise a
        // table that belongs to a year is created empty, ready for the documents.
        if (copied_too.contains(table.name) || change_[CP_DOV].find(CP_DOV.fname, table.name)) {
            change_.copy(table, closed(table));
        } else if (table.home == Home::year) {
            change_.create(closed(table));
        }
    }
    change_.update(change_[closed(GLOB)].find(GLOB.kod, "year_vv"), {{GLOB.znach, year_}});
    change_.update(change_[closed(GLOB)].find(GLOB.kod, "tec_mis"), {{GLOB.znach, 12}});
    // Unlike the year and month above, BEG is changed in the working tables as well.
    for (const TableRef& settings : {TableRef(OD), closed(OD)}) {
        change_.update(change_[settings].find(OD.zn, "BEG"), {{OD.value, QString::number(year_)}});
    }
    for (const Row& good : change_[closed(MAT)].rows()) change_.update(good, {{MAT.kol, good[MAT.ostkol]}});
}

void ClosedYear::choose_documents() {
    const std::pair<const TableDef*, int> kinds[] = {{&SPER.definition, +1},
                                                     {&POST.definition, +1},
                                                     {&ORD.definition, -1},
                                                     {&BRAK.definition, -1},
                                                     {&POVERN.definition, 0}};
    for (const auto& [table, direction] : kinds) {
        for (const Row& row : change_[*table]) {
            // ORD's fields read the rows of all five kinds here, so each of these tables needs dat
            // and doz under the same names.
            const QDate day = row[ORD.dat].addDays(-days_back);
            // The last days of December can fall outside the closed year: 31 December 2023 goes
            // back to 1 January 2023, so it is left out.
            if (day.year() == year_ && sample_.random.chance(85)) {
                documents_.push_back({table, row, day, direction * row[ORD.doz]});
            }
        }
    }
    // Documents of one day keep the order of the kinds, receipts before issues. The backward walk
    // thus restores a day's issues before it tests that day's receipts.
    std::ranges::stable_sort(documents_, {}, &Document::day);
}

/// Walks back from the working year's opening stock, and drops a receipt before which a lot would be negative.
void ClosedYear::write_stock() {
    std::map<StockKey, int> stock;
    for (const Row& lot : change_[BANK]) stock[StockKey::of(lot)] = lot[BANK.ostdoz];
    for (Document& document : documents_ | std::views::reverse) {
        int& doses = stock[StockKey::of(document.row)];
        // Suppose a lot opens the working year with 40 doses. Going back over an issue of 30 gives
        // 70, and over a receipt of 50 gives 20; a still earlier receipt of 60 exceeds 20 and is
        // dropped.
        if (document.inflow > doses) {
            document.table = nullptr;
        } else {
            doses -= document.inflow;
        }
    }
    std::erase_if(documents_, [](const Document& document) { return !document.table; });
    for (const Row& lot : change_[closed(BANK)].rows()) {
        // The working year's opening balance becomes the closed year's final one, and the figure
        // reached by the walk becomes its opening balance.
        change_.update(lot, {{BANK.doz, lot[BANK.ostdoz]}, {BANK.ostdoz, stock[StockKey::of(lot)]}});
    }
}

void ClosedYear::write_documents() {
    for (const Document& document : documents_) {
        Row row = change_[closed(*document.table)].new_row();
        row.copy_from(document.row).set(ORD.dat, document.day);
        // Only some of the tables have this second date; it moves by the same number of days, so
        // the gap between the two stays.
        if (row.has(ORD.datv)) row.set(ORD.datv, row[ORD.datv].addDays(-days_back));
        change_.save(row);
    }
}

/// What a point took or supplied in a month is settled on the day of its last document.
void ClosedYear::settle_accounts() {
    std::map<std::pair<int, QString>, std::pair<QDate, Decimal>> owed;
    for (const Document& document : documents_) {
        if (document.inflow == 0 || !document.row.has(ORD.pkt) || is_blank(document.row[ORD.pkt])) continue;
        auto& [day, amount] = owed[{document.day.month(), document.row[ORD.pkt]}];
        // The documents are in order of date, so the last assignment leaves the latest day.
        day = document.day;
        // Issues add to the debt and receipts reduce it: a point that took 500 and supplied 200 in
        // a month settles 300, and the sum is negative if it supplied more.
        amount += document.inflow < 0 ? document.row[ORD.sum] : -document.row[POST.sum];
    }
    int number = 0;
    // The map runs by month and then by point, which sets the numbering. Each pair occurs once, so
    // date and point together differ from row to row although the time is fixed.
    for (const auto& [key, debt] : owed) {
        change_.append(closed(NADP), {{NADP.nom, QString::number(++number)},
                                      {NADP.dat, debt.first},
                                      {NADP.pkt, key.second},
                                      {NADP.np, change_[NP].first()[NP.np]},
                                      {NADP.pr, " 12"},
                                      {NADP.sum, debt.second},
                                      {NADP.nadp, fnp(debt.first, QTime(12, 0), key.second)}});
    }
}

}  // namespace

void sample_closed_year(Sample& sample) {
    ClosedYear year(sample);
    year.copy_tables();
    year.choose_documents();
    year.write_stock();
    year.write_documents();
    year.settle_accounts();
}

}  // namespace kriostor
