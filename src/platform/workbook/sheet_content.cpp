#include "platform/workbook/sheet_content.h"

#include "platform/text/error.h"
#include "platform/text/strings.h"

namespace kriostor {
namespace {

QDomElement add_child(QDomElement parent, const QString& tag, const QString& text = {}) {
    QDomDocument document = parent.ownerDocument();
    QDomElement child = parent.appendChild(document.createElement(tag)).toElement();
    if (!text.isEmpty()) child.appendChild(document.createTextNode(text));
    return child;
}

/// Appends to a list that states its own length, and returns the item's place in it.
int add_counted(QDomElement list, const QDomElement& item) {
    list.appendChild(item);
    const auto count = static_cast<int>(children_of(list, item.tagName()).size());
    list.setAttribute("count", count);
    return count - 1;
}

/// QDomNode::insertBefore would put it first when there is no `next`.
void insert_before(QDomElement parent, const QDomElement& child, const QDomElement& next) {
    if (next.isNull()) {
        parent.appendChild(child);
    } else {
        parent.insertBefore(child, next);
    }
}

int column_of(const QDomElement& cell) {
    return Cell(cell.attribute("r")).column;
}

void renumber(QDomElement row, int number) {
    row.setAttribute("r", number);
    for (QDomElement& cell : children_of(row, "c")) cell.setAttribute("r", Cell(number, column_of(cell)).name());
}

/// A spreadsheet refuses the whole file over one control character or one overlong text.
QString cell_text(const Value& value) {
    constexpr int longest = 32'767;
    QString text = without_trailing_blanks(value.to_text());
    text.removeIf([](QChar character) { return character < u' ' && character != u'\n' && character != u'\t'; });
    return text.left(longest);
}

/// How many lines a text takes in a cell so many digits wide. The reader's font is not known, so it errs on the high
/// side.
int wrapped_lines(const QString& text, double digits) {
    const int room = std::max(static_cast<int>(digits) - 1, 1);
    int lines = 0;
    for (const QString& paragraph : text.split('\n')) {
        ++lines;
        qsizetype used = -1;
        for (const QString& word : paragraph.split(' ')) {
            if (used > 0 && used + 1 + word.size() > room) {
                ++lines;
                used = -1;
            }
            for (used += 1 + word.size(); used > room; used -= room) ++lines;
        }
    }
    return lines;
}

}  // namespace

std::vector<QDomElement> children_of(const QDomElement& parent, const QString& tag) {
    std::vector<QDomElement> children;
    for (auto child = parent.firstChildElement(tag); !child.isNull(); child = child.nextSiblingElement(tag)) {
        children.push_back(child);
    }
    return children;
}

Sheet::Content::Content(QDomDocument sheet, QDomDocument styles, QDomElement print_area)
    : sheet_(sheet), styles_(styles), print_area_(print_area) {
    QDomElement root = sheet_.documentElement();
    data_ = root.firstChildElement("sheetData");
    if (data_.isNull()) throw Error("Аркуш не має клітинок.");
    // Both are optional hints of the sheet's size, which is about to change.
    root.removeChild(root.firstChildElement("dimension"));
    for (QDomElement& row : children_of(data_, "row")) {
        row.removeAttribute("spans");
        rows_[Cell(row.attribute("r").toInt(), 1).row] = row;
    }
}

QDomElement Sheet::Content::row_at(int row) {
    const auto next = rows_.lower_bound(row);
    if (next != rows_.end() && next->first == row) return next->second;
    QDomElement element = sheet_.createElement("row");
    element.setAttribute("r", row);
    insert_before(data_, element, next == rows_.end() ? QDomElement() : next->second);
    return rows_[row] = element;
}

QDomElement Sheet::Content::cell_at(Cell cell) {
    const QDomElement row = row_at(cell.row);
    QDomElement next = row.firstChildElement("c");
    while (!next.isNull() && column_of(next) < cell.column) next = next.nextSiblingElement("c");
    if (!next.isNull() && column_of(next) == cell.column) return next;

    QDomElement element = sheet_.createElement("c");
    element.setAttribute("r", cell.name());
    element.setAttribute("s", inherited_style(row, cell.column));
    insert_before(row, element, next);
    return element;
}

QString Sheet::Content::inherited_style(const QDomElement& row, int column) const {
    if (row.hasAttribute("s")) return row.attribute("s");
    return columns_with(column).attribute("style", "0");
}

QDomElement Sheet::Content::columns_with(int column) const {
    for (const QDomElement& columns : children_of(sheet_.documentElement().firstChildElement("cols"), "col")) {
        if (columns.attribute("min").toInt() <= column && column <= columns.attribute("max").toInt()) return columns;
    }
    return {};
}

double Sheet::Content::font_size(int style) const {
    const auto item = [this](const QString& list, int place) {
        return styles_.documentElement().firstChildElement(list).childNodes().at(place).toElement();
    };
    const QDomElement font = item("fonts", item("cellXfs", style).attribute("fontId").toInt());
    return std::max(font.firstChildElement("sz").attribute("val", "11").toDouble(), 1.0);
}

void Sheet::Content::fit_height(int row) {
    constexpr double line_spacing = 1.3, padding = 2, highest = 409;
    QDomElement element = row_at(row);
    double height = font_size(0) * line_spacing;
    for (const QDomElement& cell : children_of(element, "c")) {
        const QString text = cell.firstChildElement("is").text();
        if (text.isEmpty()) continue;
        // A column's width is counted in digits of the workbook's first font.
        const double size = font_size(cell.attribute("s").toInt());
        const double digits = columns_with(column_of(cell)).attribute("width", "9").toDouble() * font_size(0) / size;
        height = std::max(height, wrapped_lines(text, digits) * size * line_spacing);
    }
    element.setAttribute("ht", QString::number(std::min(height + padding, highest)));
    element.setAttribute("customHeight", 1);
}

void Sheet::Content::set(Cell cell, const Value& value) {
    QDomElement element = cell_at(cell);
    element.removeAttribute("t");
    while (element.hasChildNodes()) element.removeChild(element.firstChild());
    if (value.kind() == Value::Kind::number) {
        add_child(element, "v", value.to_text());
    } else if (const QString text = cell_text(value); !text.isEmpty()) {
        element.setAttribute("t", "inlineStr");
        add_child(add_child(element, "is"), "t", text).setAttribute("xml:space", "preserve");
    }
    // A height that was only measured for the old text must be measured again.
    QDomElement row = row_at(cell.row);
    if (const QString fixed = row.attribute("customHeight"); fixed != "1" && fixed != "true") row.removeAttribute("ht");
}

void Sheet::Content::shade(Cell cell, const QString& colour) {
    QDomElement element = cell_at(cell);
    const int style = element.attribute("s").toInt();
    QString& shaded = shaded_styles_[{style, colour}];
    if (shaded.isEmpty()) shaded = shaded_style(style, colour);
    element.setAttribute("s", shaded);
}

QString Sheet::Content::shaded_style(int style, const QString& colour) {
    const QDomElement formats = styles_.documentElement().firstChildElement("cellXfs");
    QDomElement format = formats.elementsByTagName("xf").at(style).cloneNode().toElement();
    if (format.isNull()) throw Error("У шаблоні пошкоджено стилі клітинок.");

    QDomElement fill = styles_.createElement("fill");
    QDomElement pattern = add_child(fill, "patternFill");
    pattern.setAttribute("patternType", "solid");
    add_child(pattern, "fgColor").setAttribute("rgb", "FF" + colour);
    format.setAttribute("fillId", add_counted(styles_.documentElement().firstChildElement("fills"), fill));
    format.setAttribute("applyFill", 1);
    return QString::number(add_counted(formats, format));
}

void Sheet::Content::repeat_rows(int first, int last, int copies) {
    if (copies <= 0) return;
    const int height = last - first + 1;
    QDomElement previous = row_at(last);
    std::map<int, QDomElement> rows;
    for (const auto& [number, row] : rows_) {
        const int moved = number > last ? number + height * copies : number;
        if (moved != number) renumber(row, moved);
        rows[moved] = row;
    }
    for (int copy = 1; copy <= copies; ++copy) {
        for (auto row = rows_.lower_bound(first); row != rows_.upper_bound(last); ++row) {
            const int number = row->first + height * copy;
            previous = rows[number] = data_.insertAfter(row->second.cloneNode(), previous).toElement();
            renumber(previous, number);
        }
    }
    rows_ = std::move(rows);
    repeat_merged(first, last, copies);
    move_page_marks(last, height * copies);
}

void Sheet::Content::repeat_merged(int first, int last, int copies) {
    const int height = last - first + 1;
    QDomElement list = sheet_.documentElement().firstChildElement("mergeCells");
    list.removeAttribute("count");
    for (QDomElement& merged : children_of(list, "mergeCell")) {
        CellRange range(merged.attribute("ref"));
        if (range.first.row >= first && range.last.row <= last) {
            for (int copy = 1; copy <= copies; ++copy) {
                range.first.row += height;
                range.last.row += height;
                add_child(list, "mergeCell").setAttribute("ref", range.name());
            }
        } else {
            if (range.first.row > last) range.first.row += height * copies;
            if (range.last.row > last) range.last.row += height * copies;
            merged.setAttribute("ref", range.name());
        }
    }
}

void Sheet::Content::move_page_marks(int below, int by) {
    for (QDomElement& page_break : children_of(sheet_.documentElement().firstChildElement("rowBreaks"), "brk")) {
        if (const int row = page_break.attribute("id").toInt(); row >= below) page_break.setAttribute("id", row + by);
    }
    // The area reads 'Sheet'!$A$1:$N$15.
    const QString area = print_area_.text();
    const qsizetype row_begins = area.lastIndexOf('$') + 1;
    if (const int last_row = area.mid(row_begins).toInt(); last_row >= below) {
        print_area_.firstChild().setNodeValue(area.left(row_begins) + QString::number(last_row + by));
    }
}

}  // namespace kriostor
