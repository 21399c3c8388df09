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

namespace {

/// The unsorted rows of sper_por. Its sums and look-ups are gone by the time the rows are sorted.
WorkTable placed_sums(Tables& tables, DateRange period) {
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

    // An order whose bull, breed, point or any place above it is missing is left out. The names of each bull and
    // point are read once.
    struct Bull {
        Row breed;
        QString porname, klich, nom;
        int names = 0;  ///< bulls of the same names and breed share a number
    };
    struct Point {
        QString countrynam, oblname, rainame, pktname;
    };
    const QHash<Code, Row> bull_rows = rows_by_code(tables[BULL], BULL.bull);
    const QHash<Code, Row> breeds = rows_by_code(tables[POR], POR.por);
    const QHash<Code, Row> point_rows = rows_by_code(tables[PKT], PKT.pkt);
    const QHash<Code, Row> farms = rows_by_code(tables[GOSP], GOSP.gosp);
    const QHash<Code, Row> districts = rows_by_code(tables[RAI], RAI.rai);
    const QHash<Code, Row> regions = rows_by_code(tables[OBL], OBL.obl);
    const QHash<Code, Row> countries = rows_by_code(tables[COUNTRY], COUNTRY.country);
    QHash<Code, std::optional<Bull>> bulls;
    QHash<QString, int> bull_names;
    QHash<Code, std::optional<Point>> points;
    const auto bull_of = [&](Code code) -> const std::optional<Bull>& {
        if (const auto found = bulls.constFind(code); found != bulls.cend()) return *found;
        std::optional<Bull>& bull = bulls[code];
        const Row row = bull_rows.value(code);
        const Row breed = row ? breeds.value(row.code(BULL.por)) : Row();
        if (!breed) return bull;
        bull = Bull{breed, breed[POR.porname], row[BULL.klich], row[BULL.nom]};
        const QString names =
            QStringList{QString::number(breed[POR.napr]), bull->porname, bull->klich, bull->nom}.join(QChar(0));
        bull->names = bull_names.value(names, static_cast<int>(bull_names.size()));
        bull_names.insert(names, bull->names);
        return bull;
    };
    const auto point_of = [&](Code code) -> const std::optional<Point>& {
        if (const auto found = points.constFind(code); found != points.cend()) return *found;
        std::optional<Point>& point = points[code];
        const Row row = point_rows.value(code);
        const Row farm = row ? farms.value(row.code(PKT.gosp)) : Row();
        const Row district = farm ? districts.value(farm.code(GOSP.rai)) : Row();
        const Row region = district ? regions.value(district.code(RAI.obl)) : Row();
        const Row country = region ? countries.value(region.code(OBL.country)) : Row();
        if (country)
            point = Point{country[COUNTRY.countrynam], region[OBL.oblname], district[RAI.rainame], row[PKT.pktname]};
        return point;
    };

    WorkTable result("SPER_POR", {POR.napr, POR.porname, COUNTRY.countrynam, OBL.oblname, RAI.rainame, PKT.pktname,
                                  BULL.klich, BULL.nom, ORD.fas, ORD.doz});
    // Rows of one point and packaging whose bulls have the same names and breed are one row.
    struct RowKey {
        Code pkt, fas;
        int names;
        bool operator==(const RowKey&) const = default;
    };
    struct RowKeyHash {
        size_t operator()(const RowKey& key) const { return qHashMulti(0, key.pkt, key.fas, key.names); }
    };
    std::unordered_map<RowKey, int, RowKeyHash> row_of;
    QHash<Code, QString> packagings;  // one text for each packaging, shared by its rows
    for (const auto& [key, doses] : sums) {
        const std::optional<Bull>& bull = bull_of(key.bull);
        const std::optional<Point>& point = point_of(key.pkt);
        if (!bull || !point) continue;
        auto [place, is_new] = row_of.try_emplace({key.pkt, key.fas, bull->names}, static_cast<int>(result.size()));
        if (is_new) {
            auto packaging = packagings.constFind(key.fas);
            if (packaging == packagings.cend()) packaging = packagings.insert(key.fas, key.fas.text());
            result.append({{POR.napr, bull->breed[POR.napr]},
                           {POR.porname, bull->porname},
                           {COUNTRY.countrynam, point->countrynam},
                           {OBL.oblname, point->oblname},
                           {RAI.rainame, point->rainame},
                           {PKT.pktname, point->pktname},
                           {BULL.klich, bull->klich},
                           {BULL.nom, bull->nom},
                           {ORD.fas, *packaging}});
        }
        result.rows[place->second].add(ORD.doz, Decimal(doses));
    }
    return result;
}

}  // namespace

WorkTable sper_por(Tables& tables, DateRange period) {
    const Hold still = tables.hold_still();
    WorkTable result = placed_sums(tables, period);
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
