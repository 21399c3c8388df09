/*
 * Lists employees by position, picks the nitrogen drivers among them, reads a tax number, guards
 * deletion and gives visits their stored short names. The drivers are filtered out of the full
 * list, so they keep its order, and an employee whose position is missing appears in neither.
 */
#include "trips/personnel.h"

#include "foundation/delete_guard.h"
#include "foundation/lookup.h"
#include "foundation/names.h"

namespace kriostor {

std::vector<Row> employees_by_position(Tables& tables) {
    const Table positions = tables[POS];
    WorkTable listed(PEOP);
    listed.add_column(POS.posname);
    for (const Row& employee : tables[PEOP]) {
        const Row position = positions.find(POS.pos, employee[PEOP.pos]);
        if (position) listed.append_copy(employee).set(POS.posname, position[POS.posname]);
    }
    listed.sort({POS.posname, PEOP.peopname});
    return listed.rows;
}

std::vector<Row> drivers_matching(Tables& tables, const QString& fragment) {
    std::vector<Row> found = employees_by_position(tables);
    std::erase_if(found, [&](const Row& employee) {
        return employee[PEOP.pos] != nitrogen_driver_position ||
               !employee[PEOP.peopname].contains(fragment, Qt::CaseInsensitive);
    });
    return found;
}

void read_tax_number(Row& employee) {
    const QString number = employee[PEOP.kod_id].trimmed();
    const QString days = number.left(5);
    if (days.size() == 5 && std::ranges::all_of(days, [](QChar each) { return each.isDigit(); })) {
        // The first five digits count the days from 31 December 1899: 00001 is 1 January 1900 and
        // 32873 is 1 January 1990.
        employee.set(PEOP.dr, QDate(1899, 12, 31).addDays(days.toInt()));
    }
    // The ninth digit tells the sex: 7 is odd and gives man, 4 gives woman. A shorter number
    // leaves the field as it was.
    if (number.size() > 8) employee.set(PEOP.pol, int{number[8].digitValue() % 2 == 1 ? man : woman});
}

bool may_delete_employee(Session& session, const Value& peop) {
    return ctd(session, VIDR.peop, peop) && ctd(session, VIDR.peop1, peop) && ctd(session, RAICE.vodiy, peop);
}

void name_visitors(Tables& tables, Row& visit) {
    const auto short_name = [&](int peop) { return peop == 0 ? QString() : pin(name_of(tables, PEOP, peop)); };
    visit.set(VIDR.peopname, short_name(visit[VIDR.peop])).set(VIDR.peopname1, short_name(visit[VIDR.peop1]));
}

}  // namespace kriostor
