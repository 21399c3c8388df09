/*
 * Turns the movements of doses, goods and talons into the lines of a statement, and the closing
 * lines of a year into the next openings. Each movement that counts is added to running totals,
 * and in a report it may also append a line of its own; the totals become lines only after the
 * last movement. The order of the lines rests on two sorts, with the talon lines added between
 * them. A closing makes the same pass, splits off the lines of three kinds as tables, and
 * write_technician_openings() stores those.
 */
#include "technicians/reconciliation.h"

#include "platform/text/strings.h"
#include "schema/stock_tables.h"
#include "schema/vet_tables.h"
#include "technicians/movements.h"
#include "technicians/talons.h"

namespace kriostor {
namespace {

struct StatementFields {
    TextField countrynam = COUNTRY.countrynam;
    TextField oblname = OBL.oblname;
    TextField rainame = RAI.rainame;
    TextField gospname = GOSP.gospname;
    TextField pktname{"pktname", 20};  ///< always blank
    TextField gosp = GOSP.gosp;
    WholeField ost1 = OTSO.ost1;
    WholeField ost3 = OTSO.ost3;
    DateField dat{"dat"};  ///< of the document behind the line
    TextField txt{"txt", 70};
    WholeField kod{"kod", 3};
    TextField kodname{"kodname", 25};
    TextField subject{"subject", 40};  ///< the bull or the good, by which the lines of one kind are ordered
    TextField mat = MAT.mat;
    TextField matname = MAT.matname;
    WholeField kol = MAT.kol;
    TextField sht = MAT.sht;
};
constexpr Declared<StatementFields> TSO_Y{"TSO_Y", Home::nowhere};

// `kod` is also the sort key within a technician, so single orders (3) stand ahead of their sum
// (4), and the closing doses (20) behind both. A new kind needs a number that falls in the right
// place.
struct LineKind {
    int kod;
    const char* kodname;
};
constexpr LineKind opening_doses{1, "Остаток сперми"};
constexpr LineKind opening_goods{2, "Остаток веттоварiв"};
constexpr LineKind order{3, "Завоз сперми"};
constexpr LineKind all_orders{4, "ВСЬОГO завезено спeрми"};
constexpr LineKind report{5, "Використано сперми"};
constexpr LineKind all_reports{6, "ВСЬOГO використано спeрми"};
constexpr LineKind write_off{7, "Списано сперми"};
constexpr LineKind all_write_offs{8, "ВСЬOГO списано спeрми"};
constexpr LineKind goods_delivered{10, "Завоз веттоварiв"};
constexpr LineKind goods_used{11, "Використано веттоварiв"};
constexpr LineKind all_goods_used{12, "Всього викор.веттоварiв"};
constexpr LineKind closing_doses{20, "Ост.сперми на кiн.пер."};
constexpr LineKind closing_goods{22, "Ост.веттов.на кiн.пер."};
constexpr LineKind opening_talons{27, "Ост.талонiв на поч.пер."};
constexpr LineKind talons_issued{30, "Видано талонiв"};
constexpr LineKind talons_used{33, "Списано талонiв"};
constexpr LineKind talons_not_issued{34, "     в т.ч. помилково"};
constexpr LineKind closing_talons{35, "Ост.талонiв на кiн.пер."};

// Leaves out the unit and ends with a blank, as the callers add the unit and, for a single
// document, its source.
QString quantity_text(const Row& good, int kol) {
    return good_text(good) + right_aligned(kol, 6) + ' ';
}

// Name and number are padded to 19 places so that the counts stand in one column. A longer name is
// not cut and pushes the rest to the right.
QString order_text(const Row& ord, Doses doses) {
    return fstr(fstr(ord[ORD.klich]) + ' ' + fstr(ord[ORD.nom]), 19) + " - " + right_aligned(doses.total(), 6) +
           " доз " + (doses.granules != 0 ? "гранул" : "пайєт ") + " (Ордер N%" + fstr(ord[ORD.nord]) + " вiд " +
           date_text(ord[ORD.dat]) + ')';
}

// An object serves one build(), which moves the totals and the result out of it.
class Statement {
public:
    /// For a closing the talons are cut off too, and the lines of single documents are not needed.
    enum class Mode { report, closing };

    Statement(Tables& tables, const TreeFilter& filter, QDate cut_off, Mode mode)
        : tables_(tables), movements_(tables), filter_(filter), cut_off_(cut_off), mode_(mode) {}

    Reconciliation build() {
        movements_.of_doses([this](const Movement& movement, Doses doses) { add_doses(movement, doses); });
        movements_.of_goods(
            [this](const Movement& movement, const Row& good, int kol) { add_good(movement, good, kol); });
        for (auto& [key, total] : totals_) {
            Row& line = total.line;
            // The last good added names the line.
            line.set(TSO_Y.txt, total.good ? quantity_text(total.good, line[TSO_Y.kol]) + total.good[MAT.sht]
                                           : doses_text({line[TSO_Y.ost1], line[TSO_Y.ost3]}));
            result_.lines.rows.push_back(std::move(line));
        }
        // Talon lines come after the sorting by date, as they keep their stored order.
        result_.lines.sort({TSO_Y.subject, TSO_Y.dat});
        add_talons();
        // Lines that tie on place and `kod` must keep the order they already have: subject and
        // date for doses and goods, the stored order for talons.
        result_.lines.sort({TSO_Y.countrynam, TSO_Y.oblname, TSO_Y.rainame, TSO_Y.gospname, TSO_Y.gosp, TSO_Y.kod});
        return std::move(result_);
    }

private:
    // The filter alone does not decide: a place that is not whole is left out even if the filter
    // would take it.
    bool covers(const Place& place) const { return place.is_whole() && filter_.includes(place); }
    // The cut-off day itself is out: with the first of February, the last day counted is the 31st
    // of January. Deliveries count only for the private sector, other kinds for each place
    // covered.
    bool counts(const Movement& movement) const {
        return movement.day < cut_off_ &&
               (movement.kind != Movement::delivered || movement.place.is_private_sector()) && covers(movement.place);
    }

    Row new_line(const Place& place, LineKind kind) {
        // A farm has many lines, and its names are read once.
        auto known = blank_lines_.find(&place);
        if (known == blank_lines_.end()) {
            Row line = result_.lines.blank_row();
            line.set(TSO_Y.countrynam, place.country[COUNTRY.countrynam]).set(TSO_Y.oblname, place.region[OBL.oblname]);
            line.set(TSO_Y.rainame, place.district[RAI.rainame]).set(TSO_Y.gospname, place.farm[GOSP.gospname]);
            known = blank_lines_.emplace(&place, std::move(line.set(TSO_Y.gosp, place.farm[GOSP.gosp]))).first;
        }
        // This is a copy, so the cached row stays without a kind and what callers set does not
        // reach it.
        Row line = known->second;
        return line.set(TSO_Y.kod, kind.kod).set(TSO_Y.kodname, kind.kodname);
    }
    // Text beyond the width of `txt` is cut. Use the returned row at once, as the next append may
    // move the rows in memory.
    Row& append(const Place& place, LineKind kind, const QString& text, QDate day = {}) {
        Row& line = result_.lines.rows.emplace_back(new_line(place, kind));
        return line.set(TSO_Y.txt, text.left(TSO_Y.txt.width)).set(TSO_Y.dat, day);
    }
    struct Total {
        Row line;  ///< its text is written once all is added
        Row good;  ///< none on a line of doses
    };
    // Doses pass no subject and so get one total per technician and kind; goods get one per name.
    // A row that is still empty marks an entry the map has just made, and only then are the place
    // and kind filled in.
    Total& total_of(const Place& place, LineKind kind, const QString& subject = {}) {
        Total& total = totals_[{place.farm[GOSP.gosp], kind.kod, subject}];
        if (!total.line) total.line = new_line(place, kind).set(TSO_Y.subject, subject);
        return total;
    }

    void add_doses(const Movement& movement, Doses doses) {
        if (!counts(movement) || (movement.kind == Movement::delivered && doses.total() == 0)) return;
        const auto add_to = [&](LineKind kind, Doses more) {
            total_of(movement.place, kind).line.add(TSO_Y.ost1, more.granules).add(TSO_Y.ost3, more.straws);
        };
        // The closing takes the amount with the sign of its movement, while the sums by kind take
        // it as it stands. With signs of +1 and -1, an opening of 100 and a use of 30 show as 100
        // and 30 and close at 70.
        add_to(closing_doses, movement.sign() * doses);
        if (mode_ == Mode::closing) return;
        // The array is indexed by the kind of movement, so its order must follow the enumerators:
        // opening, delivered, used, written off.
        add_to(std::array{opening_doses, all_orders, all_reports, all_write_offs}[movement.kind], doses);

        const Row& document = movement.document;
        const auto detail = [&](LineKind kind, const QString& text, QDate day) -> Row& {
            return append(movement.place, kind, text, day)
                .set(TSO_Y.ost1, doses.granules)
                .set(TSO_Y.ost3, doses.straws);
        };
        // An opening has no line of its own here, as its sum above already shows it.
        if (movement.kind == Movement::delivered) {
            detail(order, order_text(document, doses), movement.day).set(TSO_Y.subject, document[ORD.klich]);
        } else if (movement.kind == Movement::used) {
            // The line shows and is sorted by `kdat`, although counts() has decided by the day of
            // the movement.
            const QDate kdat = document[TSO.kdat];
            detail(report, doses_text(doses) + "    (Звiт вiд " + date_text(kdat) + ')', kdat);
        } else if (movement.kind == Movement::written_off) {
            detail(write_off, doses_text(doses) + "    (Списано  " + date_text(movement.day) + ')', movement.day);
        }
    }

    void add_good(const Movement& movement, const Row& good, int kol) {
        if (!counts(movement)) return;
        const QString name = good[MAT.matname];
        // Goods are told apart by name alone. Two codes with one name share a total, which then
        // carries the code and unit of the good added last.
        const auto add_to = [&](LineKind kind, int more) {
            Total& total = total_of(movement.place, kind, name);
            total.line.add(TSO_Y.kol, more);
            total.line.set(TSO_Y.mat, good[MAT.mat]).set(TSO_Y.matname, name).set(TSO_Y.sht, good[MAT.sht]);
            total.good = good;
        };
        add_to(closing_goods, movement.sign() * kol);
        if (mode_ == Mode::closing) return;

        // `source` opens a bracket that is closed after the date, giving for instance "шт (накл
        // N%12 вiд ...)".
        const auto detail = [&](LineKind kind, const QString& source, QDate day) {
            append(movement.place, kind, quantity_text(good, kol) + source + " вiд " + date_text(day) + ')', day)
                .set(TSO_Y.subject, name);
        };
        if (movement.kind == Movement::opening) {
            add_to(opening_goods, kol);
        } else if (movement.kind == Movement::delivered) {
            // Deliveries of goods get single lines but no sum, unlike those of doses.
            detail(goods_delivered, "шт (накл N%" + fstr(movement.document[NAKLV.nom]), movement.day);
        } else {
            // Whatever is neither opening nor delivery is taken as use, and its document is read
            // as a row of TSO.
            add_to(all_goods_used, kol);
            detail(goods_used, good[MAT.sht] + " (Звiт", movement.document[TSO.kdat]);
        }
    }

    // The stored lists are printed as typed, while the last two kinds come from the subtraction in
    // tal(). A closing makes the lines of documents as well, and lines_of_kind() drops them
    // afterwards.
    void add_talons() {
        const auto add = [this](const QString& gosp, LineKind kind, const QString& text, QDate day = {}) {
            if (const Place& place = movements_.farm(Code(gosp)); covers(place)) append(place, kind, text, day);
        };
        const auto add_dated = [&](const Row& document, LineKind kind, QDate day) {
            add(document[TALON.gosp], kind, date_text(day) + " -> " + document[TALON.talon], day);
        };
        for (const Row& held : tables_[OTALON]) add(held[OTALON.gosp], opening_talons, held[OTALON.talon]);
        for (const Row& issue : tables_[TALON]) add_dated(issue, talons_issued, issue[TALON.dat]);
        for (const Row& row : tables_[TSO]) {
            if (!row[TSO.talon].isEmpty()) add_dated(row, talons_used, row[TSO.kdat]);
        }
        // Only a closing passes the cut-off on; in a report the balance covers the same undated
        // selection of documents as the lines above.
        for (const auto& [gosp, talons] : mode_ == Mode::closing ? tal(tables_, cut_off_) : tal(tables_)) {
            const Place& place = movements_.farm(Code(gosp));
            if (!covers(place)) continue;
            for (const QString& line : talons.not_issued.lines()) append(place, talons_not_issued, line);
            for (const QString& line : talons.left.lines()) append(place, closing_talons, line);
            // Unreadable items of issued lists come with `left`, those of used lists with
            // `not_issued`. lines() prints them too, so a closing carries the issued ones over as
            // they were typed.
            for (const QString& item : talons.left.unreadable + talons.not_issued.unreadable) {
                result_.unreadable_talons << place.farm[GOSP.gospname] + ": " + item;
            }
        }
    }

    Tables& tables_;
    const Movements movements_;
    const TreeFilter filter_;
    const QDate cut_off_;
    const Mode mode_;
    std::map<std::tuple<QString, int, QString>, Total> totals_;  ///< by technician, kind and subject
    // Keyed by the address of the place and not by its code, so places must stay where they are in
    // memory while the statement is built.
    std::map<const Place*, Row> blank_lines_;
    Reconciliation result_{WorkTable(TSO_Y), {}};
};

// Takes the lines by value: each call thins out its own copy, and the three calls of a closing can
// start from the same full set.
WorkTable lines_of_kind(WorkTable lines, LineKind kind, const QString& name) {
    std::erase_if(lines.rows, [&](const Row& line) { return line[TSO_Y.kod] != kind.kod; });
    lines.rename(name);
    return lines;
}

}  // namespace

Reconciliation tso_y(Tables& tables, const TreeFilter& filter, QDate pddat) {
    return Statement(tables, filter, pddat, Statement::Mode::report).build();
}

TechnicianBalances tso_y_closing(Tables& tables, int nyear) {
    const Reconciliation all = Statement(tables, {}, DateRange::year(nyear).to, Statement::Mode::closing).build();
    return {lines_of_kind(all.lines, closing_doses, "tOST3"), lines_of_kind(all.lines, closing_goods, "tMAT2"),
            lines_of_kind(all.lines, closing_talons, "TAL3"), all.unreadable_talons};
}

// The tables are created before the rows go in, so a technician or good missing from `balances`
// has no opening afterwards.
void write_technician_openings(Transaction& change, const TechnicianBalances& balances) {
    for (const TableDef& table : {OTSO.definition, OTSOD.definition, OTALON.definition}) change.create(table);
    // The names of the place are set one by one because OTSO keeps them in fields with other names
    // than the statement does.
    for (const Row& doses : balances.tOST3) {
        change.update(change[OTSO].new_row().copy_from(doses), {{OTSO.gname, doses[TSO_Y.gospname]},
                                                                {OTSO.rname, doses[TSO_Y.rainame]},
                                                                {OTSO.oname, doses[TSO_Y.oblname]},
                                                                {OTSO.cname, doses[TSO_Y.countrynam]}});
    }
    for (const Row& good : balances.tMAT2) {
        change.update(
            change[OTSOD].new_row().copy_from(good),
            {{OTSOD.sp_vet, goods_line}, {OTSOD.namep, good[TSO_Y.matname]}, {OTSOD.od_vim, good[TSO_Y.sht]}});
    }
    // A long list takes several rows of OTALON. That loses nothing, as tal() reads all rows of one
    // `gosp` into a single list.
    for (const Row& line : balances.TAL3) {
        change.append(OTALON, {{OTALON.gosp, line[TSO_Y.gosp]}, {OTALON.talon, line[TSO_Y.txt]}});
    }
}

QString fstr(const QString& text, int width) {
    return text.trimmed().leftJustified(width);
}

}  // namespace kriostor
