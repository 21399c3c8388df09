/*
 * Checks that tables written by a session can be read by two Python libraries, dbf and dbfread,
 * that tables made with dbf can be read and changed in place, and that damaged files end in an
 * error. The two sides meet in the DATA folder: a session commits, a script run there prints what
 * it finds, and the text is compared. Headers and damage are made by rewriting bytes of a file
 * behind the session's back, which the session has to notice.
 */
#include <QProcess>

#include "platform/store/dbf/fields.h"
#include "store_fixture.h"

namespace kriostor {
namespace {

class FileFormat : public StoreTest {
protected:
    /// What a script prints when run in DATA.
    QString python(const QString& script) {
        QProcess process;
        process.setWorkingDirectory(tree.host.host_path("DATA"));
        process.start("/usr/bin/python3", {"-X", "utf8", "-c", "import dbf, dbfread, datetime, decimal\n" + script});
        process.waitForFinished(120'000);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        // print ends its last line with a newline, which leaves an empty last section; stopping at
        // section -2 drops it.
        return QString::fromUtf8(process.readAllStandardOutput()).section('\n', 0, -2);
    }

    void patch_byte(const QString& path, int offset, int byte) {
        tree.host.write_file(path,
                             tree.host.read_file(path).replace(offset, 1, QByteArray(1, static_cast<char>(byte))));
    }

    // Decodes the columns of all records, deleted ones too, and throws the values away: the caller
    // cares only whether something throws.
    void read_all(const TableRef& table) {
        for (const Row& row : tables[table].rows_with_deleted()) {
            for (const Column& column : row.structure().columns()) row[column.name];
        }
    }
};

TEST(NumberFields, ANumberFitsWhereItsTextDoes) {
    // A sign takes a place; a number below 1 may drop its leading zero; the text is rounded to the field's decimals.
    const std::tuple<int, int, const char16_t*, bool> cases[] = {
        {5, 2, u"8.5", true},
        {5, 2, u"-9.99", true},
        {5, 2, u"99.99", true},
        {5, 2, u"99.995", false},
        {5, 2, u"-50", false},
        {5, 2, u"100", false},
        {3, 0, u"-99", true},
        {3, 0, u"997.6", true},
        {3, 0, u"-100", false},
        {3, 0, u"1000", false},
        {4, 3, u"0.123", true},
        {4, 3, u"-0.12", false},
        {20, 2, u"123456789012345.67", true},
        {18, 0, u"99999999999999999", true},
        {18, 0, u"-99999999999999999", true},
        {18, 0, u"-999999999999999999", false},
    };
    // With width 5 and scale 2, 99.995 is rounded to 100.00, which takes six places, while -9.99
    // takes just five. With width 4 and scale 3, 0.123 fits as .123, but -0.12 would need -.120.
    for (const auto& [width, scale, number, fits] : cases) {
        EXPECT_EQ(dbf::fits({.letter = 'N', .width = width, .scale = scale}, *Decimal::parse(number)), fits)
            << width << "," << scale << " " << QString::fromUtf16(number).toStdString();
    }
}

TEST_F(FileFormat, AnOutsideReaderReadsEveryTypeThatWeWrite) {
    commit(tables, [](Transaction& change) { change.set_column(LINE, {"big", FieldType::integer}); });
    commit(tables, [](Transaction& change) {
        change.append(LINE, {{LINE.code, "   1"},
                             {LINE.name, "Ґрунт Їжак"},
                             {LINE.count, -42},
                             {LINE.price, 1234.5_d},
                             {LINE.day, QDate(2024, 2, 29)},
                             {LINE.moment, QDateTime({2024, 3, 1}, {23, 59, 58})},
                             {LINE.done, true},
                             {LINE.note, "рядок\r\nще"},
                             {LINE.photo, QByteArray("\0\x1a\xff", 3)},
                             {"big", -70'000}});
        // Removing a row only marks its record, so the file holds three: dbfread passes over the
        // marked one and counts it as deleted, while the length given by dbf includes it.
        change.remove(change.append(LINE));
        change.append(LINE);
    });
    // A fixed day is expected in the header, so the date written there can't come from the system
    // clock.
    EXPECT_EQ(python("t = dbfread.DBF('LINE.DBF')\n"
                     "for r in t: print(*r.values(), sep='|')\n"
                     "print(t.encoding, len(t.deleted), t.date)\n"
                     "print(len(dbf.Table('LINE.DBF').open()))"),
              "   1|Ґрунт Їжак|-42|1234.5|2024-02-29|2024-03-01 23:59:58|True|рядок\r\nще|b'\\x00\\x1a\\xff'|-70000\n"
              "||0|0.0|None|None|False|None|None|0\n"
              "cp1251 1 2024-03-12\n3");
}

TEST_F(FileFormat, TablesOfEveryKindAndCodePageAreReadAndWrittenInPlace) {
    struct Kind {
        const char *type, *page, *note;
        int header, mark;
    };
    const Kind kinds[] = {{"db3", "cp866", "C(20)", 0x03, 38},
                          {"db3", "cp866", "M", 0x83, 101},
                          {"fp", "cp1251", "M", 0xF5, 0},
                          {"vfp", "cp1251", "M", 0x30, 201},
                          {"vfp", "cp866", "M", 0x31, 101}};
    for (const Kind& kind : kinds) {
        const QString name = QString("k%1").arg(kind.header);
        SCOPED_TRACE(name.toStdString());
        python(
            QString(
                "t = dbf.Table('%1', 'name C(9); price N(7,2); day D; done L; note %2', dbf_type='%3', codepage='%4')\n"
                "t.open(dbf.READ_WRITE)\n"
                "t.append(('Зоря', -1.5, datetime.date(1999, 12, 31), True, 'Буря'))\n"
                "t.append(('стерта', 0, None, False, ''))\n"
                "dbf.delete(t[1]); t.close()")
                .arg(name, kind.note, kind.type, kind.page));
        const QString path = "DATA\\" + name + ".dbf";
        // Byte 0 of a DBF header tells the kind of table and byte 29 its code page. The kind with
        // mark 0 names no page, and its text must still be read as cp1251.
        patch_byte(path, 0, kind.header);
        patch_byte(path, 29, kind.mark);

        const TableRef table(name);
        ASSERT_EQ(tables[table].size(), 1);
        const Row row = tables[table].find(ITEM.name, "Зоря");
        EXPECT_EQ(row[ITEM.price], -1.5_d);
        EXPECT_EQ(row[ITEM.day], QDate(1999, 12, 31));
        EXPECT_TRUE(row[ITEM.done]);
        EXPECT_EQ(row[ITEM.note], "Буря");

        commit(tables, [&](Transaction& change) { change.append(table, {{ITEM.name, "Нова"}, {ITEM.note, "Гроза"}}); });
        const QString reading =
            QString("for r in dbfread.DBF('%1.dbf', encoding='%2'): print(r['NAME'], r['NOTE'])").arg(name, kind.page);
        EXPECT_EQ(python(reading), "Зоря Буря\nНова Гроза");
        commit(tables, [&](Transaction& change) { change.pack(table); });
        EXPECT_EQ(python(reading), "Зоря Буря\nНова Гроза");
    }
}

TEST_F(FileFormat, ForeignColumnsSurviveOurWritesAndAForeignIndexGoes) {
    python(
        "t = dbf.Table('ors', 'name C(5) NULL; f F(8,3); b B; y Y; at T', dbf_type='vfp', codepage='cp1251')\n"
        "t.open(dbf.READ_WRITE)\n"
        "t.append((dbf.Null, 1.25, 0.1, decimal.Decimal('-3.5'), datetime.datetime(2020, 1, 2, 3, 4, 5))); t.close()");
    patch_byte("DATA\\ORS.DBF", 28, 1);
    tree.host.write_file("DATA\\ors.cdx", "index");
    const TableRef table("ORS");
    Row row = tables[table].first();
    // 1.25 + 0.1 - 3.5 = -2.15, so one exact sum checks three numeric types, and the binary 0.1
    // must arrive as the decimal 0.1.
    EXPECT_EQ(row["f"].number() + row["b"].number() + row["y"].number(), -2.15_d);
    EXPECT_EQ(row["at"], QDateTime({2020, 1, 2}, {3, 4, 5}));
    // Reading leaves the foreign index in place. The save below would put it out of step with the
    // records, so it removes the file and clears the flag in byte 28.
    EXPECT_TRUE(tree.host.exists("DATA\\ORS.CDX"));

    // The name was stored as null, so the save must also lift the null mark for the outside reader
    // at the end to see text.
    tables.save(row.set("name", "є"));
    EXPECT_FALSE(tree.host.exists("DATA\\ORS.CDX"));
    EXPECT_EQ(tree.host.read_file("DATA\\ORS.DBF")[28], 0);
    // Once more, after our commit.
    patch_byte("DATA\\ORS.DBF", 28, 1);
    tree.host.write_file("DATA\\ors.cdx", "index");
    tables.save(row.set("name", "ї"));
    EXPECT_FALSE(tree.host.exists("DATA\\ORS.CDX"));
    commit(tables, [&](Transaction& change) { change.set_column(table, ITEM.count); });
    EXPECT_EQ(
        python("r = dbf.Table('ors.dbf').open()[0]; print(r.f, r.b, float(r.y), r.at, r.name.strip(), r['count'])"),
        "1.25 0.1 -3.5 2020-01-02 03:04:05 ї 0");
}

TEST_F(FileFormat, TruncatedOrGarbledFilesGiveAnErrorThatNamesThem) {
    commit(tables, [](Transaction& change) {
        change.append(
            LINE, {{LINE.note, QString(56, 'n')}, {LINE.photo, QByteArray(56, 'p')}, {LINE.moment, QDate(2024, 1, 1)}});
    });
    for (const char* name : {"LINE.DBF", "LINE.FPT"}) {
        const QString path = QString("DATA\\") + name;
        const QByteArray sound = tree.host.read_file(path);
        const auto reading = [&](const QByteArray& bytes) {
            tree.host.write_file(path, bytes);
            // The bytes are written as soon as reading is called; the returned function does the
            // reading, so that a matcher can run it. Its transaction is a temporary that ends
            // without a commit, which leaves the file as it was written.
            return [&] {
                Transaction(tables).set_column(LINE, TextField("more", 1));
                read_all(LINE);
            };
        };
        // The last byte of a table is only its end mark.
        for (int size = 0; size < sound.size() - 1; ++size)
            ASSERT_THAT(reading(sound.left(size)), ThrowsErrorWith(name)) << size;

        // A changed byte may do no visible harm, so success is accepted. A failure must be an
        // Error that names either of the two files, since damage to one may come to light in the
        // other.
        for (int offset = 0; offset < sound.size(); ++offset) {
            // 'M' is the type letter of memo columns, so in a column's description it can turn a
            // plain field into a reference to the memo file.
            for (const char byte : {'\0', '\x7f', '\xff', 'M'}) {
                try {
                    reading(QByteArray(sound).replace(offset, 1, &byte, 1))();
                } catch (const Error& failure) {
                    ASSERT_THAT(failure.what(), testing::HasSubstr("LINE.")) << offset;
                }
            }
        }
        reading(sound)();
    }
    tree.host.remove_file("DATA\\LINE.FPT");
    // Without its memo file the table fails on opening, before any memo is asked for.
    EXPECT_THAT([&] { tables[LINE]; }, ThrowsErrorWith("LINE.FPT"));
}

}  // namespace
}  // namespace kriostor
