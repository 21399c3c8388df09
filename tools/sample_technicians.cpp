/*
 * Writes a year of documents for the private-sector farms that have dose movements: an opening,
 * monthly reports and now and then a write-off. The movements' documents are grouped by farm, and
 * each group goes to a TechnicianYear. That object carries the doses held, the last order and the
 * next talon number from month to month, so the months have to run in order after the opening.
 * tso_zp runs last, when the reports of all the farms are saved.
 */
#include "platform/text/dates.h"
#include "sample.h"
#include "schema/stock_tables.h"
#include "schema/vet_tables.h"
#include "technicians/documents.h"
#include "technicians/pay.h"

namespace kriostor {
namespace {

// Leaves room for a year: a report takes at most 10 + 50 talons, and twelve of them 720.
constexpr int talons_each = 1000;

/// One technician's year: a report for each month in which there were doses to use.
class TechnicianYear {
public:
    TechnicianYear(Sample& sample, const Place& place, std::vector<Row> orders, QString rek, int first_talon)
        : sample_(sample), place_(place), orders_(std::move(orders)), rek_(std::move(rek)), talon_(first_talon) {}

    void add() {
        add_opening();
        for (int month = 1; month <= 12; ++month) add_month(DateRange::month(sample_.year, month));
    }

private:
    QString gosp() const { return place_.farm[GOSP.gosp]; }
    WorkTable no_lines(const LinedDocument& kind) const { return technician_lines(sample_.session.tables, kind, {}); }

    void add_opening() {
        held_ = {sample_.random.between(0, 12), sample_.random.between(10, 40)};
        Row opening = sample_.change[OTSO].new_row({{OTSO.gosp, gosp()},
                                                    {OTSO.ost1, held_.granules},
                                                    {OTSO.ost3, held_.straws},
                                                    {OTSO.gname, place_.farm[GOSP.gospname]},
                                                    {OTSO.rname, place_.district[RAI.rainame]},
                                                    {OTSO.oname, place_.region[OBL.oblname]}});
        WorkTable lines = no_lines(technician_openings);
        add_goods_line(lines, sample_.change[MAT].first(), sample_.random.between(30, 60) * 10);
        save_technician_document(sample_.change, technician_openings, opening, lines);
        // Counts from the farm's first number, so it has to be used before talon_ moves on. For
        // the second farm, whose talon_ is 1001, the two calls give "1001-1050;" and "1051-2000;".
        const auto range = [this](int from, int to) { return QString("%1-%2;").arg(talon_ + from).arg(talon_ + to); };
        sample_.change.append(OTALON, {{OTALON.gosp, gosp()}, {OTALON.talon, range(0, 49)}});
        sample_.change.append(
            TALON, {{TALON.gosp, gosp()}, {TALON.dat, QDate(sample_.year, 1, 9)}, {TALON.talon, range(50, 999)}});
    }

    void add_month(DateRange month) {
        Row report = sample_.change[TSO].new_row({{TSO.gosp, gosp()},
                                                  {TSO.dat1, month.from},
                                                  {TSO.dat2, month.last_day()},
                                                  {TSO.ost1, held_.granules},
                                                  {TSO.ost3, held_.straws}});
        for (const Row& order : orders_) {
            if (!month.contains(order[ORD.dat])) continue;
            // The last matching order stays in bull_, also through later months that have none.
            bull_ = order;
            if (order[ORD.fas] == granules_code) report.add(TSO.new1, order[ORD.doz]);
            if (order[ORD.fas] == straws_code) report.add(TSO.new3, order[ORD.doz]);
        }
        if (closing_doses(report).straws > 5 && sample_.random.chance(8)) write_off(report);
        // Before use_doses the closing figure is what is at hand, with a write-off already taken
        // away; after it, the same call gives what the next month opens with.
        use_doses(report, closing_doses(report));
        held_ = closing_doses(report);
        // With 2 granules and 2 straws at hand both thirds are 0 and no report is saved, but held_
        // has already passed the doses on.
        if (report[TSO.gol1] == 0) return;

        WorkTable lines = no_lines(technician_reports);
        add_semen_line(lines, semen(report[TSO.spis1] + report[TSO.spis3]).set(TSOD.gol, report[TSO.gol1]));
        add_goods_line(lines, sample_.change[MAT].first(), report[TSO.gol1] + report[TSO.gol2]);
        report.set(TSO.tso, sample_.change[TSO].record_count() + 1).set(TSO.kord, QString::number(report[TSO.tso]));
        save_technician_document(sample_.change, technician_reports, report, lines);
    }

    // Takes a third of the doses, within limits, and for `again` a quarter of the straws just
    // taken, so at most 5/12 of the straws go. With 30 granules, 40 straws and a drawn limit of 20
    // it gets 10 + 13 = 23 heads and 3 again, sums of 8050 and 540, and from talon 1 the range
    // "1-23;", which leaves 24 as the next.
    void use_doses(Row& report, Doses at_hand) {
        const Doses first{std::min(at_hand.granules / 3, 10),
                          std::min(at_hand.straws / 3, sample_.random.between(15, 50))};
        const int heads = first.total(), again = first.straws / 4;
        report.set(TSO.doz1_1, first.granules).set(TSO.doz1_3, first.straws).set(TSO.doz2_3, again);
        report.set(TSO.gol1, heads).set(TSO.gol2, again).set(TSO.sum1, heads * 350).set(TSO.sum2, again * 180);
        report.set(TSO.zpgol, 120).set(TSO.zpgol2, 60).set(TSO.rek, rek_).set(TSO.kdat, report[TSO.dat2]);
        report.set(TSO.talon, QString("%1-%2;").arg(talon_).arg(talon_ + heads - 1));
        talon_ += heads;
        default_report_months(report);
        total_report(report);
    }

    // The caller makes sure of more than 5 straws, so taking 4 from 6 still leaves 2.
    void write_off(Row& report) {
        const int doses = sample_.random.between(1, 4);
        Row act = sample_.change[SPIS].new_row(
            {{SPIS.gosp, gosp()}, {SPIS.dat, report[TSO.dat1].addDays(14)}, {SPIS.spis3, doses}});
        WorkTable lines = no_lines(technician_write_offs);
        add_semen_line(lines, semen(doses));
        save_technician_document(sample_.change, technician_write_offs, act, lines);
        report.set(TSO.sp3, doses);
    }

    Row semen(int doses) const {
        const WorkTable shape("", {TSOD.bull, TSOD.nom, TSOD.klich, TSOD.fas, TSOD.kol, TSOD.gol});
        return shape.blank_row().copy_from(bull_).set(TSOD.kol, doses);
    }

    Sample& sample_;
    const Place place_;
    const std::vector<Row> orders_;
    const QString rek_;
    int talon_;  ///< the next to be used
    // Set from orders_, so it has to be declared after it, and orders_ must not be empty.
    Row bull_ = orders_.front();
    Doses held_;
};

}  // namespace

void sample_technicians(Sample& sample) {
    Tables& tables = sample.session.tables;
    QStringList agents;
    while (agents.size() < 3)
        agents << sample.append_coded(REK, REK.rek, {{REK.rekname, sample.random.short_name()}})[REK.rek];

    std::map<QString, std::vector<Row>> orders;
    Movements(tables).of_doses([&](const Movement& movement, Doses) {
        if (movement.place.is_private_sector()) orders[movement.place.farm[GOSP.gosp]].push_back(movement.document);
    });
    // An entry comes into being when an order is pushed into it, so `own` holds at least one. The
    // map is sorted by farm, which fixes the order in which the blocks of talons are given out.
    for (int first_talon = 1; auto& [gosp, own] : orders) {
        const Place place = place_of_farm(tables, gosp);
        sample.change.update(place.farm,
                             {{GOSP.pens, 1}, {GOSP.soc, 1}, {GOSP.zayn, 1}, {GOSP.prof, sample.random.between(0, 1)}});
        TechnicianYear(sample, place, std::move(own), sample.random.one_of(agents), first_talon).add();
        first_talon += talons_each;
    }
    for (int month = 1; month <= 12; ++month) tso_zp(tables, sample.year, month);
}

}  // namespace kriostor
