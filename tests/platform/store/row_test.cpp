/*
 * Checks how values pass between C++ types and the bytes of a record: what a column accepts,
 * rounds, cuts or refuses, and how a field reads a column stored under another type. Rows are
 * mostly written through one session and read through the other, so that they come from the file
 * and not from the writer's memory. FieldReader is held to the plain row access, which serves as
 * the model for it.
 */
#include "platform/store/dbf/fields.h"
#include "platform/store/field_reader.h"
#include "store_fixture.h"

namespace kriostor {
namespace {

using Rows = StoreTest;

TEST_F(Rows, AStoredRowTakesWhatItsColumnsCanHold) {
    // Text that is too long is cut: twelve characters of the name end in a blank, which is then
    // dropped on reading. A number put into a text column is set to the right, so 12 becomes two
    // blanks and 12. -2.345 is rounded away from zero.
    Row row = tables[ITEM].new_row({{ITEM.name, " Дуже довга назва"}, {ITEM.price, -2.345_d}, {ITEM.code, 12}});
    EXPECT_EQ(row[ITEM.name], " Дуже довга");
    EXPECT_EQ(row[ITEM.price], -2.35_d);
    EXPECT_EQ(row[ITEM.code], "  12");
    EXPECT_EQ(row.set(ITEM.count, 99'999)[ITEM.count], 99'999);

    // Unlike text, a number is not cut to fit. The sign counts, so -10'000 needs six places of
    // five, and 99'999.995 is rounded to 100000.00, nine places of eight.
    const FieldValues refused = {{ITEM.count, 100'000}, {ITEM.count, -10'000},  {ITEM.price, 99'999.995_d},
                                 {ITEM.code, 12'345},   {ITEM.count, "багато"}, {ITEM.day, 5},
                                 {"absent", 1}};
    for (const auto& field : refused) {
        EXPECT_THAT([&] { row.set(field.first, field.second); }, ThrowsErrorWith("ITEM"))
            << field.second.to_text().toStdString();
    }
}

TEST_F(Rows, NoRowReadsAsEmpty) {
    // A search without a match gives a row that is false and has no columns, so even an unknown
    // name reads as empty where a real row would throw.
    const Row none = item(tables, "z");
    EXPECT_FALSE(none);
    EXPECT_EQ(none[ITEM.name], "");
    EXPECT_EQ(none[ITEM.price], 0);
    EXPECT_EQ(none.code(ITEM.code), Code());
    EXPECT_TRUE(none["anything"].is_empty());
}

TEST_F(Rows, FieldsReadColumnsOfAnotherType) {
    commit(tables, [](Transaction& change) {
        change.create(
            LINE,
            {WholeField("done", 1), TextField("count", 6), NumberField("whole", 6, 2), {"price", FieldType::integer}});
        change.append(LINE, {{"done", true}, {"count", "  42"}, {"whole", 7.9_d}, {"price", -15}});
    });
    const Row row = other[LINE].first();
    EXPECT_TRUE(row[ITEM.done]);
    EXPECT_EQ(row[ITEM.count], 42);
    // The stored 7.9 loses its fraction and is not rounded to 8.
    EXPECT_EQ(row[WholeField("whole", 3)], 7);
    EXPECT_EQ(row[ITEM.price], -15);
}

TEST_F(Rows, EveryDayOfACenturysTurnIsReadBack) {
    const QDate first(1999, 1, 1);
    commit(tables, [&](Transaction& change) {
        // The days run from 1 January 1999 to 10 March 2001 and take in 29 February 2000. LINE
        // starts empty, so the day with offset n gets record number n + 1.
        for (int day = 0; day < 800; ++day) change.append(LINE, {{LINE.day, first.addDays(day)}});
    });
    for (const Row& row : other[LINE]) ASSERT_EQ(row[LINE.day], first.addDays(row.recno() - 1));
}

TEST_F(Rows, ACodeIsTheSameFromARecordAndFromAText) {
    Row row = item(tables, "a").set(ITEM.code, " Я1");
    const Code unsaved = row.code(ITEM.code);
    tables.save(row);
    EXPECT_EQ(row.code(ITEM.code), unsaved);
    EXPECT_EQ(unsaved, Code(" Я1 "));
    EXPECT_EQ(unsaved.text(), " Я1");
    // Leading blanks count and sort before digits, so codes set to the right follow their numeric
    // order: the third place decides here, a blank against 1.
    EXPECT_LT(Code("   9"), Code("  10"));
}

TEST(NumberFields, EveryWritingOfANumberReadsAsItsValue) {
    // Reading stops at what can't continue the number, so "1 2" gives 1 and "1.2.3" gives 1.2. A
    // comma serves as a point. Nineteen nines exceed a signed 64-bit integer, and thirteen
    // decimals are rounded to twelve.
    const std::pair<const char*, Decimal> readings[] = {
        {"   12.50", 12.5_d},
        {"  -0.05", -0.05_d},
        {"      ", 0},
        {"-", 0},
        {"  .5", 0.5_d},
        {"7.", 7},
        {"12  ", 12},
        {"1 2", 1},
        {"1.2.3", 1.2_d},
        {" 1,5", 1.5_d},
        {"1.5E+03", 1500},
        {"999999999999999999", 999'999'999'999'999'999_d},
        {"9999999999999999999", 9'999'999'999'999'999'999_d},
        {"0.1234567890125", 0.123456789013_d},
    };
    for (const auto& [bytes, number] : readings) EXPECT_EQ(dbf::read_digits(bytes), number) << bytes;
}

TEST(DateFields, OnlyEightDigitsMakeADay) {
    EXPECT_EQ(dbf::read_date("20240229"), QDate(2024, 2, 29));
    EXPECT_EQ(dbf::read_date("19991231"), QDate(1999, 12, 31));
    // The colon and the slash are the ASCII neighbours of 9 and 0, so they catch a digit test that
    // is off by one. The last two texts are all digits but name no real day.
    for (const char* bytes : {"        ", "2024 229", "2024:229", "2024/229", "20241301", "20230229"}) {
        EXPECT_FALSE(dbf::read_date(bytes).isValid()) << bytes;
    }
}

TEST_F(Rows, ACodeOfAShortFieldReadsWithoutTheBlanksThatFillIt) {
    commit(tables, [](Transaction& change) {
        change.create(LINE, {TextField("code", 8), TextField("name", 12)});
        for (const char* code : {"12345678", "  1", "", "a b"}) change.append(LINE, {{"code", code}, {"name", code}});
    });
    for (const Row& row : other[LINE]) {
        EXPECT_EQ(row.code(ITEM.code), Code(row[ITEM.name])) << row[ITEM.name].toStdString();
        EXPECT_EQ(row.code(ITEM.code).text(), row[ITEM.name]);
    }
}

TEST_F(Rows, AFieldReaderReadsWhatTheRowReads) {
    // The code ends the record, so the eight bytes from its start reach past it; the count is stored as text. The
    // prices are then written as other programs may write them.
    const char* const texts[] = {"  12", "", "a b", "-7", "12345678", "1.5", " Я1"};
    const char* const prices[] = {"12.50", "-0.05", "",        "-",  ".5",  "7.",           "12  ",    "1 2",
                                  "1.2.3", " 1,5",  "1.5E+03", "12", "-.5", "123456789012", "-12.345", "12.5"};
    commit(tables, [&](Transaction& change) {
        change.create(LINE,
                      {NumberField("price", 12, 2), DateField("day"), TextField("count", 6), TextField("code", 8)});
        for (int line = 0; line < std::ssize(prices); ++line) {
            const char* text = texts[line % std::size(texts)];
            change.append(
                LINE,
                {{"day", line % 3 ? QDate(2026, 2, 27).addDays(line) : QDate()}, {"count", text}, {"code", text}});
        }
        // A neighbour that fills the bytes after a short code.
        change.append(ITEM,
                      {{ITEM.code, " d"}, {ITEM.name, "сусід"}, {ITEM.price, -4.5_d}, {ITEM.day, QDate(2026, 3, 2)}});
    });
    const auto reads_alike = [](const Table& table, const std::vector<Row>& rows) {
        // The readers are made once for one table and then used on all the rows, including rows of
        // other tables and changed ones.
        const FieldReader<Code> code(table, ITEM.code);
        const FieldReader<int> count(table, ITEM.count);
        const FieldReader<Decimal> price(table, ITEM.price);
        const FieldReader<QDate> day(table, ITEM.day);
        for (const Row& row : rows) {
            const std::string what = row.structure().table_name().toStdString() + row[ITEM.code].toStdString();
            EXPECT_EQ(code(row), row.code(ITEM.code)) << what;
            EXPECT_EQ(count(row), row[ITEM.count]) << what;
            EXPECT_EQ(price(row), row[ITEM.price]) << what;
            EXPECT_EQ(day(row), row[ITEM.day]) << what;
        }
    };
    const QString path = tables.path_of(LINE);
    QByteArray file = tree.host.read_file(path);
    // A DBF header keeps its own length at byte 8 and the length of a record at byte 10, both as
    // little-endian 16-bit numbers.
    const int header_size = qFromLittleEndian<quint16>(file.constData() + 8);
    const int record_size = qFromLittleEndian<quint16>(file.constData() + 10);
    for (int line = 0; line < std::ssize(prices); ++line) {
        // The 1 steps over the deletion mark, and the price is the first column. No text is longer
        // than 12, so the replacement keeps the file's length and the later records stay in place.
        file.replace(header_size + line * record_size + 1, 12, QByteArray(prices[line]).rightJustified(12));
    }
    tree.host.write_file(path, file);

    const Table lines = other[LINE];
    std::vector<Row> rows = lines.rows();
    // One known value shows that the patched file was read; the comparisons alone would also pass
    // on equally wrong results.
    EXPECT_EQ(rows[0][ITEM.price], 12.5_d);
    reads_alike(lines, rows);

    // Rows that the reader was not made for: changed since they were read, or of another table.
    rows.push_back(lines.first().set(ITEM.code, "x").set(ITEM.price, 3));
    rows.push_back(other[ITEM].first().set(ITEM.day, QDate(2026, 3, 1)));
    std::ranges::copy(other[ITEM], std::back_inserter(rows));
    reads_alike(lines, rows);
    reads_alike(other[ITEM], rows);

    EXPECT_THAT([&] { FieldReader<QDate>(lines, DateField("gone"))(lines.first()); }, ThrowsErrorWith("GONE"));
}

TEST_F(Rows, AWorkTableTakesAnyWidthAndSortsStably) {
    WorkTable work("W", {ITEM.code, ITEM.count, {"share", FieldType::number, 0, Column::any_scale}});
    work.append({{ITEM.code, "ґава довга"}, {ITEM.count, 1'000'000}, {"share", 0.12345_d}});
    work.append({{ITEM.code, "д"}, {ITEM.count, 2}});
    work.append_copy(item(tables, "b"));
    work.append({{ITEM.code, "г"}, {ITEM.count, 1'000'000}});
    work.add_column(ITEM.name);
    EXPECT_EQ(work.rows[0]["share"], 0.12345_d);
    EXPECT_EQ(work.rows[0][ITEM.name], "");

    // Rows with equal counts must keep the order in which they were appended.
    work.sort({descending(ITEM.count)});
    EXPECT_EQ(summary(work), "ґава довга1000000 г1000000 д2 b2");
    // Text sorts by the Ukrainian alphabet, with ґ between г and д. Neither Unicode nor cp1251 has
    // it there, so comparing character codes would fail.
    work.sort({ITEM.code});
    EXPECT_EQ(summary(work), "b2 г1000000 ґава довга1000000 д2");
}

}  // namespace
}  // namespace kriostor
