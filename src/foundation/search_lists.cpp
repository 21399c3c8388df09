/*
 * Describes the search list of each kind of document as data and turns a description plus the
 * user's conditions into one query. In the query D is the document table, and the other tables are
 * joined by a list's own joins and by place_joins. columns() settles what is selected, so the own
 * columns, orders and conditions may name only D and the tables that these joins bring in.
 */
#include "foundation/search_lists.h"

#include "foundation/lookup.h"
#include "platform/query/query.h"
#include "schema/directories_tables.h"

namespace kriostor {
namespace {

using enum SearchList::Place;

constexpr SearchColumn dat{"Дата", "dat", 10};
constexpr SearchColumn doz{"Доз", "doz", 6};
constexpr SearchColumn razom{"Сума", "razom", 10};
constexpr SearchColumn trans{"Транспорт", "trans", 8};
constexpr SearchColumn pdv{"ПДВ", "pdv", 9};
constexpr SearchColumn sum{"Всього", "sum", 10};
constexpr SearchColumn bull_nom{"Номер бугая", "nom", 13, "BULL.nom"};
constexpr SearchColumn bull_klich{"Кличка", "klich", 14, "BULL.klich"};
constexpr SearchColumn prname{"Продукція", "prname", 18, "PR.prname"};
constexpr const char* with_bull = "JOIN BULL ON BULL.bull = D.bull";

constexpr SearchColumn numbered(const char* name) {
    return {"Номер", name, 6};
}

// Climbs from the document to the country. A farm's documents carry the farm's code themselves;
// the others reach it through their point.
QString place_joins(SearchList::Place place) {
    if (place == none) return {};
    // The order matters, as each join refers to a table joined before it.
    QStringList joins = {"RAI ON RAI.rai = GOSP.rai", "OBL ON OBL.obl = RAI.obl",
                         "COUNTRY ON COUNTRY.country = OBL.country"};
    if (place == farm) {
        joins.prepend("GOSP ON GOSP.gosp = D.gosp");
    } else {
        joins = QStringList{"PKT ON PKT.pkt = D.pkt", "GOSP ON GOSP.gosp = PKT.gosp"} + joins;
    }
    const QString join = place == optional_point ? " LEFT JOIN " : " JOIN ";
    // QStringList::join puts the word only between the items, so it is added once in front. For an
    // optional point all links are LEFT JOINs; one inner join further up would drop the documents
    // without a point again.
    return join + joins.join(join);
}

}  // namespace

namespace search {

const SearchList f_ord{{dat, numbered("nord"), bull_nom, bull_klich, doz, razom, pdv, sum},
                       "D.dat DESC, D.nord",
                       "nord",
                       point,
                       with_bull,
                       true};
// The bull's code closes the list, after `rec`, while its number and name come from BULL among the
// first columns.
const SearchList f_post{{dat, numbered("anom"), bull_nom, bull_klich, doz, sum},
                        "D.dat, D.anom",
                        "anom",
                        optional_point,
                        with_bull,
                        true,
                        "dat",
                        nullptr,
                        {{"Код бугая", "bull", 5}}};
// With no place there are neither organisation columns nor joins, and the refusal text is what the
// user is told about points.
const SearchList f_brak{
    {dat, numbered("anom"), bull_nom, bull_klich, doz}, "D.dat, D.anom", "anom", none, with_bull, true, "dat",
    "Вибракування не може бути по господарствах!"};
// The bull's number and name are read from the document itself, so BULL is not joined. The number
// searched for is the bull's, `nom`.
const SearchList f_sper{{dat, {"Код", "bull", 5}, {"Номер бугая", "nom", 13}, {"Кличка", "klich", 24}, doz},
                        "D.dat, D.bull",
                        "nom",
                        none,
                        "",
                        true};
// `kind` is no field of the document but is worded from sp_vet; a value other than 1 or 2 shows as
// blank.
const SearchList f_nakl{{numbered("pnom"),
                         dat,
                         {"Вид", "kind", 9, "CASE D.sp_vet WHEN 1 THEN 'Сперма' WHEN 2 THEN 'Веттовари' ELSE '' END"},
                         razom,
                         trans,
                         pdv,
                         sum},
                        "D.dat DESC, val(D.pnom) DESC",
                        "pnom"};
const SearchList f_nakls{{dat,
                          numbered("snom"),
                          razom,
                          pdv,
                          sum,
                          {"Серія", "d_ser", 4},
                          {"Доручення", "d_nom", 6},
                          {"Через", "cherez_k", 16},
                          {"Від", "d_dat", 10}},
                         "D.dat, D.snom",
                         "snom"};
const SearchList f_rf{{dat,
                       numbered("nomrf"),
                       {"Сума", "sumb", 10},
                       {"Транспорт", "sumt", 8},
                       {"ПДВ", "sump", 9},
                       {"Всього", "suma", 10}},
                      "D.dat, D.nomrf",
                      "nomrf"};
// val() orders by numeric value, so 9 comes before 10; compared as texts, "10" would come first.
const SearchList f_prod{{dat, numbered("nom"), {"Кількість", "kol", 8}, sum, prname},
                        "D.dat, val(D.nom)",
                        "nom",
                        point,
                        "JOIN PR ON PR.pr = D.pr"};
const SearchList f_vnakl{{dat, numbered("pnom"), razom, trans, pdv, sum}, "D.dat, val(D.pnom)", "pnom"};
// These documents have no number, so SearchCondition::number must stay unset for this list. The
// order by PKT.pktname relies on the point being joined.
const SearchList f_zero{{dat}, "D.dat, PKT.pktname", nullptr, point, "", false, "dat", nullptr, {sum}};
const SearchList f_np{{dat, numbered("nom"), sum, {"Надійшло", "npname", 14, "NP.npname"}, prname},
                      "D.dat, val(D.nom)",
                      "nom",
                      point,
                      "JOIN NP ON NP.np = D.np JOIN PR ON PR.pr = D.pr"};
const SearchList f_vet{{dat, numbered("nom"), razom, trans, pdv, sum}, "D.dat DESC, val(D.nom)", "nom"};
const SearchList f_vetp{{dat, numbered("nom")}, "val(D.nom) DESC, D.dat", "nom"};
const SearchList f_vetu{{dat, numbered("nom")}, "D.dat, val(D.nom)", "nom", none};
// The search by days tests the start, dat1: a document that begins within the days is listed even
// if its dat2 lies beyond them. It also has no number to search by.
const SearchList f_tso{{{"З", "dat1", 10},
                        {"По", "dat2", 10},
                        {"Голів 1", "gol1", 6},
                        {"Сума 1", "sum1", 9},
                        {"Голів 2", "gol2", 6},
                        {"Сума 2", "sum2", 9},
                        sum,
                        {"Зарплата", "zp", 9},
                        {"Здано", "kdat", 10}},
                       "D.dat1, D.dat2",
                       nullptr,
                       farm,
                       "",
                       false,
                       "dat1"};

}  // namespace search

std::vector<SearchColumn> SearchList::columns() const {
    std::vector<SearchColumn> all = own_columns;
    if (place != none) {
        std::vector<SearchColumn> names = {{"Господарство", "gospname", 28, "GOSP.gospname"},
                                           {"Район", "rainame", 16, "RAI.rainame"},
                                           {"Область", "oblname", 14, "OBL.oblname"},
                                           {"Країна", "countrynam", 9, "COUNTRY.countrynam"}};
        // The names are written from the farm up to the country. A farm's list turns them round;
        // the others keep the order and get the point in front.
        if (place == farm) std::ranges::reverse(names);
        if (place != farm) names.insert(names.begin(), {"Пункт", "pktname", 16, "PKT.pktname"});
        all.insert(all.end(), names.begin(), names.end());
    }
    all.push_back({"№ запису", "rec", 6, "D.recno"});
    all.insert(all.end(), closing_columns.begin(), closing_columns.end());
    return all;
}

// Collects the conditions as tests with named values, then builds the query from them. At least
// one condition has to be set, since the text has a WHERE in any case.
WorkTable seekproc(Tables& tables, const SearchList& list, const TableRef& documents,
                   const SearchCondition& condition) {
    QStringList selected;
    for (const SearchColumn& column : list.columns()) {
        // A column without a source is the document's field of the same name: `dat` gives "D.dat
        // AS dat", and bull_nom gives "BULL.nom AS nom".
        selected << (column.source ? column.source : "D." + QString(column.name)) + " AS " + column.name;
    }
    QStringList where;
    std::map<QString, Value> values;
    // The test and its value are entered together under one name, so a name may be used once per
    // query. Values are bound and do not become part of the query's text.
    const auto require = [&](const QString& test, const QString& name, const Value& value) {
        where << test + " :" + name;
        values[name] = value;
    };
    if (condition.days) {
        // The end is excluded, as in DateRange: for March, 31 March is found and 1 April is not.
        require(QString("D.%1 >=").arg(list.date), "from", condition.days->from);
        require(QString("D.%1 <").arg(list.date), "to", condition.days->to);
    }
    if (condition.number) require(QString("val(D.%1) =").arg(list.number), "number", *condition.number);
    if (condition.bull) require("D.bull =", "bull", *condition.bull);
    // A farm's document knows no point, so the chosen point is replaced by its farm, and documents
    // of that farm match whichever of its points was chosen.
    if (condition.pkt && list.place == farm)
        require("D.gosp =", "gosp", entry_of(tables, PKT, *condition.pkt)[PKT.gosp]);
    // Needs PKT in the query, so a list without a place must not be given a point. For an optional
    // point this test leaves out the documents that have none.
    if (condition.pkt && list.place != farm) require("PKT.pkt =", "pkt", *condition.pkt);

    // One arg() call with all the texts replaces them in a single pass, so a % inside an inserted
    // text is not taken for a placeholder. D.recno comes last to settle the order of documents
    // equal in all else.
    Query query(tables,
                QString("SELECT %1 FROM D %2 %3 WHERE %4 ORDER BY %5, D.recno")
                    .arg(selected.join(", "), list.joins, place_joins(list.place), where.join(" AND "), list.order));
    for (const auto& [name, value] : values) query.bind(name, value);
    return query.with("D", documents).run("cSEEK");
}

}  // namespace kriostor
