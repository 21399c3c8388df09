/*
 * Builds the reports on farms: managers with birthdays in the coming month, managers with a known
 * birth month, and farms that have had dealings. The two lists of managers share one query and one
 * sort, and kerivn then moves the dates on and thins the rows. gosp_o gathers farm codes from
 * documents and balances, looks up their places and lets a query sort the result. The tables are
 * only read; each report carries its own work table.
 */
#include "directories/farm_lists.h"

#include <QSet>

#include "foundation/texts.h"
#include "schema/settlements_tables.h"

namespace kriostor {
namespace {

/// What the lists of managers add to the farm's own fields.
struct KerFields {
    DateField dat{"dat"};              ///< the birthday
    TextField dt{"dt", 20};            ///< the date of birth in words or figures
    WholeField dn{"dn", 3};            ///< days until the birthday
    TextField dayname{"dayname", 20};  ///< its day of the week
    TextField addr{"addr", 120};       ///< region, district and farm
};
constexpr KerFields KER;

/// With this year's birthday, which is empty when day and month make no date.
WorkTable managers(Tables& tables, QDate today) {
    WorkTable list =
        Query(tables, "SELECT oblname, rainame, gospname, kerivn, dd, mm, yyyy, tel, oblcentr, raicentr"
                      " FROM GOSP JOIN RAI ON RAI.rai = GOSP.rai JOIN OBL ON OBL.obl = RAI.obl WHERE mm > 0")
            .run("KER");
    for (const Column& column : columns_of<KerFields>()) list.add_column(column);
    for (Row& manager : list) {
        // The region is left out when the farm is marked with `oblcentr`.
        const QString region = manager[GOSP.oblcentr] ? QString() : manager[OBL.oblname].trimmed() + " обл., ";
        manager.set(KER.addr, region + manager[RAI.rainame].trimmed() + ',' + manager[GOSP.gospname].trimmed());
        // The stored year of birth plays no part here. 29 February gives an empty date in a common
        // year, and so does day 0.
        manager.set(KER.dat, QDate(today.year(), manager[GOSP.mm], manager[GOSP.dd]));
    }
    return list;
}

Report managers_report(const QString& layout, WorkTable list, QDate today) {
    list.sort({KER.dat, OBL.oblname, RAI.rainame, GOSP.gospname, GOSP.kerivn});
    return {layout, std::move(list), {{"pnday1", today}, {"pnday2", today.addMonths(1)}}};
}

QString birth_date_text(const Row& manager) {
    const int day = manager[GOSP.dd];
    const int month = manager[GOSP.mm];
    // With the year unknown, the day and the name of the month are given instead of a date in
    // figures.
    if (manager[GOSP.yyyy] == 0) return QString("%1 %2").arg(day).arg(misname(month, 3));
    return p00(day, 2) + '/' + p00(month, 2) + '/' + p00(manager[GOSP.yyyy], 4);
}

QSet<Code> farms_with_dealings(Tables& tables, const PlaceIndex& places) {
    // Gathered as a set first, so a point named by many documents is looked up once.
    QSet<Code> points;
    for (const char* name : {"ORD", "NAKLV", "NAKLP", "NADP", "NADPSB", "NADPBB", "RFAKT", "POST"}) {
        const TableRef documents{QString(name)};
        if (!tables.exists(documents)) continue;
        for (const Row& document : tables[documents]) points.insert(document.code(PKT.pkt));
    }
    QSet<Code> farms;
    for (const Code pkt : points) {
        // Points that `places` doesn't know are dropped.
        if (const Place* place = places.of_point(pkt)) farms.insert(place->farm.code(GOSP.gosp));
    }
    for (const TableRef& balances : {TableRef(OB), TableRef(OB_SB), TableRef(OB_BB)}) {
        if (!tables.exists(balances)) continue;
        for (const Row& balance : tables[balances]) {
            // One balance other than zero is enough, even for a farm without documents. These
            // codes are not checked against `places`; gosp_o does that.
            if (balance[OB.ost] != 0) farms.insert(balance.code(GOSP.gosp));
        }
    }
    return farms;
}

}  // namespace

Report kerivn(Tables& tables, QDate today) {
    WorkTable list = managers(tables, today);
    for (Row& manager : list) {
        // A birthday already past this year is moved to the next one: on 20 December, 5 January
        // becomes next year's, 16 days away. A birthday today stays and gives 0.
        if (manager[KER.dat] < today) manager.set(KER.dat, QDate(today.year() + 1, manager[GOSP.mm], manager[GOSP.dd]));
        const QDate birthday = manager[KER.dat];
        manager.set(KER.dn, today.daysTo(birthday))
            .set(KER.dayname, cdowu(birthday))
            .set(KER.dt, birth_date_text(manager));
    }
    // Has to follow the move to next year, or January birthdays would be lost in December. Empty
    // dates go too.
    std::erase_if(list.rows,
                  [&](const Row& row) { return row[KER.dat].isNull() || row[KER.dat] > today.addMonths(1); });
    return managers_report("KERIVN", std::move(list), today);
}

Report kerivna(Tables& tables, QDate today) {
    // Keeps managers whose birthday is past or has no valid date, and leaves `dn`, `dayname` and
    // `dt` unfilled.
    return managers_report("KERIVNA", managers(tables, today), today);
}

Report gosp_o(Tables& tables, const TreeFilter& filter) {
    const PlaceIndex places(tables, filter);
    WorkTable farms("FARMS",
                    {COUNTRY.kdc, COUNTRY.countrynam, OBL.kdo, OBL.oblname, RAI.kdr, RAI.rainame, GOSP.gospname});
    QSet<QString> countries;
    for (const Code gosp : farms_with_dealings(tables, places)) {
        const Place* place = places.of_farm(gosp);
        if (!place) continue;
        place->copy_to(farms.append());
        countries.insert(place->country[COUNTRY.countrynam]);
    }
    // The set gives the farms in no particular order, so the query sorts them. ORDER BY counts
    // positions in the select list, so the two must change together. Farms alike in all seven
    // columns become one row.
    const QString distinct =
        "SELECT DISTINCT kdc, countrynam, kdo, oblname, kdr, rainame, gospname, 0 AS kodx FROM FARMS"
        " ORDER BY 1, 2, 3, 4, 5, 6, 7";
    return {"GOSP_O",
            Query(tables, distinct).with(farms).run("GOSP_O"),
            {{"plcountry", countries.size() > 1}, {"pcz_c_name", filter.pcZ_C_NAME}}};
}

QString cdowu(QDate day) {
    static constexpr const char* names[] = {"Невірний параметр", "Понедiлок", "Вiвторок", "Середа", "Четвер",
                                            "П'ятниця",          "Субота",    "Недiля"};
    // dayOfWeek() gives 1 for Monday to 7 for Sunday, and 0 for an invalid date, which picks the
    // first text. kerivn does pass empty dates here but removes those rows afterwards.
    return names[day.dayOfWeek()];
}

}  // namespace kriostor
