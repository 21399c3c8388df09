/*
 * A set of separate jobs: carrying the farm balances of one year, two reports on doses, a list of
 * pay statements and the copying of a folder. The largest, sper_por, turns the orders into small
 * numbers that stand for distinct bulls, points and packagings, sorts and sums those, and leaves a
 * DosesByPlace whose lines refer to the names by number. Its value() looks up one cell and table()
 * writes out all of them. The other reports give a finished WorkTable at once.
 */
#include "service/one_offs.h"

#include <numeric>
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

// Works only while the year in use is 2005. False means that nothing was touched, true that the
// balances are committed.
bool ost_new(Session& session) {
    if (session.nyear != 2005) return false;
    Transaction change(session.tables);
    carry_farm_balances(session, change);
    change.commit();
    return true;
}

namespace {

/// The place of each of `keys` in their order; equal keys share one.
std::vector<int> ranks(const std::vector<std::vector<Value>>& keys) {
    // Sorts positions and leaves the keys where they are, so the result can be indexed like
    // `keys`. For the keys b, a, b the order is 1, 0, 2 and the ranks are 1, 0, 1.
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, [&](int a, int b) { return keys[a] < keys[b]; });
    std::vector<int> rank(keys.size());
    // The place moves on only where a key differs from the one sorted before it, so the ranks run
    // from 0 without gaps.
    for (std::size_t at = 0, place = 0; at < order.size(); ++at) {
        if (at > 0 && keys[order[at]] != keys[order[at - 1]]) ++place;
        rank[order[at]] = static_cast<int>(place);
    }
    return rank;
}

}  // namespace

// The order here is tied to the case numbers in value(): a column moved or added has to be moved
// or added there as well.
const std::vector<Column>& DosesByPlace::columns() {
    static const std::vector<Column> columns{POR.napr,    POR.porname, COUNTRY.countrynam, OBL.oblname, RAI.rainame,
                                             PKT.pktname, BULL.klich,  BULL.nom,           ORD.fas,     ORD.doz};
    return columns;
}

// The column's position in columns() picks the case. An unknown name gives the position past the
// end, 10, and so the Error. A line out of range throws from at(); the numbers inside a line are
// not checked, as sper_por stores only those it has handed out.
Value DosesByPlace::value(int line, FieldName column) const {
    const Line& at = lines_.at(line);
    const Bull& bull = bulls_[at.bull];
    const Point& point = points_[at.point];
    const std::vector<Column>& all = columns();
    const auto found = std::ranges::find(all, column, &Column::name);
    switch (found - all.begin()) {
        case 0: return bull.napr;
        case 1: return bull.porname;
        case 2: return point.countrynam;
        case 3: return point.oblname;
        case 4: return point.rainame;
        case 5: return point.pktname;
        case 6: return bull.klich;
        case 7: return bull.nom;
        case 8: return packagings_[at.fas];
        case 9: return Decimal(at.doz);
        default: throw Error(QString("Поля %1 у таблиці SPER_POR немає.").arg(column.text().toUpper()));
    }
}

// Goes through value() for each cell, so the table and a single lookup agree. Names that lines
// share are written out again in every row.
WorkTable DosesByPlace::table() const {
    WorkTable result("SPER_POR", columns());
    result.rows.reserve(lines_.size());
    for (int line = 0; line < size(); ++line) {
        Row& row = result.append();
        for (const Column& column : columns()) row.set(column.name, value(line, column.name));
    }
    return result;
}

DosesByPlace sper_por(Tables& tables, DateRange period) {
    // Held until the return, so that the directories read first and the orders read after them
    // belong to one state of the tables.
    const Hold still = tables.hold_still();
    // An order whose bull, breed, point or any place above it is missing is left out. The names of each bull and
    // point are read once; bulls of the same names and breed are one.
    DosesByPlace result;
    const QHash<Code, Row> bull_rows = rows_by_code(tables[BULL], BULL.bull);
    const QHash<Code, Row> breeds = rows_by_code(tables[POR], POR.por);
    const QHash<Code, Row> point_rows = rows_by_code(tables[PKT], PKT.pkt);
    const QHash<Code, Row> farms = rows_by_code(tables[GOSP], GOSP.gosp);
    const QHash<Code, Row> districts = rows_by_code(tables[RAI], RAI.rai);
    const QHash<Code, Row> regions = rows_by_code(tables[OBL], OBL.obl);
    const QHash<Code, Row> countries = rows_by_code(tables[COUNTRY], COUNTRY.country);
    QHash<Code, int> bulls;  // -1 for one that is left out
    QHash<QString, int> bull_names;
    QHash<Code, int> points;
    std::vector<Code> point_codes;
    QHash<Code, int> packagings;
    // Gives the bull's number in result.bulls_, or -1 when the bull or its breed is missing. Both
    // outcomes are kept by code, so the names are put together once for each code, however many
    // orders name it.
    const auto bull_of = [&](Code code) {
        if (const auto found = bulls.constFind(code); found != bulls.cend()) return *found;
        const Row row = bull_rows.value(code);
        const Row breed = row ? breeds.value(row.code(BULL.por)) : Row();
        if (!breed) return bulls[code] = -1;
        DosesByPlace::Bull bull{breed[POR.napr], breed[POR.porname], row[BULL.klich], row[BULL.nom]};
        // The zero character keeps the parts apart: without it, klich "AB" with nom "1" and klich
        // "A" with nom "B1" would make the same key.
        const QString names =
            QStringList{QString::number(bull.napr), bull.porname, bull.klich, bull.nom}.join(QChar(0));
        // Two codes with the same four values get one number, and their doses later add up in the
        // same lines.
        auto known = bull_names.constFind(names);
        if (known == bull_names.cend()) {
            known = bull_names.insert(names, static_cast<int>(result.bulls_.size()));
            result.bulls_.push_back(std::move(bull));
        }
        return bulls[code] = *known;
    };
    // Climbs from the point through farm, district and region to the country; a gap at any step
    // leaves an empty row that runs through to the last test. Unlike bulls, points of the same
    // names are not joined: each code keeps its own number.
    const auto point_of = [&](Code code) {
        if (const auto found = points.constFind(code); found != points.cend()) return *found;
        const Row row = point_rows.value(code);
        const Row farm = row ? farms.value(row.code(PKT.gosp)) : Row();
        const Row district = farm ? districts.value(farm.code(GOSP.rai)) : Row();
        const Row region = district ? regions.value(district.code(RAI.obl)) : Row();
        const Row country = region ? countries.value(region.code(OBL.country)) : Row();
        if (!country) return points[code] = -1;
        result.points_.push_back(
            {country[COUNTRY.countrynam], region[OBL.oblname], district[RAI.rainame], row[PKT.pktname]});
        // Pushed together with the point, so that point_codes[at] is the code of
        // result.points_[at]; the sort keys below rely on this.
        point_codes.push_back(code);
        return points[code] = static_cast<int>(result.points_.size()) - 1;
    };
    // Numbers the codes as they are first met. It is called only for orders that are kept, so a
    // packaging seen just in left-out orders does not get in.
    const auto packaging_of = [&](Code code) {
        auto known = packagings.constFind(code);
        if (known == packagings.cend()) {
            known = packagings.insert(code, static_cast<int>(result.packagings_.size()));
            result.packagings_.push_back(code.text());
        }
        return *known;
    };

    // Each order is first the numbers of its bull, point and packaging; an order outside the period still makes its
    // row, with no doses.
    struct Sale {
        int bull, point, fas, doz;
    };
    std::vector<Sale> sales;
    for (const Row& order : tables[ORD]) {
        const int bull = bull_of(order.code(ORD.bull));
        const int point = point_of(order.code(ORD.pkt));
        if (bull < 0 || point < 0) continue;
        // The end of the period is not part of it: from 1 January to 1 February, an order of 31
        // January keeps its doses and one of 1 February counts 0.
        const QDate day = order[ORD.dat];
        sales.push_back({bull, point, packaging_of(order.code(ORD.fas)),
                         day >= period.from && day < period.to ? order[ORD.doz] : 0});
    }

    // The rows follow napr, porname, countrynam, oblname, rainame, pktname, klich, nom and fas, and rows that agree in
    // all of those the codes of their points. Each name is compared once, among the few distinct ones, and a sale is
    // then five numbers in that order.
    std::vector<std::vector<Value>> breed_keys, bull_keys, point_keys, code_keys, packaging_keys;
    // A bull has two keys because the names of the place come between its breed and its own name
    // in the order of the rows.
    for (const DosesByPlace::Bull& bull : result.bulls_) {
        breed_keys.push_back({bull.napr, bull.porname});
        bull_keys.push_back({bull.klich, bull.nom});
    }
    // The code has a rank of its own, used last, which keeps apart two points that agree in all
    // their names.
    for (std::size_t at = 0; at < result.points_.size(); ++at) {
        const DosesByPlace::Point& point = result.points_[at];
        point_keys.push_back({point.countrynam, point.oblname, point.rainame, point.pktname});
        code_keys.push_back({point_codes[at].text()});
    }
    for (const QString& packaging : result.packagings_) packaging_keys.push_back({packaging});
    const std::vector<int> breed_rank = ranks(breed_keys), bull_rank = ranks(bull_keys), point_rank = ranks(point_keys),
                           code_rank = ranks(code_keys), packaging_rank = ranks(packaging_keys);
    const auto place = [&](const Sale& sale) {
        return std::tuple(breed_rank[sale.bull], point_rank[sale.point], bull_rank[sale.bull], packaging_rank[sale.fas],
                          code_rank[sale.point]);
    };
    // Bulls of one breed rank and one bull rank have the same names, and so are one bull here.
    std::ranges::sort(sales, {}, place);
    // Sales of one place are neighbours after the sort, so comparing with the one before is
    // enough. Three sales of 2, 0 and 5 doses make one line of 7; a line whose orders all fall
    // outside the period stays, with 0.
    for (std::size_t at = 0; at < sales.size(); ++at) {
        const Sale& sale = sales[at];
        if (at == 0 || place(sale) != place(sales[at - 1]))
            result.lines_.push_back({sale.bull, sale.point, sale.fas, 0});
        result.lines_.back().doz += sale.doz;
    }
    return result;
}

// A comparison in SQLite is 1 or 0, so multiplying by it adds up only the doses that meet the
// condition: 10 doses with dopusk 1 and 4 with dopusk 0 give doz 14 and dop 10. The year 2006 and
// the country and region codes are fixed in the text.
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
    // Works on the first result, passed in as SOLD. The left join keeps breeds that have nothing
    // in BANK, with bank and prc_bank empty. A breed whose dop is 0 has an empty prc_dot, as
    // SQLite gives NULL for a division by zero.
    return Query(tables, R"(
        SELECT SOLD.*, round((d175 + d155 + d9 + d45 + d73) * 100 / dop, 1) AS prc_dot, bank,
            round(dop * 100 / bank, 1) AS prc_bank
        FROM SOLD LEFT JOIN (SELECT por, sum(doz) AS bank FROM BANK JOIN BULL ON BULL.bull = BANK.bull
                             WHERE dopusk = 1 GROUP BY por) AS STOCK ON STOCK.por = SOLD.por
        ORDER BY porname)")
        .with(sold)
        .run("REAL");
}

// The file name carries the statement's data as year, month and number, two digits each: P_061203
// is number 03 for month 12 of 2006. Names shorter than three characters are dropped before the
// third one is looked at, and those ending in _A are left out.
WorkTable pay_statements(Tables& tables) {
    WorkTable statements(VIDSP);
    for (const QString& name : tables_in(tables.host(), "ROB")) {
        if (!name.startsWith("P_") || name.size() < 3 || !name[2].isDigit() || name.endsWith("_A")) continue;
        const TableRef table = in_folder("ROB", TableRef(name));
        const Table pay = tables[table];
        // The date in the title is the day when the table's file was last changed, as the name
        // tells only the month.
        const QDate made =
            modification_time(tables.host().find(tables.path_of(table)).value_or(FoundFile()).stamp).date();
        const QString title = QString("Відомість №%1 за %2 %3р.  від %4")
                                  .arg(name.mid(6, 2), misname(name.mid(4, 2).toInt(), 2),
                                       QString::number(2000 + name.mid(2, 2).toInt()), date_text(made));
        // The count takes in only rows with a sum other than zero, so it may be less than the
        // number of rows in the table.
        statements.append({{VIDSP.file, name},
                           {VIDSP.title, title},
                           {VIDSP.zp, total(pay, VIDSP.zp)},
                           {VIDSP.kol, std::ranges::count_if(pay, [](const Row& row) { return row[VIDSP.zp] != 0; })}});
    }
    // With year, month and number at fixed places in the name, descending names put the latest
    // statement first: P_061203 comes before P_061102.
    statements.sort({descending(VIDSP.file)});
    return statements;
}

void bet(const Host& host) {
    // Made first, so that the copies have a folder to go to. Files already there that TEM does not
    // have are left in place.
    host.make_folder("INSTALL\\TEM");
    for (const QString& file : host.files_in("TEM")) host.copy_file("TEM\\" + file, "INSTALL\\TEM\\" + file);
}

}  // namespace kriostor
