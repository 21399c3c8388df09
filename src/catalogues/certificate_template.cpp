/*
 * Draws the blank certificate that kt_x fills: a front sheet with fixed cells and a pedigree sheet
 * whose frames are worked out from pedigree_cells. Styles holds the looks that both sheets share.
 * For each ancestor an AncestorFrame turns single cell positions into ranges, stretching a cell to
 * the next one or to the area's edge. The filling code writes to the first cell of these ranges,
 * so moving one means changing the matching address there or in pedigree_cells.
 */
#include "catalogues/certificate_template.h"

#include "catalogues/pedigree_cells.h"

namespace kriostor {
namespace {

using enum CellStyle::Align;
using enum CellStyle::Border;

// Each boxed style either shrinks its text to the cell or wraps it, so long values are not cut off
// at the border. Wrapping suits cells that are two rows high or in a tall row.
struct Styles {
    CellStyle title{.size = 20, .bold = true, .align = centre};
    CellStyle section{.size = 11, .bold = true, .align = left, .shrink = true, .border = box, .fill = "DCE6EE"};
    CellStyle label{.align = left, .shrink = true, .border = box, .fill = "F4F6F8"};
    CellStyle head{.size = 9, .align = centre, .wrap = true, .border = box, .fill = "F4F6F8"};
    CellStyle value{.bold = true, .align = left, .shrink = true, .border = box};
    CellStyle long_value{.size = 9, .bold = true, .align = left, .wrap = true, .border = box};
    CellStyle figure{.bold = true, .align = centre, .shrink = true, .border = box};
    CellStyle plain{.align = left};
    CellStyle line{.align = left, .border = underline};
};

QStringList yield_heads() {
    return {"Надій, кг", "Жир, %", "Жир, кг", "Білок, %", "Білок, кг"};
}

/// Milk, fat and protein, of which the second and the fourth are per cents.
CellStyle yield_style(const Styles& styles, int place, const char* percent_format) {
    CellStyle style = styles.figure;
    if (place == 1 || place == 3) style.format = percent_format;
    return style;
}

void set_heights(SheetDesign& sheet, std::initializer_list<int> rows, double height) {
    for (const int row : rows) sheet.heights[row] = height;
}

SheetDesign front_sheet(const Styles& styles) {
    SheetDesign sheet{.name = "Свідоцтво", .widths = {9, 9, 10, 10, 10, 10, 11, 10, 10, 10, 11}, .one_page = true};
    // Every row first gets the common height, and the calls below then replace it for single rows,
    // so they have to follow this loop.
    for (int row = 1; row <= 58; ++row) sheet.heights[row] = 21;
    set_heights(sheet, {1, 5, 7, 9, 10, 11, 21, 22, 55, 57}, 4);
    set_heights(sheet, {30, 31, 32, 33, 34}, 1.6);
    set_heights(sheet, {3, 47, 51, 53}, 8);
    // Rows 19 and 39 are the lower parts of two-row ranges such as A18:B19 and C38:D39. At this
    // height they hardly show, and each such field looks like one row.
    set_heights(sheet, {19, 39}, 0.5);
    set_heights(sheet, {2, 18, 40}, 28);
    set_heights(sheet, {52}, 44);

    using Texts = std::initializer_list<std::pair<const char*, const char*>>;
    const auto put = [&](const CellStyle& style, Texts texts) {
        for (const auto& [range, text] : texts) sheet.put(range, style, text);
    };
    // The list is split at each blank, so ranges need exactly one blank between them; two would
    // produce an empty range.
    const auto blanks = [&](const CellStyle& style, const QString& ranges) {
        for (const QString& range : ranges.split(' ')) sheet.put(range, style);
    };
    // clang-format off
    put(styles.title, {{"A2:K2", "ПЛЕМІННЕ СВІДОЦТВО"}});
    put(styles.plain, {{"A4:B4", "Серія, номер"}, {"G4:H4", "Дата видачі"}, {"A6:B6", "Ким видане"},
                       {"A8:B8", "Адреса"}, {"A54:D54", "Керівник підприємства"}, {"A56:D56", "Зоотехнік-селекціонер"},
                       {"A58:B58", "М.П."}});
    put(styles.section, {{"A12:K12", "Відомості про тварину"}, {"A23:K23", "Племінна цінність"},
                         {"A35:K35", "Відомості про осіменіння"}, {"A48:K48", "Розвиток"}});
    put(styles.label, {
        {"A13:D13", "Вид племінних ресурсів"}, {"H13:I13", "Кровність"}, {"A14:D14", "Кличка"},
        {"A15:D15", "Ідентифікаційний номер"}, {"A16:D16", "Марка і № ДКПТ"}, {"A17:D17", "Дата народження"},
        {"H17", "Лінія"}, {"A18:B19", "Місце народження"}, {"A20:C20", "Порода"}, {"I20", "Масть"},
        {"A24:B24", "Метод, рік оцінки"}, {"D24", "Дочок"}, {"F24", "Стад"}, {"H24:I24", "Повторюваність, %"},
        {"A26:E27", "Продуктивність дочок"}, {"A28:E28", "Середня"}, {"A29:E29", "± до ровесниць"}, {"K26:K29", ""},
        {"A36:F36", "Дата осіменіння"}, {"A37:K37", "Бугай-плідник, яким осіменено"}, {"A38:B39", "Кличка"},
        {"A40:B40", "Порода"}, {"E40", "Кровність"}, {"H40", "Клас"}, {"J40", "Категорія"},
        {"A41:D41", "Оцінка за потомством: метод, рік"}, {"A42", "Дочок"}, {"C42", "Стад"},
        {"E42:F42", "Повторюваність, %"}, {"A43:G43", "Продуктивність дочок"}, {"A44:B44", ""}, {"A45:B45", "Середня"},
        {"A46:B46", "± до ровесниць"}, {"H41:J41", "Оцінка за типом: метод, рік"}, {"H42", "Дочок"}, {"J42", "Стад"},
        {"H43:I43", "Повторюваність, %"}, {"A49:C50", "Жива маса, кг"}, {"A52:B52", "Власник"}});
    blanks(styles.line, "C4:E4 I4:K4 C6:K6 C8:K8 E54:K54 E56:K56");
    // Each of these ranges starts at the cell that the filling code names, as E13:G13 does for
    // E13.
    blanks(styles.value, "E13:G13 J13:K13 E14:G14 H14:K14 E15:K15 E16:J16 K16 E17:G17 I17:K17 D20:H20 J20:K20 A25:K25 "
                         "G36:K36 C38:D39 E38:F39 G38:K39 F40:G40 E41:G41 D49:K49 D50:K50");
    blanks(styles.figure, "C24 E24 G24 J24:K24 I40 K40 K41 B42 D42 G42 I42 K42 J43:K43 H44:K46");
    blanks(styles.long_value, "C18:K19 C40:D40 C52:K52");
    // clang-format on
    sheet.put_row("C44", styles.head, yield_heads());
    // The five yields take columns F to J in the first block, rows 26 to 29, and C to G in the
    // second, rows 45 and 46. The heads of the second block are in row 44, written by put_row just
    // above.
    for (int place = 0; place < 5; ++place) {
        sheet.put({{26, 6 + place}, {27, 6 + place}}, styles.head, yield_heads()[place]);
        sheet.grid({{28, 6 + place}, {29, 6 + place}}, yield_style(styles, place, "0.00"));
        sheet.grid({{45, 3 + place}, {46, 3 + place}}, yield_style(styles, place, "0.00"));
    }
    return sheet;
}

/// Draws one ancestor's area: each of its cells takes the room up to the next, and has its label to the left.
class AncestorFrame {
public:
    AncestorFrame(SheetDesign& sheet, const Styles& styles, const AncestorCells& cells)
        : sheet_(sheet),
          styles_(styles),
          cells_(cells),
          left_(cells.area.first.column),
          right_(cells.area.last.column) {}

    void draw_facts() {
        for (const auto& [fact, cell] : cells_.facts) {
            // The weight and the age share a row, and the row below them has nothing of its own.
            const int last_row = fact == Fact::weight || fact == Fact::age ? cell.row + 1 : cell.row;
            // The age's label takes the three columns before its value and the weight's value
            // takes two columns. With the weight in column 5 and the age in column 10, the weight
            // covers 5 and 6, the label 7 to 9, and nothing overlaps.
            const int from = fact == Fact::age ? cell.column - 3 : left_;
            const int to = fact == Fact::weight ? cell.column + 1 : right_;
            const bool is_name = fact == Fact::name;
            // A fact that starts at the left edge has no room for a label, so its value takes the
            // whole width.
            if (cell.column > from)
                put(cell.row, last_row, from, cell.column - 1, is_name ? styles_.section : styles_.label, label(fact));
            // Only in an ancestor's area without figures does the breed wrap, in smaller type;
            // elsewhere it shrinks to one line.
            const bool wraps = is_narrow() && (fact == Fact::breed || fact == Fact::breed_with_label);
            put(cell.row, last_row, cell.column, to,
                is_name ? styles_.section
                : wraps ? styles_.long_value
                        : styles_.value);
        }
    }

    void draw_lactations() {
        // Of the females with figures, the one whose cells include differences is the dam. She
        // gets five rows, so a first row of 20 ends at 24; a grandmother gets two, 20 and 21.
        const bool is_dam = !cells_.differences.empty();
        const int first = cells_.figures.front().row, last = first + (is_dam ? 4 : 1);
        // Takes the last fact in the list for the lowest one, so the order of facts in
        // pedigree_cells matters. The caption fills the rows from there to just above the two rows
        // of heads.
        const int below_facts = cells_.facts.back().second.row + 1;
        put(below_facts, first - 3, left_, right_, styles_.label,
            is_dam ? "Продуктивність за лактаціями" : "Продуктивність");
        draw_heads(QStringList{"Рік", "Днів"} + yield_heads());
        for (int row = first; row <= last; ++row) draw_figures(cells_.figures, row, "0.0");
        // A grandmother's frame ends here: the rest of her area becomes one empty box, and she has
        // neither row numbers nor differences.
        if (!is_dam) return put(last + 1, cells_.area.last.row, left_, right_, styles_.value);

        put(first - 2, first - 1, left_, left_, styles_.head, "№");
        // The numbers stand left of the year column. The fifth has no text, because the filling
        // code writes the caption of the average into the year cell of that row.
        for (int row = first; row <= last; ++row)
            put(row, row, left_, left_, styles_.head, QStringList{"1", "2", "3", "Вища", ""}[row - first]);
        draw_labelled(cells_.differences, "± до ровесниць");
    }

    // Counts upwards from the row of averages: the caption is three rows above it and the heads
    // take the two rows between. Both the figures and the differences have to be present, since
    // the first cell of each list is read.
    void draw_evaluation() {
        const Cell first = cells_.figures.front();
        put(first.row - 3, first.row - 3, left_, right_, styles_.label, "Продуктивність дочок");
        put(first.row - 2, first.row - 1, left_, first.column - 1, styles_.label);
        draw_heads(yield_heads());
        draw_labelled(cells_.figures, "Середня");
        draw_labelled(cells_.differences, "± до ровесн.");
    }

private:
    bool is_narrow() const { return cells_.figures.empty(); }

    QString label(Fact fact) const {
        switch (fact) {
            case Fact::name: return cells_.title;
            case Fact::number: return is_narrow() ? "№" : "Ідентифікаційний номер";
            case Fact::brand: return "Марка і № ДКПТ";
            case Fact::index: return is_narrow() ? "Сел. індекс" : "Селекційний індекс";
            case Fact::breed: return "Порода";
            case Fact::blood: return "Кровність";
            case Fact::weight: return "Жива маса, кг";
            case Fact::age: return "у віці";
            case Fact::klass: return "Клас";
            case Fact::category: return "Категорія";
            case Fact::method: return "Оцінка за потомством: метод, рік";
            default: return {};
        }
    }

    void put(int top, int bottom, int from, int to, const CellStyle& style, const QString& text = {}) {
        sheet_.put({{top, from}, {bottom, to}}, style, text);
    }

    // With cells in columns 3 and 6 the first ends at 5, while the last in the list runs to the
    // right edge of the area. std::ssize is signed, so the comparison with an int place mixes no
    // signs.
    int end_of(const std::vector<Cell>& cells, int place) const {
        return place + 1 < std::ssize(cells) ? cells[place + 1].column - 1 : right_;
    }

    void draw_heads(const QStringList& heads) {
        for (int place = 0; place < heads.size(); ++place) {
            const Cell cell = cells_.figures[place];
            put(cell.row - 2, cell.row - 1, cell.column, end_of(cells_.figures, place), styles_.head, heads[place]);
        }
    }

    void draw_figures(const std::vector<Cell>& cells, int row, const char* percent_format) {
        // The five yields are always the last cells. A list of seven starts with year and days at
        // places -2 and -1, so its fourth cell has place 1, the fat per cent; a list of five
        // starts at 0.
        const int count = static_cast<int>(cells.size()), before_yields = count - 5;
        for (int place = 0; place < count; ++place) {
            put(row, row, cells[place].column, end_of(cells, place),
                yield_style(styles_, place - before_yields, percent_format));
        }
    }

    void draw_labelled(const std::vector<Cell>& cells, const QString& text) {
        const Cell first = cells.front();
        put(first.row, first.row, left_, first.column - 1, styles_.label, text);
        draw_figures(cells, first.row, "0.00");
    }

    SheetDesign& sheet_;
    const Styles& styles_;
    const AncestorCells& cells_;
    int left_, right_;
};

SheetDesign pedigree_sheet(const Styles& styles) {
    // Thirty equal columns and the eight added below make 38, A to AL, which is why the ranges
    // that span the sheet end at AL.
    SheetDesign sheet{.name = "Родовід", .widths = std::vector(30, 5.8), .landscape = true, .one_page = true};
    // AI is a sliver, so that the fat of the sire's sire and its difference stand one under the other.
    sheet.widths.insert(sheet.widths.end(), {6, 7, 8, 8, 0.1, 10, 9, 9});
    for (int row = 1; row <= 47; ++row) sheet.heights[row] = 20;
    set_heights(sheet, {2, 11, 23, 24, 40}, 4);
    set_heights(sheet, {1, 43}, 38);

    sheet.put("A1:AL1", styles.title, "РОДОВІД");
    sheet.put("U3:W3", styles.label, "Лінія");
    // The range starts at the same constant that kt_x writes to, so the box and the value move
    // together; sire_type_cell below works likewise.
    sheet.put({line_cell, "AL3"}, styles.value);
    bool female = true;
    for (const AncestorCells& cells : pedigree_cells()) {
        AncestorFrame frame(sheet, styles, cells);
        frame.draw_facts();
        // Ancestors without figures get their facts only.
        if (!cells.figures.empty()) female ? frame.draw_lactations() : frame.draw_evaluation();
        // Dams and sires alternate in pedigree_cells, as fill_pedigree also assumes. The flag has
        // to turn for every ancestor, even one without figures, or the later frames would be drawn
        // for the wrong sex.
        female = !female;
    }
    sheet.put("U21:AL21", styles.label, "Оцінка за типом дочок");
    sheet.put("U22:X22", styles.label, "Метод, рік");
    sheet.put({sire_type_cell, "AL22"}, styles.value);
    sheet.put("A47:AL47", styles.plain, "М - мати, Б - батько: наприклад, БММ - батько матері матері.");
    return sheet;
}

}  // namespace

std::vector<SheetDesign> certificate_template() {
    const Styles styles;
    // The order is fixed: kt_x takes the first sheet as the front and the second as the pedigree.
    return {front_sheet(styles), pedigree_sheet(styles)};
}

}  // namespace kriostor
