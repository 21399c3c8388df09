/*
 * Writes a table as an Excel 5 workbook: a chain of binary records, first those of the book, then
 * those of each sheet, wrapped in a compound file as the stream "Book". The cells refer to styles
 * by number and the book refers to its sheets by byte offset. So the sheets are built first, and
 * their sizes then give the offsets that go into the book's part.
 */
#include "platform/workbook/excel5.h"

#include "platform/text/code_page.h"
#include "platform/workbook/binary.h"

namespace kriostor {
namespace {

// One row of each sheet goes to the field names. 20,000 rows make two sheets, of 16,383 and 3,617.
constexpr size_t rows_a_sheet = 16'384 - 1;
constexpr int longest_text = 255;

enum class Record {
    end = 0x000A,
    font = 0x0031,
    book_window = 0x003D,
    code_page = 0x0042,
    column = 0x007D,
    sheet_place = 0x0085,
    style = 0x00E0,
    dimensions = 0x0200,
    number = 0x0203,
    label = 0x0204,
    sheet_window = 0x023E,
    named_style = 0x0293,
    begin = 0x0809,
};

/// The styles of cells follow the fifteen named ones that every workbook has.
enum Style { plain = 15, heading, money, date, moment };

// The length takes 16 bits, so the data of one record must stay below 65,536 bytes.
QByteArray record(Record kind, const QByteArray& data = {}) {
    return words<quint16>({static_cast<int>(kind), data.size()}) + data;
}

QByteArray begin_record(int what) {
    return record(Record::begin, words<quint16>({0x0500, what, 0x096C, 0x07C9}));
}

// One byte holds the length, so the text may have at most 255 characters. It counts characters,
// which equals bytes in a one-byte code page.
QByteArray short_text(const QString& text) {
    return words<quint8>({text.size()}) + encode(text);
}

// Fonts and styles are numbered by their order here. The five after the fifteen named ones must
// follow the enum Style: plain is 15, heading 16, money 17, date 18 and moment 19.
QByteArray styles() {
    constexpr int cyrillic = 204, automatic_colour = 0x7FFF, bold_font = 1;
    QByteArray records;
    for (const int weight : {400, 700, 400, 400}) {
        records += record(Record::font, words<quint16>({200, 0, automatic_colour, weight, 0}) +
                                            words<quint8>({0, 0, cyrillic, 0}) + short_text("Arial"));
    }
    const auto style = [](int font, int format, bool named) {
        return record(Record::style, words<quint16>({font, format, named ? 0xFFF5 : 0x0001, named ? 0x0020 : 0x0C20,
                                                     0x20C0, 0, 0, 0}));
    };
    // The formats 2, 14 and 22 are built in: two decimals, a date, a date with its time.
    return records + style(0, 0, true).repeated(plain) + style(0, 0, false) + style(bold_font, 0, false) +
           style(0, 2, false) + style(0, 14, false) + style(0, 22, false) +
           record(Record::named_style, words<quint16>({0x8000, 0xFF00}));
}

// The cut comes after encoding, so that the limit and the stated length both count bytes.
QByteArray label_cell(qint64 row, qint64 column, const QString& text, Style style) {
    const QByteArray bytes = encode(text).left(longest_text);
    return record(Record::label, words<quint16>({row, column, style, bytes.size()}) + bytes);
}

QByteArray number_cell(qint64 row, qint64 column, double number, Style style) {
    return record(Record::number,
                  words<quint16>({row, column, style}) + words<quint64>({std::bit_cast<qint64>(number)}));
}

QByteArray cell(qint64 row, qint64 column, const Value& value, int scale) {
    using Kind = Value::Kind;
    if (value.kind() == Kind::number)
        return number_cell(row, column, value.to_text().toDouble(), scale == 2 ? money : plain);
    // Numbers have been dealt with above, and a flag is written even if it counts as empty. Other
    // empty values, and bytes, give no record at all.
    if (value.kind() == Kind::bytes || (value.kind() != Kind::flag && value.is_empty())) return {};
    // Excel's count of days is right only from March 1900.
    if ((value.kind() == Kind::date || value.kind() == Kind::moment) && value.date() >= QDate(1900, 3, 1)) {
        // 1 March 1900 is day 61 and 1 January 2000 is day 36526. The time is a fraction of a day,
        // so 18:00 adds 0.75. Earlier dates are written as text.
        const auto days = static_cast<double>(QDate(1899, 12, 30).daysTo(value.date()));
        return value.kind() == Kind::date
                   ? number_cell(row, column, days, date)
                   : number_cell(row, column, days + value.moment().time().msecsSinceStartOfDay() / 86.4e6, moment);
    }
    return label_cell(row, column, value.to_text(), plain);
}

// The cells are built first because the column records, which precede them in the file, need the
// longest text of each column.
QByteArray sheet(const std::vector<Column>& columns, std::span<const Row> rows, bool is_first) {
    QByteArray cells;
    std::vector<qsizetype> widths;
    for (qint64 x = 0; x < std::ssize(columns); ++x) {
        cells += label_cell(0, x, columns[x].name.text(), heading);
        widths.push_back(columns[x].name.text().size());
    }
    for (qint64 y = 0; y < std::ssize(rows); ++y) {
        for (qint64 x = 0; x < std::ssize(columns); ++x) {
            const Value value = rows[y][columns[x].name];
            cells += cell(y + 1, x, value, columns[x].scale);
            widths[x] = std::max(widths[x], value.to_text().size());
        }
    }
    QByteArray records = begin_record(0x0010);
    for (qint64 x = 0; x < std::ssize(columns); ++x) {
        // Widths are in 1/256 of a character. A longest text of 10 gives (10 + 4) * 256 = 3584,
        // and no column gets wider than 60 characters.
        const qint64 width = std::min<qint64>(widths[x] + 4, 60) * 256;
        records += record(Record::column, words<quint16>({x, x, width, plain, 0, 0}));
    }
    records += record(Record::dimensions, words<quint16>({0, std::ssize(rows) + 1, 0, std::ssize(columns), 0}));
    return records + cells + record(Record::sheet_window, words<quint16>({is_first ? 0x06B6 : 0x00B6, 0, 0, 0, 0})) +
           record(Record::end);
}

// The offset has a fixed size, so a record made with offset 0 is as long as the final one.
// excel5_file counts on this.
QByteArray sheet_place(qsizetype index, qint64 offset) {
    return record(Record::sheet_place,
                  words<quint32>({offset}) + words<quint16>({0}) + short_text(QString("Аркуш%1").arg(index + 1)));
}

}  // namespace

QByteArray excel5_file(const Structure& structure, const std::vector<Row>& rows) {
    std::vector<Column> columns = structure.columns();
    std::erase_if(columns, [](const Column& column) { return column.type == FieldType::picture; });
    QByteArrayList sheets;
    // The test for 0 gives an empty table one sheet with just the field names.
    for (size_t first = 0; first == 0 || first < rows.size(); first += rows_a_sheet) {
        sheets << sheet(columns, std::span(rows).subspan(first, std::min(rows_a_sheet, rows.size() - first)),
                        first == 0);
    }

    QByteArray book = begin_record(0x0005) + record(Record::code_page, words<quint16>({1251})) +
                      record(Record::book_window, words<quint16>({0, 0, 16000, 9000, 0x38, 0, 0, 1, 600})) + styles();
    // Offsets count from the start of the stream. The first sheet begins after the book's records,
    // one place record for each sheet, and the end record.
    qint64 offset = book.size() + record(Record::end).size();
    for (qsizetype i = 0; i < sheets.size(); ++i) offset += sheet_place(i, 0).size();
    // The step adds the size of the sheet just placed. Sheets of 500 and 300 bytes, the first at
    // 2000, get the offsets 2000 and 2500.
    for (qsizetype i = 0; i < sheets.size(); offset += sheets[i++].size()) book += sheet_place(i, offset);
    return compound_file("Book", book + record(Record::end) + sheets.join());
}

}  // namespace kriostor
