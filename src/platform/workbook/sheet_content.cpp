/*
 * Holds one sheet of a template so that many cells can be changed quickly, and writes it out
 * again. The constructor moves the rows from the DOM into a sorted map and leaves <sheetData>
 * empty; set, shade, fit_height and repeat_rows work on the map, and xml() puts the rows back as
 * text. Merged ranges, page breaks and the rest of the sheet stay in the DOM. QDom objects are
 * handles to shared nodes, so new styles and a moved print area appear in the documents the caller
 * passed in, which must be saved after the changes here.
 */
#include "platform/workbook/sheet_content.h"

#include <QTextStream>
#include <charconv>

#include "platform/text/error.h"
#include "platform/text/strings.h"

namespace kriostor {
namespace {

// The returned handle refers to the node inside the document, so callers can go on to fill it. An
// empty text adds no text node.
QDomElement add_child(QDomElement parent, const QString& tag, const QString& text = {}) {
    QDomDocument document = parent.ownerDocument();
    QDomElement child = parent.appendChild(document.createElement(tag)).toElement();
    if (!text.isEmpty()) child.appendChild(document.createTextNode(text));
    return child;
}

/// Appends to a list that states its own length, and returns the item's place in it.
int add_counted(QDomElement list, const QDomElement& item) {
    list.appendChild(item);
    // Counted afresh, so a missing or outdated count in the template does no harm. With four items
    // in the list the new one makes five, and its place is 4.
    const auto count = static_cast<int>(children_of(list, item.tagName()).size());
    list.setAttribute("count", count);
    return count - 1;
}

using Attributes = std::vector<std::pair<QByteArray, QByteArray>>;

// An absent attribute and an empty one look the same here; has_attribute tells them apart.
QByteArray attribute(const Attributes& attributes, QByteArrayView name) {
    for (const auto& [key, value] : attributes) {
        if (key == name) return value;
    }
    return {};
}

bool has_attribute(const Attributes& attributes, QByteArrayView name) {
    return std::ranges::any_of(attributes, [&](const auto& pair) { return pair.first == name; });
}

// Replaces the value in place if the name is there, since XML forbids the same attribute twice in
// an element.
void set_attribute(Attributes& attributes, QByteArrayView name, const QByteArray& value) {
    for (auto& [key, old] : attributes) {
        if (key == name) {
            old = value;
            return;
        }
    }
    attributes.emplace_back(name.toByteArray(), value);
}

void remove_attribute(Attributes& attributes, QByteArrayView name) {
    std::erase_if(attributes, [&](const auto& pair) { return pair.first == name; });
}

/// The attributes of an element, but those named.
Attributes attributes_of(const QDomElement& element, std::initializer_list<const char*> but) {
    Attributes attributes;
    const QDomNamedNodeMap all = element.attributes();
    for (int i = 0; i < all.count(); ++i) {
        const QDomAttr each = all.item(i).toAttr();
        if (std::ranges::none_of(but, [&](const char* name) { return each.name() == QLatin1String(name); })) {
            attributes.emplace_back(each.name().toUtf8(), each.value().toUtf8());
        }
    }
    return attributes;
}

// The indent of -1 adds no line breaks or blanks, which could otherwise become part of a cell's
// text.
QString inner_xml(const QDomElement& element) {
    QString xml;
    QTextStream stream(&xml);
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) child.save(stream, -1);
    return xml;
}

/// The sheet's file as it is being written: a plain buffer, since it takes some ten appends for every cell.
using Output = std::string;

void append(Output& xml, QByteArrayView bytes) {
    xml.append(bytes.data(), static_cast<size_t>(bytes.size()));
}

void append_number(Output& xml, int number) {
    // The longest int, -2147483648, takes 11 characters, so to_chars cannot run out of room.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    xml.append(digits, end);
}

/// As QString::toHtmlEscaped() would write it. Most texts have nothing to escape, and go in whole.
void append_escaped(Output& xml, QByteArrayView bytes) {
    const auto is_special = [](char each) { return each == '<' || each == '>' || each == '&' || each == '"'; };
    const char* plain = bytes.begin();
    // `plain` marks the start of what is not yet written. For "a<b" the loop writes "a" and
    // "&lt;", and the line after it writes "b".
    for (const char* at = std::find_if(plain, bytes.end(), is_special); at != bytes.end();
         at = std::find_if(plain, bytes.end(), is_special)) {
        xml.append(plain, at);
        xml += *at == '<' ? "&lt;" : *at == '>' ? "&gt;" : *at == '&' ? "&amp;" : "&quot;";
        plain = at + 1;
    }
    xml.append(plain, bytes.end());
}

// The value must come unescaped, as the DOM gives it. The leading blank lets attributes follow one
// another or a tag name directly.
void append_attribute(Output& xml, QByteArrayView name, QByteArrayView value) {
    xml += ' ';
    append(xml, name);
    xml += "=\"";
    append_escaped(xml, value);
    xml += '"';
}

void write_attributes(Output& xml, const Attributes& attributes) {
    for (const auto& [name, value] : attributes) append_attribute(xml, name, value);
}

/// Cell::name() without its copies: "AB12".
void append_cell_name(Output& xml, Cell cell) {
    // The letters are found from the last to the first, so the buffer fills from its end. There is
    // no letter for zero, hence the minus one: 28 gives 27 % 26 = 1, "B", then 27 / 26 = 1 gives
    // "A", together "AB"; 26 stays "Z".
    char letters[4];
    int first = sizeof letters;
    for (int rest = cell.column; rest > 0 && first > 0; rest = (rest - 1) / 26) {
        letters[--first] = static_cast<char>('A' + (rest - 1) % 26);
    }
    xml.append(letters + first, sizeof letters - first);
    append_number(xml, cell.row);
}

/// A spreadsheet refuses the whole file over one control character or one overlong text.
QString cell_text(const Value& value) {
    constexpr int longest = 32'767;
    // Trailing blanks and control characters go before the cut, so they do not use up the limit. A
    // carriage return is dropped as well, which turns "\r\n" into "\n".
    QString text = without_trailing_blanks(value.to_text());
    const auto is_control = [](QChar character) {
        return character < u' ' && character != u'\n' && character != u'\t';
    };
    if (std::ranges::any_of(text, is_control)) text.removeIf(is_control);
    return text.size() > longest ? text.left(longest) : text;
}

/// Hands over the parts between the marks, empty ones too, as a tokenizer would; a sheet's memos make this hot.
template <typename Take>
void for_each_part(QStringView text, char16_t mark, Take take) {
    qsizetype from = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at] == mark) {
            take(text.sliced(from, at - from));
            from = at + 1;
        }
    }
    // The rest after the last mark is a part too, so an empty text gives one empty part and "a "
    // split at the blank gives "a" and "".
    take(text.sliced(from));
}

/// How many lines a text takes in a cell so many digits wide. The reader's font is not known, so it errs on the high
/// side.
int wrapped_lines(const QString& text, double digits) {
    // One digit of the width is set aside as a margin. At least one remains, since the loop below
    // takes `room` away until the word fits and would not end with 0.
    const int room = std::max(static_cast<int>(digits) - 1, 1);
    int lines = 0;
    for_each_part(text, u'\n', [&](QStringView paragraph) {
        ++lines;
        // Starting at -1 cancels the blank counted before each word, as the first on a line has
        // none. With room for 8, "aaaa bbb cc" fills 4, then 8, and "cc" would need 11, so it
        // starts a second line.
        qsizetype used = -1;
        for_each_part(paragraph, u' ', [&](QStringView word) {
            if (used > 0 && used + 1 + word.size() > room) {
                ++lines;
                used = -1;
            }
            // A word longer than the line is broken: 20 characters with room for 8 leave 12, then
            // 4, which adds two lines.
            for (used += 1 + word.size(); used > room; used -= room) ++lines;
        });
    });
    return lines;
}

}  // namespace

// The result is a list made beforehand, so callers may remove or append children while going
// through it, as the constructor and repeat_merged do. A null parent gives an empty list.
std::vector<QDomElement> children_of(const QDomElement& parent, const QString& tag) {
    std::vector<QDomElement> children;
    for (auto child = parent.firstChildElement(tag); !child.isNull(); child = child.nextSiblingElement(tag)) {
        children.push_back(child);
    }
    return children;
}

// A sheet without <sheetData> is refused, as there would be nowhere to put the rows.
Sheet::Content::Content(QDomDocument sheet, QDomDocument styles, QDomElement print_area)
    : sheet_(sheet), styles_(styles), print_area_(print_area) {
    QDomElement root = sheet_.documentElement();
    QDomElement data = root.firstChildElement("sheetData");
    if (data.isNull()) throw Error("Аркуш не має клітинок.");
    // Both are optional hints of the sheet's size, which is about to change.
    root.removeChild(root.firstChildElement("dimension"));
    int row_number = 0;
    for (const QDomElement& row : children_of(data, "row")) {
        // A row without a number follows the one before it, so a bare row after row 5 is row 6.
        // Going through Cell refuses a number that no sheet has.
        row_number = row.hasAttribute("r") ? Cell(row.attribute("r").toInt(), 1).row : row_number + 1;
        RowData& kept = rows_[row_number];
        // The number is written from the map's key, and "spans" would be wrong once cells are
        // added.
        kept.attributes = attributes_of(row, {"r", "spans"});
        int column = 0;
        for (const QDomElement& cell : children_of(row, "c")) {
            column = cell.hasAttribute("r") ? Cell(cell.attribute("r")).column : column + 1;
            CellData& read = cell_at({row_number, column});
            // This replaces the whole cell, the style inherited in cell_at included, so only an
            // "s" of its own gives a cell read here a style. `shown` is filled from inline text
            // and stays empty for a cell without <is>.
            read = {.inner = inner_xml(cell).toStdString(), .shown = cell.firstChildElement("is").text()};
            for (const auto& [name, value] : attributes_of(cell, {"r"})) {
                if (name == "s") {
                    read.style = value.toInt();
                } else if (name == "t") {
                    read.type = value;
                } else {
                    // Kept as finished, escaped text, which xml() copies as it is.
                    append_attribute(read.others, name, value);
                }
            }
        }
        // The rows now live in rows_ alone. xml() relies on <sheetData> being left empty.
        data.removeChild(row);
    }
    for (const QDomElement& columns : children_of(root.firstChildElement("cols"), "col")) {
        columns_.push_back({columns.attribute("min").toInt(), columns.attribute("max").toInt(),
                            columns.attribute("style", "0").toInt(), columns.attribute("width", "9").toDouble()});
    }
}

// Makes the row and the cell if they are missing. Use the reference at once: adding another cell
// to the row may move it.
Sheet::Content::CellData& Sheet::Content::cell_at(Cell cell) {
    return cell_in(rows_[cell.row], cell.column);
}

Sheet::Content::CellData& Sheet::Content::cell_in(RowData& row, int column) {
    // The cells of a row are kept sorted by column. The binary search needs that order, and so
    // does the file that xml() writes.
    const auto place = std::ranges::lower_bound(row.cells, column, {}, &std::pair<int, CellData>::first);
    if (place != row.cells.end() && place->first == column) return place->second;
    return row.cells.insert(place, {column, {.style = inherited_style(row, column)}})->second;
}

// A cell that is written without a style shows style 0, not that of its row or column. A new cell
// therefore takes over the row's style, or else the column's, to look as the empty place did.
int Sheet::Content::inherited_style(const RowData& row, int column) const {
    if (has_attribute(row.attributes, "s")) return attribute(row.attributes, "s").toInt();
    const Columns* columns = columns_with(column);
    return columns ? columns->style : 0;
}

// Both ends of a range count, and the first that fits is taken. Null means that the template says
// nothing about the column.
const Sheet::Content::Columns* Sheet::Content::columns_with(int column) const {
    for (const Columns& columns : columns_) {
        if (columns.min <= column && column <= columns.max) return &columns;
    }
    return nullptr;
}

// Follows the style to its font and the font to its size, and remembers the result, since walking
// the DOM for each cell would be slow. A missing size counts as 11, and none is below 1 because
// fit_height divides by it. Remembered sizes stay right, as shade only appends styles.
double Sheet::Content::font_size(int style) const {
    const auto known = font_sizes_.find(style);
    if (known != font_sizes_.end()) return known->second;
    const auto item = [this](const QString& list, int place) {
        return styles_.documentElement().firstChildElement(list).childNodes().at(place).toElement();
    };
    const QDomElement font = item("fonts", item("cellXfs", style).attribute("fontId").toInt());
    return font_sizes_[style] = std::max(font.firstChildElement("sz").attribute("val", "11").toDouble(), 1.0);
}

// Call this after the row's texts are set: it marks the height as fixed, and set then leaves it
// alone. Cells with an empty `shown`, such as numbers, do not count, and the row is never lower
// than one line of the first font.
void Sheet::Content::fit_height(int row) {
    constexpr double line_spacing = 1.3, padding = 2, highest = 409;
    RowData& data = rows_[row];
    double height = font_size(0) * line_spacing;
    for (const auto& [column, cell] : data.cells) {
        if (cell.shown.isEmpty()) continue;
        // A column's width is counted in digits of the workbook's first font.
        const double size = font_size(std::max(cell.style, 0));
        const Columns* columns = columns_with(column);
        // A larger font fits fewer characters. With a first font of 11, a width of 30 and a cell
        // font of 22, 15 digits fit; three lines then need 3 * 22 * 1.3 = 85.8, and 87.8 with the
        // padding.
        const double digits = (columns ? columns->width : 9) * font_size(0) / size;
        height = std::max(height, wrapped_lines(cell.shown, digits) * size * line_spacing);
    }
    set_attribute(data.attributes, "ht", QByteArray::number(std::min(height + padding, highest)));
    set_attribute(data.attributes, "customHeight", QByteArrayLiteral("1"));
}

// Replaces the content but keeps the style and the other attributes. An empty text leaves an empty
// cell that still shows its borders and fill.
void Sheet::Content::set(Cell cell, const Value& value) {
    RowData& row = rows_[cell.row];
    CellData& data = cell_in(row, cell.column);
    data.type.clear();
    data.inner.clear();
    data.shown.clear();
    if (value.kind() == Value::Kind::number) {
        data.inner = "<v>" + value.to_text().toStdString() + "</v>";
    } else if (QString text = cell_text(value); !text.isEmpty()) {
        data.type = QByteArrayLiteral("inlineStr");
        const QByteArray bytes = text.toUtf8();
        // The tags around the text take 37 bytes, so 40 more than the text suffice unless
        // characters have to be escaped.
        data.inner.reserve(static_cast<size_t>(bytes.size()) + 40);
        data.inner += R"(<is><t xml:space="preserve">)";
        append_escaped(data.inner, bytes);
        data.inner += "</t></is>";
        data.shown = std::move(text);
    }
    // A height that was only measured for the old text must be measured again.
    if (const QByteArray fixed = attribute(row.attributes, "customHeight"); fixed != "1" && fixed != "true") {
        remove_attribute(row.attributes, "ht");
    }
}

void Sheet::Content::shade(Cell cell, const QString& colour) {
    CellData& data = cell_at(cell);
    const int style = std::max(data.style, 0);
    // Cells with the same style and colour share one new style, so shading a long table adds a few
    // styles and not one for each cell.
    const auto [shaded, is_new] = shaded_styles_.try_emplace({style, colour}, 0);
    if (is_new) shaded->second = shaded_style(style, colour);
    data.style = shaded->second;
}

// Copies the cell's format and changes only its fill, so that font, border and number format stay.
// The original is left as it is, since other cells may use it. The colour has to be six hex
// digits, as the opaque "FF" goes before it.
int Sheet::Content::shaded_style(int style, const QString& colour) {
    const QDomElement formats = styles_.documentElement().firstChildElement("cellXfs");
    QDomElement format = formats.elementsByTagName("xf").at(style).cloneNode().toElement();
    if (format.isNull()) throw Error("У шаблоні пошкоджено стилі клітинок.");

    QDomElement fill = styles_.createElement("fill");
    QDomElement pattern = add_child(fill, "patternFill");
    pattern.setAttribute("patternType", "solid");
    add_child(pattern, "fgColor").setAttribute("rgb", "FF" + colour);
    // add_counted returns the place of the new fill, which is the number that formats use to refer
    // to it.
    format.setAttribute("fillId", add_counted(styles_.documentElement().firstChildElement("fills"), fill));
    format.setAttribute("applyFill", 1);
    return add_counted(formats, format);
}

// Puts the copies right below the block and moves what was there down. For rows 5 to 6 and three
// copies, row 7 becomes row 13, and the copies take rows 7 to 12.
void Sheet::Content::repeat_rows(int first, int last, int copies) {
    if (copies <= 0) return;
    const int height = last - first + 1;
    rows_[last];
    std::map<int, RowData> rows;
    // Rows below the block can be moved out, but those up to `last` are copied, because the loop
    // below still reads the block from rows_. The new numbers keep the old order, so the end is
    // the right hint.
    for (auto& [number, row] : rows_)
        rows.emplace_hint(rows.end(), number > last ? number + height * copies : number,
                          number > last ? std::move(row) : row);
    for (int copy = 1; copy <= copies; ++copy) {
        for (auto row = rows_.lower_bound(first); row != rows_.upper_bound(last); ++row) {
            rows[row->first + height * copy] = row->second;
        }
    }
    rows_ = std::move(rows);
    // The rows know nothing of merged ranges and page marks, which have to be moved in the DOM to
    // match.
    repeat_merged(first, last, copies);
    move_page_marks(last, height * copies);
}

// With rows 5 to 6 copied twice, A5:A6 also gives A7:A8 and A9:A10. A8:B8 lies below and becomes
// A12:B12, while A4:A7 reaches past the block and stretches to A4:A11.
void Sheet::Content::repeat_merged(int first, int last, int copies) {
    const int height = last - first + 1;
    QDomElement list = sheet_.documentElement().firstChildElement("mergeCells");
    // The count is optional and would no longer be true once ranges are added.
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

// A break's id is the row it follows, so a break right after the block moves below the last copy.
// One inside the block stays where it is and is not repeated.
void Sheet::Content::move_page_marks(int below, int by) {
    for (QDomElement& page_break : children_of(sheet_.documentElement().firstChildElement("rowBreaks"), "brk")) {
        if (const int row = page_break.attribute("id").toInt(); row >= below) page_break.setAttribute("id", row + by);
    }
    // The area reads 'Sheet'!$A$1:$N$15.
    const QString area = print_area_.text();
    const qsizetype row_begins = area.lastIndexOf('$') + 1;
    // Only the number after the last "$" changes: with `below` 12 and `by` 4, $A$1:$N$15 becomes
    // $A$1:$N$19. Without an area, or with one of whole columns, no number is read, and the 0 is
    // less than any row.
    if (const int last_row = area.mid(row_begins).toInt(); last_row >= below) {
        print_area_.firstChild().setNodeValue(area.left(row_begins) + QString::number(last_row + by));
    }
}

QByteArray Sheet::Content::xml() const {
    constexpr int no_indentation = -1;
    // The DOM holds the sheet's data as an empty element, <sheetData/>, which the rows fill.
    const QByteArray sheet = sheet_.toByteArray(no_indentation);
    // The first "/>" after the tag's name is its own end only because the element has no children.
    const qsizetype end = sheet.indexOf("/>", sheet.indexOf("<sheetData"));
    if (end < 0) throw Error("Аркуш не має клітинок.");

    Output data;
    data.reserve(static_cast<size_t>(sheet.size()) + rows_.size() * 1024);
    // The "/>" is left out here and skipped again below, so the element is opened, filled and
    // closed by hand.
    append(data, QByteArrayView(sheet).first(end));
    data += '>';
    // Both the map and the cells in a row are sorted, which gives the ascending order that the
    // format asks for.
    for (const auto& [number, row] : rows_) {
        data += "<row r=\"";
        append_number(data, number);
        data += '"';
        write_attributes(data, row.attributes);
        data += '>';
        for (const auto& [column, cell] : row.cells) {
            data += "<c r=\"";
            append_cell_name(data, Cell(number, column));
            data += '"';
            // A negative style means that the cell has none, and the attribute is left out.
            if (cell.style >= 0) {
                data += " s=\"";
                append_number(data, cell.style);
                data += '"';
            }
            if (!cell.type.isEmpty()) append_attribute(data, "t", cell.type);
            // These attributes were escaped when they were read; escaping them again would spoil
            // them.
            data += cell.others;
            if (cell.inner.empty()) {
                data += "/>";
            } else {
                data += '>';
                data += cell.inner;
                data += "</c>";
            }
        }
        data += "</row>";
    }
    data += "</sheetData>";
    append(data, QByteArrayView(sheet).sliced(end + 2));
    return QByteArray(data.data(), static_cast<qsizetype>(data.size()));
}

}  // namespace kriostor
