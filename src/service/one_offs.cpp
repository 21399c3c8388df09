#include "service/one_offs.h"

#include <unordered_map>

#include "foundation/lookup.h"
#include "foundation/texts.h"
#include "platform/query/query.h"
#include "schema/directories_tables.h"
#include "schema/stock_tables.h"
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
    const Hold still = tables.hold_still();
    // The orders are summed by bull, point and packaging first; only those few thousand sums are then placed.
    struct Key {
        Code bull, pkt, fas;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const { return qHashMulti(0, key.bull, key.pkt, key.fas); }
    };
    std::unordered_map<Key, qint64, KeyHash> sums;
    for (const Row& order : tables[ORD]) {
        const QDate day = order[ORD.dat];
        sums[{order.code(ORD.bull), order.code(ORD.pkt), order.code(ORD.fas)}] +=
            day >= period.from && day < period.to ? order[ORD.doz] : 0;
    }

    // An order whose bull, breed, point or any place above it is missing is left out.
    struct Bull {
        Row bull, breed;
    };
    struct Point {
        Row point, district, region, country;
    };
    QHash<Code, Bull> bulls;
    QHash<Code, Point> points;
    const auto bull_of = [&](Code code) {
        if (const auto found = bulls.constFind(code); found != bulls.cend()) return *found;
        Bull bull{entry_of(tables, BULL, code.text()), {}};
        if (bull.bull) bull.breed = entry_of(tables, POR, bull.bull[BULL.por]);
        return bulls[code] = bull;
    };
    const auto point_of = [&](Code code) {
        if (const auto found = points.constFind(code); found != points.cend()) return *found;
        Point point{entry_of(tables, PKT, code.text()), {}, {}, {}};
        const Row farm = point.point ? entry_of(tables, GOSP, point.point[PKT.gosp]) : Row();
        if (farm) point.district = entry_of(tables, RAI, farm[GOSP.rai]);
        if (point.district) point.region = entry_of(tables, OBL, point.district[RAI.obl]);
        if (point.region) point.country = entry_of(tables, COUNTRY, point.region[OBL.country]);
        return points[code] = point;
    };

    WorkTable result("SPER_POR", {POR.napr, POR.porname, COUNTRY.countrynam, OBL.oblname, RAI.rainame, PKT.pktname,
                                  BULL.klich, BULL.nom, ORD.fas, ORD.doz});
    // Rows of one point that have the same names are one row.
    QHash<QString, int> row_of;
    for (const auto& [key, doses] : sums) {
        const Bull bull = bull_of(key.bull);
        const Point point = point_of(key.pkt);
        if (!bull.breed || !point.country) continue;
        const QStringList names{QString::number(bull.breed[POR.napr]),
                                bull.breed[POR.porname],
                                point.country[COUNTRY.countrynam],
                                point.region[OBL.oblname],
                                point.district[RAI.rainame],
                                point.point[PKT.pktname],
                                bull.bull[BULL.klich],
                                bull.bull[BULL.nom],
                                key.fas.text(),
                                key.pkt.text()};
        auto place = row_of.find(names.join(QChar(0)));
        if (place == row_of.end()) {
            place = row_of.insert(names.join(QChar(0)), static_cast<int>(result.size()));
            result.append({{POR.napr, bull.breed[POR.napr]},
                           {POR.porname, names[1]},
                           {COUNTRY.countrynam, names[2]},
                           {OBL.oblname, names[3]},
                           {RAI.rainame, names[4]},
                           {PKT.pktname, names[5]},
                           {BULL.klich, names[6]},
                           {BULL.nom, names[7]},
                           {ORD.fas, names[8]}});
        }
        result.rows[place.value()].add(ORD.doz, Decimal(doses));
    }
    result.sort({POR.napr, POR.porname, COUNTRY.countrynam, OBL.oblname, RAI.rainame, PKT.pktname, BULL.klich, BULL.nom,
                 ORD.fas});
    return result;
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
