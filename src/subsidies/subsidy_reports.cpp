/*
 * Builds the subsidy reports from three sources: sales orders, the semen bank and the compensated
 * portions. Rows are collected in a work table, gathered into groups with their doses and sums
 * added up, then priced or classed, and finally given a layout name and a title. Gathering comes
 * before pricing, so that prices are worked out on the summed doses. The functions store nothing,
 * and the caller shows the Report it gets.
 */
#include "subsidies/subsidy_reports.h"

#include "directories/tree_filter.h"
#include "foundation/texts.h"
#include "platform/text/strings.h"
#include "schema/stock_tables.h"
#include "stock/admitted_stock.h"
#include "subsidies/lists.h"
#include "subsidies/portions.h"

namespace kriostor {
namespace {

constexpr auto& dt = DT_PORTION;

// `sum` keeps the amount as gathered, while dod_inf adjusts `t_sum` to make a subsidy's total
// whole, so the two columns may differ slightly.
struct DodInfFields {
    WholeField napr{"napr", 1};
    TextField porname{"porname", 50};
    WholeField doz{"doz", 9};  ///< doses or heads
    TextField por{"por", 4};
    NumberField t_sum{"t_sum", 12, 2};  ///< thousands of hryvnias
    NumberField sum{"sum", 15, 2};      ///< hryvnias
    WholeField kod{"kod", 1};           ///< 1 per dose, 2 per head
    TextField od{"od", 3};              ///< unit
    TextField typ{"typ", 40};
    MemoField txt{"txt"};  ///< what the subsidy is paid for
};
constexpr Declared<DodInfFields> DODINF{"DODINF", Home::nowhere};

WorkTable subsidised_stock(Tables& tables) {
    WorkTable dotr =
        subsidy_list("DOTR", "d_dot porname klich bull nom doz dot gsp typ name1 sumdot lpi pi intbull por napr");
    // The inner joins do the selecting: a bull without stock rows, a known breed or an existing
    // category drops out.
    const Query stock(tables, R"(
        SELECT BULL.d_dot, porname, BULL.klich, BULL.bull, BULL.nom, doz, BULL.dot, BULL.gsp, name1, lpi, pi, intbull,
               BULL.por, napr
        FROM BANK JOIN BULL ON BULL.bull = BANK.bull JOIN POR ON POR.por = BULL.por
        JOIN D_DOT ON D_DOT.d_dot = BULL.d_dot)");
    for (const Row& row : stock.run()) dotr.append_copy(row).set(dt.typ, sire_typ);
    // Stock rows of one bull merge here, and so do different bulls that share category, breed and
    // `klich`.
    dotr = gathered(std::move(dotr), {dt.d_dot, dt.porname, dt.klich}, {dt.doz});
    price_subsidised(dotr);
    return dotr;
}

/// BANK_ZVT: a row for each stock row of the bulls that meet `condition`, and one for a bull that has none.
WorkTable bulls_with_stock(Tables& tables, const QString& condition, const QString& order, StockChoice choice) {
    // The outer joins keep a bull whose stock, packaging, breed or category is missing.
    // `condition` and `order` become part of the SQL text, so they must be valid SQL over these
    // tables.
    const Query stock(tables, QString(R"(
        SELECT BULL.d_dot, porname, klichd, BULL.nom, BANK.fas, fasname, doz, lpi, pi, name1, BULL.dot, prc_dot,
               BULL.klich, napr
        FROM BULL LEFT JOIN BANK ON BANK.bull = BULL.bull LEFT JOIN FAS ON FAS.fas = BANK.fas
        LEFT JOIN POR ON POR.por = BULL.por LEFT JOIN D_DOT ON D_DOT.d_dot = BULL.d_dot
        WHERE %1 ORDER BY %2, BULL.nom, BANK.fas)")
                                  .arg(condition, order));
    WorkTable rows = stock.run("BANK_ZVT");
    // The choice applies to single stock rows, not to whole bulls: a bull with 0 doses in one
    // packaging and 50 in another appears in both the in-stock and the out-of-stock list.
    std::erase_if(rows.rows, [&](const Row& row) {
        return choice != StockChoice::all && (row[BANK.doz] == 0) == (choice == StockChoice::in_stock);
    });
    return rows;
}

// Double spaces survive, because the empty words between them are joined back unchanged.
QString capitalised(const QString& text) {
    QStringList words = text.toLower().split(' ');
    for (QString& word : words) word = word.left(1).toUpper() + word.mid(1);
    return words.join(' ');
}

WorkTable compensated_per_breed(Session& session, const PortionKind& kind, const FieldValues& marks) {
    WorkTable rows(DODINF);
    // Breeds are grouped within their `napr`, so one name under two of them gives two rows. A
    // compensated portion without `sumdot` makes the gathering throw Error rather than leave its
    // amounts out.
    Gathering breeds(WorkTable(kind.portion), {dt.napr, dt.porname}, {kind.count, dt.sumdot});
    Portions(session, kind).gather_compensated(breeds, {dt.sumdot});
    for (const Row& breed : std::move(breeds).result()) {
        Row& row = rows.append(marks).copy_from(breed);
        // `doz` takes the doses of one subsidy and the heads of the other, which lets dod_inf put
        // both in one table.
        row.set(DODINF.doz, breed[kind.count]).set(DODINF.typ, capitalised(breed[dt.typ]));
        row.set(DODINF.sum, breed[dt.sumdot]).set(DODINF.t_sum, breed[dt.sumdot] / 1000);
    }
    return rows;
}

// Totals of 12.35 and 7.40 make 19.75 and return 0.75.
Decimal fraction_of_total(const WorkTable& rows) {
    const Decimal thousands = total(rows, DODINF.t_sum);
    return thousands - thousands.truncated();
}

}  // namespace

Report dot_a(Session& session, const Period& period) {
    Tables& tables = session.tables;
    const Table bulls = tables[BULL];
    const Table breeds = tables[POR];
    WorkTable dotr = subsidy_list(
        "DOTR",
        "klichd bull nom doz doz1 doz3 dot sum gsp r_dot typ countrynam klich sumdot lpi intbull por napr porname");
    std::map<Code, Row> sold;
    Scope{.period = period.range}.for_each(tables, ORD, [&](const Row& order, const Place& place) {
        Row& row = sold[order.code(ORD.bull)];
        if (!row) {
            const Row bull = bulls.find(BULL.bull, order[ORD.bull]);
            const Row breed = breeds.find(POR.por, bull[BULL.por]);
            // Leaving here keeps an empty row under the bull's code. Its next order tries the
            // lookup again, and the loop after the scan drops what is still empty.
            if (!bull || !breed) return;
            // Where column names coincide the later copy wins, so the bull's own values prevail
            // over those of the breed and the country.
            row = dotr.blank_row().copy_from(place.country).copy_from(breed).copy_from(bull).set(dt.typ, sire_typ);
        }
        row.add(dt.doz, order[ORD.doz]).add(ORD.sum, order[ORD.sum]);
        // `doz` counts any packaging, so it can exceed `doz1` + `doz3`.
        const int packaging = number_in(order[ORD.fas]);
        if (packaging == 1 || packaging == 3) row.add(packaging == 1 ? "doz1" : "doz3", order[ORD.doz]);
    });
    for (const auto& [bull, row] : sold) {
        if (row) dotr.rows.push_back(row);
    }
    dotr = gathered(std::move(dotr), {BULL.klichd}, {dt.doz, "doz1", "doz3", ORD.sum});
    price_rows(dotr);
    // Classes are set after gathering, on the merged rows, and replace the `r_dot` copied from the
    // bull.
    const SubsidyClasses classes(tables, {1, 2});
    for (Row& row : dotr) row.set(BULL.r_dot, classes.of(row, row[dt.napr]));
    return titled("DOT_A", std::move(dotr), period.pctitle);
}

Report dot_n(Session& session) {
    return titled("DOT_N", subsidised_stock(session.tables), "Станом на " + date_text(session.today()));
}

Report dot_nr(Session& session) {
    Report report = dot_n(session);
    report.layout = "DOT_NR";
    // The added years extend the rows that dot_n made, so both reports cover the same bulls.
    add_three_years(session, report.rows);
    return report;
}

Report bank_dot(Tables& tables, StockChoice choice) {
    const char* ptitle = choice == StockChoice::in_stock ? "Бугаї-плiдники, що дотуються державою (наявна сперма)"
                         : choice == StockChoice::out_of_stock
                             ? "Бугаї-плiдники, що дотуються державою (сперма відсутня в банку)"
                             : "Бугаї-плiдники, що дотуються державою";
    return titled("BANK_DOT", bulls_with_stock(tables, "BULL.dot <> 0", "BULL.d_dot, porname, klichd", choice), ptitle);
}

Report bank_dop(Tables& tables, StockChoice choice) {
    const char* ptitle = choice == StockChoice::out_of_stock
                             ? "бугаї-плiдники, що допущені до використання (без дотації; сперма відсутня в банку)"
                             : "бугаї-плiдники, що допущені до використання (без дотації; наявна сперма)";
    return titled("BANK_DOP",
                  bulls_with_stock(tables, "dopusk = 1 AND BULL.dot = 0", "napr, porname, BULL.klich", choice), ptitle);
}

Report dod_inf(Session& session) {
    WorkTable dodinf = compensated_per_breed(
        session, per_dose,
        {{DODINF.kod, 1},
         {DODINF.od, "доз"},
         {DODINF.txt, "Доплата за кожну дозу реалізованої (використаної) спермопродукції "
                      "особливо цінних бугаїв-плідників включених до Каталогу бугаїв молочних та молочно-"
                      "м'ясних порід для відтворення маточного поголів'я"}});
    if (!dodinf.empty()) {
        // The correction goes to the largest row, where it shows least. A fraction above 0.6
        // rounds the total up: 12.35 + 7.40 = 19.75 adds 0.25 to the first, giving 12.60 and a
        // total of 20. Otherwise the fraction is taken off, so 19.55 becomes 19.
        const Decimal fraction = fraction_of_total(dodinf);
        const auto largest = std::ranges::max_element(dodinf, {}, [](const Row& row) { return row[DODINF.t_sum]; });
        largest->add(DODINF.t_sum, fraction > 0.6_d ? 1 - fraction : -fraction);
    }

    WorkTable heads = compensated_per_breed(session, per_head,
                                            {{DODINF.kod, 2},
                                             {DODINF.od, "гол"},
                                             {DODINF.txt, "Проведення штучного осіменіння корів і телиць в особистих "
                                                          "селянських господарствах населення"}});
    // Heads are always cut down, at the cost of the first breed: a total of 8.70 becomes 8. This
    // must precede the merging below, since each subsidy is made whole by itself.
    if (!heads.empty()) heads.rows.front().add(DODINF.t_sum, -fraction_of_total(heads));
    for (const Row& row : heads) dodinf.append_copy(row);

    const QDate today = session.today();
    // The day in the title is fixed: a session dated 17 May is titled as at the 1st of May.
    return titled("DOD_INF", std::move(dodinf),
                  QString("станом на 1 %1 %2р.").arg(misname(today.month(), 3)).arg(today.year()));
}

}  // namespace kriostor
