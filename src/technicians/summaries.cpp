/*
 * Adds the movements of all technicians into one table of printed lines, and the money of their
 * reports into one row a month. For the first, each movement passes counts(), which tests the end
 * of the period, and then Turnover, which uses its start to tell the opening from the period's own
 * figures. Doses, goods and inseminations then append their lines in turn, and nothing here sorts
 * them, so the order of the calls in summary() is the order of the lines. The public functions
 * differ in the period they pass and in the title.
 */
#include "technicians/summaries.h"

#include "foundation/texts.h"
#include "platform/text/collation.h"
#include "platform/text/strings.h"
#include "schema/vet_tables.h"
#include "technicians/movements.h"

namespace kriostor {
namespace {

/// `txt` is the whole line; the layout sets the same figures in columns.
struct SummaryFields {
    WholeField ost1 = OTSO.ost1;
    WholeField ost3 = OTSO.ost3;
    DateField dat{"dat"};
    TextField txt{"txt", 70};
    WholeField kod{"kod", 3};
    TextField kodname{"kodname", 33};
    TextField matname = MAT.matname;
    TextField sht = MAT.sht;
    WholeField opening{"opening", 9};
    WholeField delivered{"delivered", 9};
    WholeField used{"used", 9};
    NumberField initial{"initial", 15, 2};    ///< heads or money of the first inseminations
    NumberField repeated{"repeated", 15, 2};  ///< of the second
};
constexpr Declared<SummaryFields> TSO_Y{"TSO_Y", Home::nowhere};

struct MoneyFields {
    WholeField year = TSO.year;
    WholeField zvmis = TSO.zvmis;
    WholeField ye2{"ye2", 1};  ///< 1 when the table spans years
    NumberField sum1 = TSO.sum1;
    NumberField sum2 = TSO.sum2;
};
constexpr Declared<MoneyFields> TSO_SUM{"TSO_SUM", Home::nowhere};

/// What came before the period counts towards its opening.
template <class Amount>
struct Turnover {
    // With signs of +1 for a delivery and -1 for a use, 40 delivered and 15 used before the period
    // give an opening of 25; 5 used within it go to `used` as a plain 5, and the closing is 20.
    void add(const Movement& movement, DateRange period, Amount amount) {
        if (movement.kind == Movement::opening || movement.day < period.from) {
            by_kind[Movement::opening] += movement.sign() * amount;
            // Set even if the opening comes to zero, so it tells that something came before, not
            // that something was left.
            has_opening = true;
        } else {
            by_kind[movement.kind] += amount;
        }
        closing += movement.sign() * amount;
    }

    // Indexed by the kind of movement. add_goods() unpacks it by position, so the order of the
    // enumerators matters there too.
    std::array<Amount, 4> by_kind{};
    Amount closing{};
    bool has_opening = false;
};

// Tests only the end of the period, because earlier movements are still needed for the opening.
// Used and written-off amounts pass whatever their place; add_doses() puts its own test of the
// region ahead for used doses.
bool counts(const Movement& movement, DateRange period) {
    if (movement.day >= period.to) return false;
    if (movement.kind == Movement::delivered) return movement.place.is_private_sector();
    return movement.kind != Movement::opening || movement.place.region;
}

Row& add_line(WorkTable& lines, int kod, const QString& kodname, const QString& text) {
    return lines.append({{TSO_Y.kod, kod}, {TSO_Y.kodname, kodname}, {TSO_Y.txt, text}});
}

// `opening_day` only goes into the caption; the figures depend on `period`. All five lines are
// written even when they are zero.
void add_doses(WorkTable& lines, const Movements& movements, DateRange period, QDate opening_day) {
    Turnover<Doses> turnover;
    movements.of_doses([&](const Movement& movement, Doses doses) {
        if (movement.kind == Movement::used && !movement.place.region) return;
        if (counts(movement, period)) turnover.add(movement, period, doses);
    });
    const auto add = [&](int kod, const QString& kodname, Doses doses) {
        add_line(lines, kod, kodname, doses_text(doses) + QString(9, ' ') + "Разом" + right_aligned(doses.total(), 6))
            .set(TSO_Y.ost1, doses.granules)
            .set(TSO_Y.ost3, doses.straws);
    };
    add(1, "Наявнiсть сперми на " + date_text(opening_day) + "р.", turnover.by_kind[Movement::opening]);
    add(3, "Завезено сперми", turnover.by_kind[Movement::delivered]);
    add(5, "Використано сперми", turnover.by_kind[Movement::used]);
    add(6, "Списано сперми", turnover.by_kind[Movement::written_off]);
    add(7, "Ост.сперми на кiн.пер.", turnover.closing);
}

void add_goods(WorkTable& lines, const Movements& movements, DateRange period) {
    std::map<QString, std::pair<Row, Turnover<int>>, CollatedLess> goods;
    movements.of_goods([&](const Movement& movement, const Row& good, int kol) {
        if (!counts(movement, period)) return;
        // The first good met under a name supplies the text and unit of the line, and later ones
        // with that name only add their amounts.
        goods.try_emplace(good[MAT.matname], good, Turnover<int>()).first->second.second.add(movement, period, kol);
    });
    add_line(lines, 14, {}, QString(20, ' ') + " Наявнiсть  Завоз   Використ  Залишок");
    // Goods with an opening come first and those new in the period after them, each group in the
    // collated order of the map.
    for (const bool with_opening : {true, false}) {
        for (const auto& [name, entry] : goods) {
            const auto& [good, turnover] = entry;
            if (turnover.has_opening != with_opening) continue;
            const auto [opening, delivered, used, written_off] = turnover.by_kind;
            QString text = good_text(good);
            // A figure takes nine places, six for the number and three blanks. The heading in the
            // row of `kod` 14 is spaced by hand and has to follow a change here.
            for (const int kol : {opening, delivered, used, turnover.closing}) text += right_aligned(kol, 6) + "   ";
            Row& line = add_line(lines, 15, "Веттовари", text + good[MAT.sht]);
            line.set(TSO_Y.matname, name).set(TSO_Y.sht, good[MAT.sht]);
            line.set(TSO_Y.opening, opening).set(TSO_Y.delivered, delivered).set(TSO_Y.used, used);
        }
    }
    add_line(lines, 16, {}, {});
}

void add_inseminations(WorkTable& lines, const Table& all_reports, DateRange period) {
    // The rows are copied first, so dropping those outside the period leaves the table itself
    // alone. A report belongs to the period by its booking day.
    std::vector<Row> reports = all_reports.rows();
    std::erase_if(reports, [&](const Row& report) { return !period.contains(booking_day(report)); });
    const auto both = [](Decimal initial, Decimal repeated, int width, int scale) {
        return "По 1 разу - " + right_aligned(initial.to_text(scale), width) + "   повторно - " +
               right_aligned(repeated.to_text(scale), width);
    };
    const Decimal gol1 = total(reports, TSO.gol1), gol2 = total(reports, TSO.gol2);
    add_line(lines, 30, "Осiменено ВРХ, гол", both(gol1, gol2, 5, 0))
        .set(TSO_Y.initial, gol1)
        .set(TSO_Y.repeated, gol2);
    const Decimal sum1 = total(reports, TSO.sum1), sum2 = total(reports, TSO.sum2);
    add_line(lines, 33, "Виручка вiд осiменiння",
             both(sum1, sum2, 10, 2) + "   Всього - " + right_aligned((sum1 + sum2).to_text(2), 10))
        .set(TSO_Y.initial, sum1)
        .set(TSO_Y.repeated, sum2);
}

Report summary(Tables& tables, DateRange period, QDate opening_day, const QString& pctitl) {
    const Movements movements(tables);
    WorkTable lines(TSO_Y);
    add_doses(lines, movements, period, opening_day);
    add_goods(lines, movements, period);
    add_inseminations(lines, tables[TSO], period);
    return {"TSO_AM", std::move(lines), {{"pctitl", pctitl}}};
}

// An empty start date lies before every valid one, so nothing but the opening balances counts as
// opening.
Report summary_of_year(Session& session, QDate before, QDate pddat) {
    return summary(session.tables, {{}, before}, {session.nyear, 1, 1}, "станом на " + date_text(pddat));
}

}  // namespace

Report tso_am(Tables& tables, DateRange month) {
    const QDate first = month.from;
    return summary(tables, month, first, QString("за %1 %2").arg(misname(first.month(), 2)).arg(first.year()));
}

Report tso_ay(Session& session, QDate pddat) {
    return summary_of_year(session, pddat, pddat);
}

Report tso_aa(Session& session) {
    // The end lies past every four-digit year, so no such date is cut off, while the title still
    // names today.
    return summary_of_year(session, {10000, 1, 1}, session.today());
}

Report tso_sum(Tables& tables, const Period& as_at) {
    const Movements movements(tables);
    WorkTable table(TSO_SUM);
    // Sorted by year and then month, which gives the order of the rows and lets the first and last
    // keys show the span of years.
    std::map<std::pair<int, int>, Row> months;
    for (const Row& report : tables[TSO]) {
        // Only the end of the period is tested, so earlier months are included. The booking day
        // decides whether a report counts, but its own year and `zvmis` decide the row it goes to.
        if (booking_day(report) >= as_at.range.to || !movements.farm(report.code(TSO.gosp)).region) continue;
        Row& row = months.try_emplace({report[TSO.year], report[TSO.zvmis]}, table.blank_row()).first->second;
        row.add(TSO_SUM.sum1, report[TSO.sum1]).add(TSO_SUM.sum2, report[TSO.sum2]);
    }
    for (auto& [month, row] : months) {
        // Worked out inside the loop because an empty map has no first or last key. December of
        // one year with the next January sets `ye2` to 1 on all rows.
        const bool spans_years = months.begin()->first.first != months.rbegin()->first.first;
        row.set(TSO_SUM.year, month.first).set(TSO_SUM.zvmis, month.second).set(TSO_SUM.ye2, spans_years ? 1 : 0);
        table.rows.push_back(row);
    }
    return {"TSO_SUM", std::move(table), {{"pctitle", as_at.pctitle}}};
}

}  // namespace kriostor
