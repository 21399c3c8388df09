#include "service/one_offs.h"

#include "foundation/texts.h"
#include "platform/query/query.h"
#include "service/table_tools.h"
#include "service/year_closing.h"

namespace kriostor {
namespace {

/// CROSS keeps the orders outermost; else SQLite would look for the orders of every bull at every point.
constexpr auto orders_with_places = R"(
    FROM ORD CROSS JOIN BULL ON BULL.bull = ORD.bull CROSS JOIN POR ON POR.por = BULL.por
    CROSS JOIN PKT ON PKT.pkt = ORD.pkt CROSS JOIN GOSP ON GOSP.gosp = PKT.gosp CROSS JOIN RAI ON RAI.rai = GOSP.rai
    CROSS JOIN OBL ON OBL.obl = RAI.obl CROSS JOIN COUNTRY ON COUNTRY.country = OBL.country )";

}  // namespace

void ost_new(Session& session) {
    if (session.nyear != 2005) return;
    Transaction change(session.tables);
    carry_farm_balances(session, change);
    change.commit();
}

WorkTable sper_por(Tables& tables, DateRange period) {
    const QString columns = "POR.napr, porname, countrynam, oblname, rainame, pktname, BULL.klich, BULL.nom, ORD.fas";
    return Query(tables, "SELECT " + columns +
                             ", sum(CASE WHEN ORD.dat >= :from AND ORD.dat < :to THEN ORD.doz ELSE 0 END) AS doz" +
                             orders_with_places + "GROUP BY " + columns + ", ORD.pkt ORDER BY " + columns)
        .bind("from", period.from)
        .bind("to", period.to)
        .run("SPER_POR");
}

WorkTable real(Tables& tables) {
    const WorkTable sold = Query(tables, QString(R"(
        SELECT POR.por, porname, sum(ORD.doz) AS doz, sum(ORD.doz * (dopusk = 1)) AS dop,
            sum(ORD.doz * (dot = 17.5)) AS d175, sum(ORD.doz * (dot = 15.5)) AS d155, sum(ORD.doz * (dot = 9)) AS d9,
            sum(ORD.doz * (dot = 4.5)) AS d45, sum(ORD.doz * (dot = 7.3)) AS d73,
            sum(ORD.doz * (dopusk = 1 AND dot = 0 AND d_dot <> '')) AS d0_kat,
            sum(ORD.doz * (dopusk = 1 AND dot = 0 AND d_dot = '')) AS d0)") +
                                             orders_with_places + R"(
        WHERE year(ORD.dat) = 2006 AND napr = 1 AND OBL.country = '   1' AND OBL.obl <> '  11' AND NOT GOSP.plem
        GROUP BY POR.por)")
                               .run("SOLD");
    return Query(tables, R"(
        SELECT SOLD.*, round((d175 + d155 + d9 + d45 + d73) * 100 / dop, 1) AS prc_dot, bank,
            round(dop * 100 / bank, 1) AS prc_bank
        FROM SOLD LEFT JOIN (SELECT por, sum(doz) AS bank FROM BANK JOIN BULL ON BULL.bull = BANK.bull
                             WHERE dopusk = 1 GROUP BY por) AS STOCK ON STOCK.por = SOLD.por
        ORDER BY porname)")
        .with(sold)
        .run("REAL");
}

WorkTable pay_statements(Tables& tables) {
    WorkTable statements(VIDSP);
    for (const QString& name : tables_in(tables.host(), "ROB")) {
        if (!name.startsWith("P_") || name.size() < 3 || !name[2].isDigit() || name.endsWith("_A")) continue;
        const TableRef table = in_folder("ROB", TableRef(name));
        const Table pay = tables[table];
        const QDate made =
            modification_time(tables.host().find(tables.path_of(table)).value_or(FoundFile()).stamp).date();
        const QString title = QString("Відомість №%1 за %2 %3р.  від %4")
                                  .arg(name.mid(6, 2), misname(name.mid(4, 2).toInt(), 2),
                                       QString::number(2000 + name.mid(2, 2).toInt()), date_text(made));
        statements.append({{VIDSP.file, name},
                           {VIDSP.title, title},
                           {VIDSP.zp, total(pay, VIDSP.zp)},
                           {VIDSP.kol, std::ranges::count_if(pay, [](const Row& row) { return row[VIDSP.zp] != 0; })}});
    }
    statements.sort({descending(VIDSP.file)});
    return statements;
}

void bet(const Host& host) {
    host.make_folder("INSTALL\\TEM");
    for (const QString& file : host.files_in("TEM")) host.copy_file("TEM\\" + file, "INSTALL\\TEM\\" + file);
}

}  // namespace kriostor
