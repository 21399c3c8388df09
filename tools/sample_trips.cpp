/*
 * Hires drivers and managers, plans the year's trips and records visits to farms. hire returns the
 * codes of the new employees; plan_trips hands the drivers' codes out to the trips, and add_visits
 * the managers' codes to the visits. RAICE must already hold ten trips, and the districts, farms
 * and points must be in their tables.
 */
#include "foundation/free_codes.h"
#include "sample.h"
#include "schema/directories_tables.h"
#include "trips/nitrogen_trips.h"
#include "trips/personnel.h"

namespace kriostor {
namespace {

constexpr int trips_in_use = 10;

std::vector<int> hire(Sample& sample, int position, int count) {
    Random& random = sample.random;
    std::vector<int> codes;
    while (std::ssize(codes) < count) {
        // The employee is saved before the loop asks for the next code, so this one is no longer
        // free by then.
        codes.push_back(nrec(sample.session.tables, PEOP));
        Row employee = sample.change[PEOP].new_row({{PEOP.peop, codes.back()}, {PEOP.pos, position}});
        employee.set(PEOP.peopname, random.full_name()).set(PEOP.tel, random.telephone());
        employee.set(PEOP.datapr, random.day_in(sample.year - 15, sample.year - 1));
        QString tax_number = QString::number(random.between(24000, 34000));
        // The parts are joined as text: 30000, 123 and 27 give 3000012327. The ending "на" is that
        // of feminine patronymics in Ukrainian.
        tax_number += random.digits(3) + (employee[PEOP.peopname].endsWith("на") ? "27" : "17");
        read_tax_number(employee.set(PEOP.kod_id, tax_number));
        sample.change.save(employee);
    }
    return codes;
}

/// Neighbouring districts share a trip, which is run every other week on its own weekday.
void plan_trips(Sample& sample, const std::vector<int>& drivers) {
    Tables& tables = sample.session.tables;
    const Table trips = tables[RAICE];
    const std::vector<Row> districts = tables[RAI].rows();
    for (int index = 0; const Row& district : districts) {
        // Spreads the districts over the trips in table order: of 25, the first three get 0, 10
        // and 20 divided by 25, which is 0 and thus trip 1, and the last gets 240 / 25 = 9, trip
        // 10.
        const Row trip = trips.at(1 + index++ * trips_in_use / static_cast<int>(districts.size()));
        for (const Row& farm : tables[GOSP].find_all(GOSP.rai, district[RAI.rai])) {
            if (!sample.random.chance(20)) continue;
            for (const Row& point : tables[PKT].find_all(PKT.gosp, farm[GOSP.gosp])) {
                add_point(tables, trip[RAICE.raice], point[PKT.pkt]);
            }
        }
    }
    for (int index = 0; index < trips_in_use; ++index) {
        const QString raice = trips.at(index + 1)[RAICE.raice];
        set_trip_driver(tables, raice, drivers[index % drivers.size()]);
        // Trips 0 to 4 start on successive days and 5 to 9 a week later: index 7 gives 7 + 2 = 9
        // days. With runs 14 days apart, no two trips set out on the same day.
        const QDate first = sample.spread(0, 1).addDays(index / 5 * 7 + index % 5);
        // The runs of the first weeks of the next year are planned by its end.
        for (QDate day = first; day < QDate(sample.year + 1, 1, 15); day = day.addDays(14)) {
            add_run(tables, raice, day, index % 3 == 0 ? day.addDays(1) : QDate());
        }
    }
}

void add_visits(Sample& sample, const std::vector<int>& managers) {
    Random& random = sample.random;
    const std::vector<Row> farms = sample.change[GOSP].rows();
    const int count = sample.scaled(240);
    for (int index = 0; index < count; ++index) {
        Row visit = sample.change[VIDR].new_row({{VIDR.gosp, random.one_of(farms)[GOSP.gosp]},
                                                 {VIDR.dat, sample.spread(index, count)},
                                                 {VIDR.peop, managers[index % managers.size()]},
                                                 {VIDR.prv, random.between(1, other_reason)}});
        // The next manager in turn, so with the six hired here the second visitor is never the
        // first one again.
        if (random.chance(25)) visit.set(VIDR.peop1, managers[(index + 1) % managers.size()]);
        if (random.chance(20)) visit.set(VIDR.comments, random.one_of({"підбір бугаїв", "договір", "звірка боргу"}));
        name_visitors(sample.session.tables, visit);
        sample.change.save(visit);
    }
}

}  // namespace

void sample_trips(Sample& sample) {
    constexpr int car_driver_position = 2;
    plan_trips(sample, hire(sample, nitrogen_driver_position, 4));
    hire(sample, car_driver_position, 1);
    add_visits(sample, hire(sample, manager_position, 6));
}

}  // namespace kriostor
