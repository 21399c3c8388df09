#include "platform/store/dbf/fields.h"
#include "store_fixture.h"

namespace kriostor {
namespace {

using Rows = StoreTest;

TEST_F(Rows, AStoredRowTakesWhatItsColumnsCanHold) {
    Row row = tables[ITEM].new_row({{ITEM.name, " Дуже довга назва"}, {ITEM.price, -2.345_d}, {ITEM.code, 12}});
    EXPECT_EQ(row[ITEM.name], " Дуже довга");
    EXPECT_EQ(row[ITEM.price], -2.35_d);
    EXPECT_EQ(row[ITEM.code], "  12");
    EXPECT_EQ(row.set(ITEM.count, 99'999)[ITEM.count], 99'999);

    const FieldValues refused = {{ITEM.count, 100'000}, {ITEM.count, -10'000},  {ITEM.price, 99'999.995_d},
                                 {ITEM.code, 12'345},   {ITEM.count, "багато"}, {ITEM.day, 5},
                                 {"absent", 1}};
    for (const auto& field : refused) {
        EXPECT_THAT([&] { row.set(field.first, field.second); }, ThrowsErrorWith("ITEM"))
            << field.second.to_text().toStdString();
    }
}

TEST_F(Rows, NoRowReadsAsEmpty) {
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
    EXPECT_EQ(row[WholeField("whole", 3)], 7);
    EXPECT_EQ(row[ITEM.price], -15);
}

TEST_F(Rows, EveryDayOfACenturysTurnIsReadBack) {
    const QDate first(1999, 1, 1);
    commit(tables, [&](Transaction& change) {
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
    EXPECT_LT(Code("   9"), Code("  10"));
}

TEST(NumberFields, EveryWritingOfANumberReadsAsItsValue) {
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

TEST_F(Rows, AWorkTableTakesAnyWidthAndSortsStably) {
    WorkTable work("W", {ITEM.code, ITEM.count, {"share", FieldType::number, 0, Column::any_scale}});
    work.append({{ITEM.code, "ґава довга"}, {ITEM.count, 1'000'000}, {"share", 0.12345_d}});
    work.append({{ITEM.code, "д"}, {ITEM.count, 2}});
    work.append_copy(item(tables, "b"));
    work.append({{ITEM.code, "г"}, {ITEM.count, 1'000'000}});
    work.add_column(ITEM.name);
    EXPECT_EQ(work.rows[0]["share"], 0.12345_d);
    EXPECT_EQ(work.rows[0][ITEM.name], "");

    work.sort({descending(ITEM.count)});
    EXPECT_EQ(summary(work), "ґава довга1000000 г1000000 д2 b2");
    work.sort({ITEM.code});
    EXPECT_EQ(summary(work), "b2 г1000000 ґава довга1000000 д2");
}

}  // namespace
}  // namespace kriostor
