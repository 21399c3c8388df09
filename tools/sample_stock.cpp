/*
 * Makes a year of semen movement: doses collected, bought, ordered and culled, then the opening
 * and closing stock. The constructor sets up the lots; each later step draws a lot, saves a
 * document for it and adds the doses to the lot's received or spent total. write_stock() works the
 * balances out from these totals, so it must come last.
 */
#include "platform/text/strings.h"
#include "sample.h"
#include "schema/directories_tables.h"
#include "stock/dispatch_order.h"

namespace kriostor {
namespace {

/// As many acts as four digits can number.
constexpr int most_acts = 9999;

/// The semen of one bull in one packaging, and its movement over the year.
struct Lot {
    Row bull;
    QString fas;
    // Raised by collect() and purchase(), while spent is raised by dispatch() and cull(). A step
    // that saves a document without updating its total would make the stock disagree with the
    // documents.
    int received = 0;
    int spent = 0;
};

class StockSample {
public:
    explicit StockSample(Sample& sample);

    void collect();
    void purchase();
    void dispatch();
    void cull();
    void write_stock();

private:
    Lot& any_lot(bool own);
    Lot& any_lot() { return lots_[random_.between(0, static_cast<int>(lots_.size()) - 1)]; }
    Row document(const TableRef& table, const Lot& lot, QDate day, int doses) const;
    Row order(const Lot& lot, const Row& point, QDate day, int number);

    // Members are initialised in the order declared: random_ and change_ need sample_, and the two
    // after them read from change_. Reordering them would use references before they are bound.
    Sample& sample_;
    Random& random_ = sample_.random;
    Transaction& change_ = sample_.change;
    const Table farms_ = change_[GOSP];
    const Row order_defaults_ = change_[ORDX].first();
    std::vector<Lot> lots_;
};

StockSample::StockSample(Sample& sample) : sample_(sample) {
    for (const Row& bull : change_[BULL].rows()) {
        // A few bulls have no semen at all.
        if (random_.chance(4)) continue;
        lots_.push_back({bull, "   3"});
        // A bull can have a second lot in the other packaging, unless intbull is 1.
        if (bull[BULL.intbull] != 1 && random_.chance(40)) lots_.push_back({bull, "   1"});
    }
}

// Draws until a lot fits, so there must be at least one whose bull has kod_e 2 and one whose bull
// has not.
Lot& StockSample::any_lot(bool own) {
    while (true) {
        Lot& lot = any_lot();
        if ((lot.bull[BULL.kod_e] == 2) == own) return lot;
    }
}

/// All documents of the stock name these fields alike.
Row StockSample::document(const TableRef& table, const Lot& lot, QDate day, int doses) const {
    // The row is neither saved nor counted in the lot; both are left to the caller.
    return change_[table].new_row({{ORD.dat, day},
                                   {ORD.bull, lot.bull[BULL.bull]},
                                   {ORD.nom, lot.bull[BULL.nom]},
                                   {ORD.klich, lot.bull[BULL.klich]},
                                   {ORD.fas, lot.fas},
                                   {ORD.doz, doses}});
}

void StockSample::collect() {
    QStringList technicians;
    for (int i = 0; i < 3; ++i) {
        technicians << sample_.append_coded(TEHN, TEHN.tehn, {{TEHN.tehnname, random_.short_name()}})[TEHN.tehn];
    }
    const Row reason = sample_.append_coded(VIBRN, VIBRN.vibrn, {{VIBRN.vibrnname, "Низька концентрація"}});
    change_.update(change_[SPERX].first(), {{SPERX.tehn, technicians.first()}});
    // Draws whole tenths: tenths(30, 80) gives 3.0 to 8.0.
    const auto tenths = [&](int lowest, int highest) { return Decimal::scaled(random_.between(lowest, highest), 1); };

    const int count = sample_.scaled(2000);
    for (int i = 0; i < count; ++i) {
        Lot& lot = any_lot(true);
        const int prepared = random_.between(120, 380);
        // A batch is kept or lost as a whole. Of 300 prepared doses, a surviving batch gives 10 to
        // control and stores 290; a lost one stores 0 and records all 300 in bdoz.
        const bool survived = random_.chance(94);
        const int for_control = survived ? 10 : 0;
        const int stored = survived ? prepared - for_control : 0;
        Row row = document(SPER, lot, sample_.spread(i, count), stored);
        row.set(SPER.skotn, lot.bull[BULL.skotn]).set(SPER.tehn, random_.one_of(technicians));
        row.set(SPER.pdoz, prepared).set(SPER.bdoz, survived ? 0 : prepared).set(SPER.kcdoz, for_control);
        row.set(SPER.a24, survived ? "4" : "2").set(SPER.ksad, random_.chance(70) ? 2 : 1);
        row.set(SPER.obek1, tenths(30, 80)).set(SPER.conc1, tenths(8, 16)).set(SPER.actek1, random_.between(7, 9));
        row.set(SPER.rozb1, row[SPER.obek1] * 10);
        if (row[SPER.ksad] == 2) {
            row.set(SPER.obek2, tenths(20, 60)).set(SPER.conc2, tenths(6, 14)).set(SPER.actek2, random_.between(6, 9));
            if (random_.chance(10)) {
                // A rejected second portion puts its full volume in brakml with a reason, and
                // rozb2 is not set.
                row.set(SPER.brakek, 1).set(SPER.brakml, row[SPER.obek2]).set(SPER.vibrn, reason[VIBRN.vibrn]);
            } else {
                row.set(SPER.rozb2, row[SPER.obek2] * 10);
            }
        }
        // The total volume includes a second portion even when it was rejected.
        change_.save(row.set(SPER.obek, row[SPER.obek1] + row[SPER.obek2]));
        // Doses lost or used for control never reach the lot, so they are not counted as received.
        lot.received += stored;
    }
}

void StockSample::purchase() {
    const int count = std::min(sample_.scaled(300), most_acts);
    for (int i = 0; i < count; ++i) {
        Lot& lot = any_lot(false);
        const QDate day = sample_.spread(i, count);
        // Doses come in fifties, from 200 to 1,500.
        Row row = document(POST, lot, day, random_.between(4, 30) * 50);
        row.set(POST.anom, right_aligned(i + 1, POST.anom.width)).set(POST.pkt, lot.bull[BULL.pkt]);
        row.set(POST.datv, day.addDays(-random_.between(40, 700)));
        row.set(POST.cen, percent_of(lot.bull[BULL.cena], 60));
        // Each amount builds on the one before, so the order matters. A bull priced at 100 costs
        // 60 a dose; 200 doses make 12,000, and at a rate of 20 percent pdv is 2,400 and sum
        // 14,400.
        row.set(POST.razom, row[POST.cen] * row[POST.doz]);
        row.set(POST.pdv, percent_of(row[POST.razom], sample_.session.settings.ppr_pdv));
        change_.save(row.set(POST.sum, row[POST.razom] + row[POST.pdv]));
        lot.received += row[POST.doz];
    }
}

Row StockSample::order(const Lot& lot, const Row& point, QDate day, int number) {
    const Row farm = farms_.find(GOSP.gosp, point[PKT.gosp]);
    // Farms with pp 1 order 5 to 30 doses, the others 5 to 100, in fives.
    Row row = document(ORD, lot, day, random_.between(1, farm[GOSP.pp] == 1 ? 6 : 20) * 5);
    row.set(ORD.nord, right_aligned(number, ORD.nord.width)).set(ORD.pkt, point[PKT.pkt]);
    for (const auto& field : {ORD.life, ORD.ocenv, ORD.bal}) row.set(field, order_defaults_[field]);
    // Repeated values act as weights: of eight choices, four are 1, three are 2 and one is 3.
    row.set(ORD.vidord, random_.one_of({1, 1, 1, 1, 2, 2, 2, 3})).set(ORD.datv, day.addDays(-random_.between(40, 900)));
    // Priced last, once the doses, point and date are in the row.
    price_order(sample_.session, row);
    return row;
}

void StockSample::dispatch() {
    // Neither the sellers abroad nor the enterprise itself are customers.
    std::vector<Row> points = change_[PKT].rows();
    std::erase_if(points, [&](const Row& point) {
        const Row farm = farms_.find(GOSP.gosp, point[PKT.gosp]);
        return (farm[GOSP.cows] == 0 && farm[GOSP.pp] != 1) || farm[GOSP.gosp] == sample_.session.settings.pcogosp;
    });

    const int in_january = sample_.scaled(20);
    // At least one order falls in the working year, however small the sample.
    const int in_year = std::max(1, sample_.scaled(20'000) - in_january);
    Row point;
    QDate day;
    for (int i = 0; i < in_year + in_january; ++i) {
        // One delivery often takes the semen of several bulls.
        if (i == 0 || i == in_year || random_.chance(55)) {
            point = random_.one_of(points);
            // January orders fall on the 4th to the 8th: with 20 of them, the last adds 19 * 5 /
            // 20 = 4 days. If there are none, the loop ends before this division is reached.
            day = i < in_year ? sample_.spread(i, in_year)
                              : QDate(sample_.year + 1, 1, 4 + (i - in_year) * 5 / in_january);
        }
        Lot& lot = any_lot();
        // Numbers start again at 1 with the new year.
        Row row = order(lot, point, day, i < in_year ? i + 1 : i - in_year + 1);
        change_.save(row);
        lot.spent += row[ORD.doz];
        // An order that was deleted gave up its number to this one.
        if (i % 250 == 100) change_.append_copy(POVERN, order(any_lot(), point, day, number_in(row[ORD.nord])));
    }
}

void StockSample::cull() {
    const int count = std::min(sample_.scaled(200), most_acts);
    for (int i = 0; i < count; ++i) {
        Lot& lot = any_lot();
        const QDate day = sample_.spread(i, count);
        const bool for_control = random_.chance(40);
        // Doses taken for control are few, 2 to 10, while real culls take 20 to 200; vibrz records
        // which of the two it was.
        Row row = document(BRAK, lot, day, for_control ? random_.between(2, 10) : random_.between(20, 200));
        row.set(BRAK.anom, right_aligned(i + 1, BRAK.anom.width)).set(BRAK.vibrz, for_control ? "  15" : "   1");
        change_.save(row.set(BRAK.datv, day.addDays(-random_.between(40, 900))));
        lot.spent += row[BRAK.doz];
    }
}

/// The opening stock covers all that is spent, so that no lot is negative on any day; some end the year sold out.
void StockSample::write_stock() {
    for (const Lot& lot : lots_) {
        // Receipts are left out of the cover because they may come after the doses are spent. With
        // 300 spent, 500 received and 50 extra, the year opens at 350 and closes at 550. A lot
        // with nothing spent always gets the extra, so it never opens at 0.
        const int opening = lot.spent + (lot.spent > 0 && random_.chance(8) ? 0 : random_.between(5, 200) * 10);
        change_.append(BANK, {{BANK.bull, lot.bull[BULL.bull]},
                              {BANK.fas, lot.fas},
                              {BANK.nom, lot.bull[BULL.nom]},
                              {BANK.klich, lot.bull[BULL.klich]},
                              {BANK.gsp, lot.bull[BULL.gsp]},
                              {BANK.ostdoz, opening},
                              {BANK.doz, opening + lot.received - lot.spent}});
    }
}

}  // namespace

void sample_stock(Sample& sample) {
    StockSample stock(sample);
    stock.collect();
    stock.purchase();
    stock.dispatch();
    stock.cull();
    stock.write_stock();
}

}  // namespace kriostor
