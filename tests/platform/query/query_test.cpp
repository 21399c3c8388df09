#include "platform/query/query.h"

#include "platform/query/sql_value.h"
#include "platform/query/stored_cell.h"
#include "platform/store/key_index.h"
#include "platform/store/row_access.h"
#include "platform/store/snapshot.h"
#include "platform/store/transaction.h"
#include "support/printers.h"
#include "support/temp_tree.h"

namespace kriostor {
namespace {

struct SaleFields {
    TextField pkt{"pkt", 4};
    DateField dat{"dat"};
    WholeField doz{"doz", 7};
    NumberField cena{"cena", 14, 3};
    FlagField paid{"paid"};
};
constexpr Declared<SaleFields> SALE{"SALE"};

struct FarmFields {
    TextField pkt{"pkt", 4};
    TextField name{"name", 30};
};
constexpr Declared<FarmFields> FARM{"FARM"};

struct LongFields {
    TextField key{"key", 8};
    WholeField v{"v", 7};
    TextField note{"note", 40};  ///< that the records cost more than a copy of the fields read
    DateField dat{"dat"};
};
constexpr Declared<LongFields> LONG{"LONG"};

struct KeyFields {
    TextField code{"code", 8};
};
constexpr Declared<KeyFields> KEYS{"KEYS"};

const QDate march(2024, 3, 5);

struct Queries : testing::Test, TempTree {
    Queries() {
        host.make_folder("DATA");
        Transaction change(tables);
        change.create(SALE);
        change.create(FARM);
        int code = 0;
        for (const char* name : {"Іскра", "зоря", "Єдність", "ЗОРЯ", "Ґрунт", "Агро"}) {
            change.append(FARM, {{"pkt", QString("   %1").arg(++code)}, {"name", name}});
        }
        change.append(SALE, {{"pkt", "   1"}, {"dat", march}, {"doz", 3}, {"cena", 0.1_d}, {"paid", true}});
        change.remove(change.append(SALE, {{"pkt", "   1"}, {"doz", 1000}}));
        change.append(SALE, {{"pkt", "   1"}, {"dat", march.addMonths(1)}, {"doz", 7}, {"cena", 1.005_d}});
        change.append(SALE, {{"pkt", "   2"}, {"doz", 1}, {"cena", 98'765'432.1_d}});
        change.commit();
    }

    static QString text_of(const WorkTable& table) {
        QStringList rows;
        for (const Row& row : table) {
            QStringList cells;
            for (const Column& column : table.structure().columns()) cells << row[column.name].to_text();
            rows << cells.join(',');
        }
        return rows.join("; ");
    }

    void expect_answers(std::initializer_list<std::pair<const char*, const char*>> answers) {
        for (const auto& [sql, answer] : answers) EXPECT_EQ(text_of(Query(tables, sql).run()), answer) << sql;
    }

    QString types_of(const QString& sql) {
        const WorkTable result = Query(tables, sql).run();
        QString types;
        for (const Column& column : result.structure().columns()) types += static_cast<char>(column.type);
        return types;
    }

    Tables tables{host};
};

TEST_F(Queries, JoinsAndLooksUpLiveRows) {
    expect_answers({
        {"SELECT name, sum(doz), count(*) FROM sale s JOIN FARM f ON f.pkt = s.pkt GROUP BY f.pkt",
         "Іскра,10,2; зоря,1,1"},
        {"SELECT name, doz FROM FARM LEFT JOIN SALE USING (pkt) WHERE name LIKE 'Агр%'", "Агро,0"},
        {"SELECT doz, name FROM FARM JOIN SALE USING (pkt) ORDER BY doz", "1,зоря; 3,Іскра; 7,Іскра"},
        {"SELECT recno, doz FROM SALE", "1,3; 3,7; 4,1"},
        {"SELECT doz FROM SALE WHERE recno IN (2, 3, 99)", "7"},
        {"SELECT doz FROM SALE WHERE pkt = '   1' AND paid = 0", "7"},
        {"SELECT doz FROM SALE WHERE cena = 1.005 OR dat = ''", "7; 1"},
        {"SELECT doz FROM SALE WHERE doz = '7'", "7"},
        {"SELECT doz FROM SALE WHERE pkt = '1'", ""},
        {"SELECT s.* FROM SALE s WHERE dat = '2024-03-05' -- it's a comment", "   1,05/03/2024,3,0.1,так"},
    });
}

TEST_F(Queries, ComparisonsHoldAsSQLiteMakesThem) {
    expect_answers({
        {"SELECT doz FROM SALE WHERE dat >= '2024-04-01'", "7"},
        {"SELECT doz FROM SALE WHERE dat > '' AND dat < '2024-04-05'", "3"},
        {"SELECT doz FROM SALE WHERE dat = '2024-03-05 '", "3"},
        {"SELECT doz FROM SALE WHERE dat >= NULL", ""},
        {"SELECT doz FROM SALE WHERE cena > 1 AND cena <= 98765432.1", "7; 1"},
        {"SELECT doz FROM SALE WHERE doz >= '3' AND paid < 1", "7"},
        {"SELECT doz FROM SALE WHERE pkt = 1", ""},
        {"SELECT doz FROM SALE WHERE pkt > '   1'", "1"},
        {"SELECT doz FROM SALE WHERE pkt = '   1  '", "3; 7"},
        {"SELECT doz FROM SALE WHERE pkt = '   1' AND pkt = '   2'", ""},
        {"SELECT doz FROM SALE WHERE pkt IN ('   2', '   1') ORDER BY doz", "1; 3; 7"},
        {"SELECT doz FROM SALE WHERE pkt = '   1' COLLATE nocase AND recno >= 3", "7"},
        {"SELECT doz FROM SALE s JOIN FARM f USING (pkt) WHERE f.name >= 'з' AND s.dat >= '2024-01-01'", "3; 7"},
    });
}

TEST_F(Queries, LookUpsFollowLaterChanges) {
    const QString sql = "SELECT sum(doz) FROM FARM JOIN SALE USING (pkt) WHERE name = 'Іскра'";
    EXPECT_EQ(Query(tables, sql).value(), 10);
    Transaction change(tables);
    change.append(SALE, {{"pkt", "   1"}, {"doz", 5}});
    change.append(SALE, {{"pkt", "   3"}, {"doz", 100}});
    change.commit();
    EXPECT_EQ(Query(tables, sql).value(), 15);
}

/// A long table's index and copy are made in parts, each on a thread of its own, and a short one's in one: each key
/// must find its rows alone, also beside another key of the same hash, as the table is stored and as an open
/// transaction and another PC change it, in either code page.
TEST_F(Queries, LookUpsFindTheRowsOfTheirKeyInTablesOfAnyLength) {
    const QString same_hash[] = {"k5333", "k27066"};
    ASSERT_EQ(KeyIndex::hash_of({same_hash[0].toStdString()}), KeyIndex::hash_of({same_hash[1].toStdString()}));
    constexpr int keys = 500;
    // Some of eight Cyrillic letters, which SQLite is given in more bytes than a copied field holds in itself.
    const auto code = [&](int key) {
        if (key < 2) return same_hash[key];
        if (key % 5 == 4) {
            QString letters = "жжжжж";
            for (const QChar digit : QString("%1").arg(key, 3, 10, QChar('0')))
                letters += QString("абвгдеєжзи")[digit.digitValue()];
            return letters;
        }
        return QString(key % 2 ? "ж%1" : "c%1").arg(key);
    };
    const QString sql =
        "SELECT k.code, count(*) AS n, sum(l.v) AS total FROM KEYS k JOIN LONG l ON l.key = k.code GROUP BY k.code";
    for (const int count : {0, 1, 40, 150'000}) {
        SCOPED_TRACE(count);
        // Record i has key i % keys and the value i; each thirteenth is deleted.
        std::vector<std::pair<int, int>> rows;  // key and value, or key -1 when deleted
        Transaction change(tables);
        change.create(KEYS);
        change.create(LONG);
        for (int key = 0; key < keys; ++key) change.append(KEYS, {{"code", code(key)}});
        int next = 0;
        change.append_all(LONG, {LONG.key, LONG.v}, [&](std::vector<Value>& values) {
            if (next == count) return false;
            values = {code(next % keys), next};
            rows.emplace_back(next % keys, next);
            ++next;
            return true;
        });
        const Table stored = change[LONG];
        for (int recno = 13; recno <= count; recno += 13) {
            change.remove(stored.at(recno));
            rows[recno - 1].first = -1;
        }
        change.commit();
        const auto expected = [&] {
            std::map<QString, std::pair<int, qint64>> sums;
            for (const auto& [key, value] : rows) {
                if (key < 0) continue;
                ++sums[code(key)].first;
                sums[code(key)].second += value;
            }
            QStringList lines;
            for (const auto& [key, sum] : sums) lines << QString("%1,%2,%3").arg(key).arg(sum.first).arg(sum.second);
            return lines;
        };
        const auto answer = [&](Tables& from) {
            QStringList lines;
            for (const Row& row : Query(from, sql).run()) {
                lines << QString("%1,%2,%3").arg(row["code"].text(), row["n"].to_text(), row["total"].to_text());
            }
            lines.sort();
            return lines;
        };
        const auto sorted = [](QStringList lines) {
            lines.sort();
            return lines;
        };
        EXPECT_EQ(answer(tables), sorted(expected()));
        // A key written with trailing blanks is the same key, of ASCII letters or Cyrillic ones.
        for (const int key : {2, 4, 9}) {
            const QString sql = QString("SELECT count(*) FROM LONG WHERE key = '%1  '").arg(code(key));
            EXPECT_EQ(Query(tables, sql).value(),
                      static_cast<int>(std::ranges::count(rows, key, &std::pair<int, int>::first)))
                << key;
        }

        Transaction open(tables);
        if (count > 1) {
            rows[1].first = -1;
            open.remove(open[LONG].at(2));
            EXPECT_EQ(answer(tables), sorted(expected()));
        }
        if (count > 0) {
            rows[0] = {1, 0};
            open.update(open[LONG].at(1), {{"key", code(1)}});
        }
        for (const int key : {0, 1, 3}) {
            rows.emplace_back(key, 1'000'000 + key);
            open.append(LONG, {{"key", code(key)}, {"v", 1'000'000 + key}});
        }
        EXPECT_EQ(answer(tables), sorted(expected()));
        open.recode(LONG, CodePage::cp866);
        EXPECT_EQ(answer(tables), sorted(expected()));
        open.commit();

        const Host pc2 = other_pc();
        {
            Tables theirs(pc2);
            Transaction change(theirs);
            rows.emplace_back(0, 2'000'000);
            change.append(LONG, {{"key", code(0)}, {"v", 2'000'000}});
            if (count > 40) {
                rows[40] = {-1, 0};
                change.remove(change[LONG].at(41));
            }
            change.commit();
        }
        EXPECT_EQ(answer(tables), sorted(expected()));
    }
}

/// The threads that index and copy a long table each take a run of its records: a key whose records lie on both
/// sides of a border, a key of the last record alone, and records deleted at the borders, at lengths just over and
/// under the records that a thread takes.
TEST_F(Queries, LookUpsFindTheRowsOfTheirKeyAcrossTheThreadsParts) {
    // The first look-up finds enough rows that the others read the copy.
    const QString looked_up[] = {"one", "two", "last", "u98305", "u98306", "u131072", "u131073", "none"};
    const QString sql = "SELECT k.code, count(*) AS n, sum(l.v) AS total, min(l.recno) AS first, max(l.recno) AS past "
                        "FROM KEYS k JOIN LONG l ON l.key = k.code GROUP BY k.code";
    for (const int count : {65'535, 65'537, 131'073}) {
        SCOPED_TRACE(count);
        // A quarter is one key, the next half another, then each record has a key of its own, and the last another.
        const auto key_of = [&](int recno) {
            return recno == count           ? QString("last")
                   : recno <= count / 4     ? QString("one")
                   : recno <= count / 4 * 3 ? QString("two")
                                            : QString("u%1").arg(recno);
        };
        const std::set<int> deleted{1, 32'768, 65'536, 65'537, 98'305, 131'072};
        Transaction change(tables);
        change.create(KEYS);
        change.create(LONG);
        for (const QString& code : looked_up) change.append(KEYS, {{"code", code}});
        int recno = 0;
        change.append_all(LONG, {LONG.key, LONG.v}, [&](std::vector<Value>& values) {
            if (recno == count) return false;
            ++recno;
            values = {key_of(recno), recno};
            return true;
        });
        const Table stored = change[LONG];
        for (const int dead : deleted) {
            if (dead <= count) change.remove(stored.at(dead));
        }
        change.commit();

        std::map<QString, std::tuple<int, qint64, int, int>> sums;
        for (int at = 1; at <= count; ++at) {
            if (deleted.contains(at) || std::ranges::find(looked_up, key_of(at)) == std::end(looked_up)) continue;
            auto& [n, total, first, past] = sums[key_of(at)];
            if (n++ == 0) first = at;
            total += at;
            past = at;
        }
        QStringList expected, answer;
        for (const auto& [code, sum] : sums) {
            const auto& [n, total, first, past] = sum;
            expected << QString("%1,%2,%3,%4,%5").arg(code).arg(n).arg(total).arg(first).arg(past);
        }
        for (const Row& row : Query(tables, sql).run()) {
            answer << QString("%1,%2,%3,%4,%5")
                          .arg(row["code"].text(), row["n"].to_text(), row["total"].to_text(), row["first"].to_text(),
                               row["past"].to_text());
        }
        answer.sort();
        expected.sort();
        EXPECT_EQ(answer, expected);
    }
}

/// A look-up that runs for each row of a long table read whole copies the table it looks into at once, before any
/// look-up has found a row: where the table outside gives every key, one, or none.
TEST_F(Queries, ACopyMadeAtOnceGivesTheRowsOfTheKeysLookedUp) {
    constexpr int count = 70'000, keys = 600, keys_with_rows = 7;
    Transaction change(tables);
    change.create(KEYS);
    change.create(LONG);
    for (int key = 0; key < keys; ++key) change.append(KEYS, {{"code", QString("k%1").arg(key)}});
    int recno = 0;
    change.append_all(LONG, {LONG.key, LONG.v}, [&](std::vector<Value>& values) {
        if (recno == count) return false;
        ++recno;
        values = {QString("k%1").arg(recno % keys_with_rows), recno};
        return true;
    });
    const Table stored = change[LONG];
    for (int dead = 11; dead <= count; dead += 11) change.remove(stored.at(dead));
    change.commit();

    const QString sql = "SELECT k.code, count(*) AS n, sum(l.v) AS total FROM KEYS k JOIN LONG l ON l.key = k.code "
                        "WHERE k.code >= :first GROUP BY k.code";
    for (const QString first : {"k0", "k6", "z"}) {
        SCOPED_TRACE(first.toStdString());
        std::map<QString, std::pair<int, qint64>> sums;
        for (int at = 1; at <= count; ++at) {
            const QString key = QString("k%1").arg(at % keys_with_rows);
            if (at % 11 == 0 || key < first) continue;
            ++sums[key].first;
            sums[key].second += at;
        }
        QStringList expected, answer;
        for (const auto& [key, sum] : sums) expected << QString("%1,%2,%3").arg(key).arg(sum.first).arg(sum.second);
        // As just opened, with no copy kept from the statement before.
        Tables opened(host);
        for (const Row& row : Query(opened, sql).bind("first", first).run()) {
            answer << QString("%1,%2,%3").arg(row["code"].text(), row["n"].to_text(), row["total"].to_text());
        }
        EXPECT_EQ(answer, expected);
    }
}

/// A look-up into a long table's copy gives each field as the record holds it: texts of every length that a field
/// holds in itself and just past it, in one byte a letter and in two, blanks, numbers at the edges of their widths
/// and days, each in fields that recur from row to row and in fields that do not.
TEST_F(Queries, ACopyGivesEveryFieldAsItsRecordHoldsIt) {
    struct WideFields {
        TextField key{"key", 8};
        TextField t{"t", 16};
        WholeField v{"v", 7};
        NumberField cena{"cena", 14, 3};
        DateField dat{"dat"};
        TextField note{"note", 120};  ///< that the records cost more than a copy of the fields read
    };
    constexpr Declared<WideFields> WIDE{"WIDE"};
    const QString ascii = "abcdefghijklmnop", cyrillic = "жабвгдеє";
    QStringList texts;
    for (int size = 0; size <= 16; ++size) texts << ascii.left(size);
    // Two bytes a letter: up to sixteen, and 13, 14 and 15 with one byte letters beside them.
    for (int size = 1; size <= 8; ++size) texts << cyrillic.left(size);
    texts << "ж" + ascii.left(11) << "ж" + ascii.left(12) << "жж" + ascii.left(11) << "ж" + ascii.left(13) << "  ab"
          << "a  b"
          << "abc   ";
    const qint64 wholes[] = {0, 1, -1, 9'999'999, -999'999, 1'234'567};
    const char* amounts[] = {"0", "0.001", "-0.5", "9999999999.999", "-999999999.999", "12.345"};
    // Past two threads' parts, whose longer texts each lie apart.
    constexpr int count = 140'000;
    // Row i has the text, number and amount i % 47, % 6 and % 5, recurring, or else after the first half some of its
    // own; every seventh row is left blank but for its key.
    const auto text_of = [&](int i) {
        return i >= count / 2 && i % 3 == 0 ? QString("u%1").arg(i) : texts[i % 47 % texts.size()];
    };
    const auto whole_of = [&](int i) { return i >= count / 2 && i % 3 == 1 ? qint64{i} : wholes[i % 6]; };
    const auto amount_of = [&](int i) {
        return i >= count / 2 && i % 3 == 2 ? QString("%1.%2").arg(i).arg(i % 1000, 3, 10, QChar('0'))
                                            : QString(amounts[i % 5]);
    };
    const QDate first(2026, 12, 31);
    Transaction change(tables);
    change.create(KEYS);
    change.create(WIDE);
    for (const char* code : {"a", "b", "c"}) change.append(KEYS, {{"code", code}});
    int next = 0;
    change.append_all(WIDE, {WIDE.key, WIDE.t, WIDE.v, WIDE.cena, WIDE.dat}, [&](std::vector<Value>& values) {
        if (next == count) return false;
        const QString key(QChar('a' + next % 3));
        if (next % 7 == 6) {
            values = {key, Value(), Value(), Value(), Value()};
        } else {
            values = {key, text_of(next), whole_of(next), Decimal::parse(amount_of(next)).value(),
                      first.addDays(next % 400)};
        }
        ++next;
        return true;
    });
    change.commit();

    QStringList expected;
    for (int i = 0; i < count; ++i) {
        QString text = text_of(i);
        while (text.endsWith(' ')) text.chop(1);
        const bool blank = i % 7 == 6;
        QString amount = blank ? "0" : amount_of(i);
        // SQLite is given an amount without a fraction as a whole number.
        if (amount.contains('.')) {
            while (amount.endsWith('0')) amount.chop(1);
            if (amount.endsWith('.')) amount.chop(1);
        }
        expected << QString("%1|%2|%3|%4|%5|%6")
                        .arg(i + 1)
                        .arg(blank ? "" : text)
                        .arg(blank ? 0 : whole_of(i))
                        .arg(amount)
                        .arg(blank ? "" : first.addDays(i % 400).toString("dd/MM/yyyy"))
                        .arg(blank ? 0 : text.toUtf8().size());
    }
    const QString sql = "SELECT l.recno AS r, l.t AS t, l.v AS v, l.cena AS cena, l.dat AS dat, length(CAST(l.t AS "
                        "BLOB)) AS n FROM KEYS k JOIN WIDE l ON l.key = k.code ORDER BY l.recno";
    // The first look-up reads the records, and makes the copy that the others read.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        QStringList answer;
        for (const Row& row : Query(tables, sql).run()) {
            answer << QString("%1|%2|%3|%4|%5|%6")
                          .arg(row["r"].to_text(), row["t"].text(), row["v"].to_text(), row["cena"].to_text(),
                               row["dat"].to_text(), row["n"].to_text());
        }
        ASSERT_EQ(answer.size(), expected.size());
        for (int at = 0; at < count; ++at) ASSERT_EQ(answer[at], expected[at]) << at;
    }
}

/// A look-up into a long table's copy compares a day by its ten characters: in each way, at a day that rows have,
/// and beside rows without a day, which come before any day.
TEST_F(Queries, LookUpsIntoACopyCompareDaysAsTheyOrder) {
    const QDate first(2026, 1, 30), middle = first.addDays(2);
    // Record i has key "a" or "b" by turns, and the day i % 5 days after the first, or none where i % 5 is 4.
    constexpr int count = 2'000;
    const auto day_of = [&](int i) { return i % 5 == 4 ? QDate() : first.addDays(i % 5); };
    Transaction change(tables);
    change.create(KEYS);
    change.create(LONG);
    for (const char* code : {"a", "b"}) change.append(KEYS, {{"code", code}});
    int next = 0;
    change.append_all(LONG, {LONG.key, LONG.dat, LONG.v}, [&](std::vector<Value>& values) {
        if (next == count) return false;
        values = {next % 2 ? "b" : "a", day_of(next), next};
        ++next;
        return true;
    });
    change.commit();
    using Holds = bool (*)(int order);
    const std::pair<const char*, Holds> comparisons[] = {
        {"=", [](int order) { return order == 0; }},  {">", [](int order) { return order > 0; }},
        {">=", [](int order) { return order >= 0; }}, {"<", [](int order) { return order < 0; }},
        {"<=", [](int order) { return order <= 0; }},
    };
    for (const auto& [operation, holds] : comparisons) {
        SCOPED_TRACE(operation);
        QStringList expected;
        for (const int key : {0, 1}) {
            int n = 0;
            qint64 total = 0;
            for (int i = key; i < count; i += 2) {
                const QDate day = day_of(i);
                if (!holds(!day.isValid() || day < middle ? -1 : day > middle ? 1 : 0)) continue;
                ++n;
                total += i;
            }
            expected << QString("%1,%2,%3").arg(key ? "b" : "a").arg(n).arg(total);
        }
        const QString sql = QString("SELECT k.code, count(*) AS n, sum(l.v) AS total FROM KEYS k JOIN LONG l "
                                    "ON l.key = k.code AND l.dat %1 '2026-02-01' GROUP BY k.code ORDER BY k.code")
                                .arg(operation);
        // The first look-up reads the records, and makes the copy that the others read.
        for (int run = 0; run < 2; ++run) {
            QStringList answer;
            for (const Row& row : Query(tables, sql).run())
                answer << QString("%1,%2,%3").arg(row["code"].text(), row["n"].to_text(), row["total"].to_text());
            EXPECT_EQ(answer, expected);
        }
    }
}

/// A table read whole inside a join would be read again for each row outside it.
TEST_F(Queries, OnlyTheOutermostTableIsReadWhole) {
    Transaction change(tables);
    for (int sale = 0; sale < 100; ++sale) change.append(SALE, {{"pkt", "   3"}, {"dat", march.addDays(sale)}});
    change.commit();
    for (const char* sql : {
             "SELECT s.doz FROM SALE s JOIN FARM f USING (pkt) ORDER BY s.dat",
             "SELECT s.doz FROM SALE s JOIN FARM f USING (pkt) WHERE s.dat >= '2024-01-01' ORDER BY s.dat",
             "SELECT f.name, s.doz FROM FARM f JOIN SALE s USING (pkt) WHERE s.dat >= :a AND s.dat < :b ORDER BY s.dat",
             "SELECT name, sum(doz) FROM FARM f JOIN SALE s USING (pkt) GROUP BY f.pkt ORDER BY name",
             "SELECT a.name FROM FARM a JOIN FARM b ON b.pkt = a.pkt JOIN SALE s ON s.pkt = b.pkt ORDER BY b.name",
             "SELECT s.doz FROM SALE s JOIN SALE t ON t.dat = s.dat WHERE t.doz > 1 ORDER BY t.cena DESC",
         }) {
        const WorkTable plan =
            Query(tables, QString("EXPLAIN QUERY PLAN ") + sql).bind("a", march).bind("b", march.addYears(1)).run();
        QStringList loops;
        for (const Row& step : plan) {
            if (step["detail"].text().contains("VIRTUAL TABLE")) loops << step["detail"].text();
        }
        ASSERT_GE(loops.size(), 2) << sql;
        for (const QString& loop : loops.mid(1))
            EXPECT_TRUE(loop.contains(":by ")) << sql << '\n' << loop.toStdString();
    }
}

/// A look-up that runs for each row of a table read whole copies the table it looks into at once, unless SQLite
/// itself lets only a few of those rows through to it: then it reads the few records it finds.
TEST_F(Queries, ALookUpCopiesItsTableAtOnceOnlyForTheRowsThatReachIt) {
    constexpr int codes = 2'000, count = 20'000;
    Transaction change(tables);
    change.create(KEYS);
    change.create(LONG);
    for (int code = 0; code < codes; ++code) change.append(KEYS, {{"code", QString("c%1").arg(code)}});
    int next = 0;
    change.append_all(LONG, {LONG.key, LONG.v}, [&](std::vector<Value>& values) {
        if (next == count) return false;
        values = {QString("c%1").arg(next % codes), next};
        ++next;
        return true;
    });
    change.commit();
    const auto is_copied = [&] {
        return RowAccess::snapshot(tables[LONG]).derived([](const Snapshot::Derived&) { return true; }) != nullptr;
    };
    // Code c1234 is in the records 1234, 3234, ... 19234.
    expect_answers({{"SELECT count(*), sum(l.v) FROM KEYS k JOIN LONG l ON l.key = k.code "
                     "WHERE substr(k.code, 1, 5) = 'c1234'",
                     "10,102340"}});
    EXPECT_FALSE(is_copied());
    // The first row of KEYS reaches the look-up, and SQLite would let all of them through.
    expect_answers({{"SELECT l.v FROM KEYS k JOIN LONG l ON l.key = k.code LIMIT 1", "0"}});
    EXPECT_TRUE(is_copied());
}

TEST_F(Queries, StoredFieldsReadAsTheirValues) {
    Transaction change(tables);
    change.append(SALE, {{"pkt", " Щ"}, {"dat", QDate(2024, 2, 29)}, {"doz", -12}, {"cena", -12.5_d}});
    change.append(SALE, {{"pkt", "1 "}, {"dat", QDate(2024, 12, 31)}, {"doz", 0}, {"cena", -0.001_d}});
    change.append(SALE, {{"pkt", ""}, {"dat", QDate(2024, 1, 1)}, {"doz", 1'234'567}, {"cena", 3}});
    change.commit();
    expect_answers({
        {"SELECT pkt, dat, doz, cena, typeof(doz), typeof(cena) FROM SALE WHERE recno > 4",
         " Щ,29/02/2024,-12,-12.5,integer,real; 1,31/12/2024,0,-0.001,integer,real; ,01/01/2024,1234567,3,integer,integer"},
        {"SELECT count(*) FROM SALE WHERE dat BETWEEN '2024-02-29' AND '2024-12-31' AND pkt IN (' Щ', '1')", "2"},
    });
}

TEST_F(Queries, MoneyIsExact) {
    expect_answers({
        {"SELECT doz * cena, round(doz * cena, 2) FROM SALE", "0.3,0.3; 7.035,7.04; 98765432.1,98765432.1"},
        {"SELECT sum(doz * cena) - 98765439, sum(doz) FILTER (WHERE paid) * 2 FROM SALE", "0.435,6"},
        {"SELECT doz FROM SALE WHERE cena + 0.2 - 0.3 = 0", "3"},
        {"SELECT sum(doz) OVER (ORDER BY recno ROWS 1 PRECEDING) - 1 FROM SALE", "2; 9; 7"},
        {"SELECT 7 / 2, 7 / 0, round(-2.675, 2), 2 - 3 - 4, 1 + 2 * -(3 - 1), 7 % 4 * 2", "3.5,0,-2.68,-5,-3,6"},
        {"SELECT CASE WHEN 1 + 1 = 2 THEN -0.1 ELSE 0 END * 3, val(' 12а') + 1, 'a-b' || '*'", "-0.3,13,a-b*"},
        {"SELECT sum(doz) FROM SALE WHERE doz BETWEEN 50 - 1 AND 50 + 1", "0"},
        // each amount small enough, and their sum in millionths past 64 bits
        {"SELECT sum(doz * 1000000000000), sum(doz * 1000000000000 + 0.5) FROM SALE",
         "11000000000000,11000000000001.5"},
    });
}

/// A fraction that SQLite hands back is the double nearest to a decimal of at most fifteen digits, and gives that
/// decimal back; one that is not gives its first fifteen digits, up to twelve decimals.
TEST(SqlValues, FractionsGiveBackTheirDecimals) {
    for (const char* decimal :
         {"0.1", "-0.01", "1234.56", "98765432.1", "0.000001", "-123456.123456", "999999999.999999", "1000000000.5",
          "0.0000001", "12345678.1234567", "-0.125", "0.000000000001", "314159265358979", "-2.5"}) {
        EXPECT_EQ(decimal_of(std::strtod(decimal, nullptr)), *Decimal::parse(QString(decimal))) << decimal;
    }
    EXPECT_EQ(decimal_of(1.0 / 3), 0.333333333333_d);
    EXPECT_EQ(decimal_of(2.0 / 3 * 1000), 666.666666666667_d);
    EXPECT_EQ(decimal_of(0.1 + 0.2), 0.3_d);
    EXPECT_EQ(decimal_of(-1e-13), 0);
}

/// A field of a stored record as its bytes give it to SQLite, or nothing where only its value can tell.
TEST(StoredCells, FieldsReadAsTheirBytesSay) {
    const Column number = NumberField("n", 10, 2), day = DateField("d"), text = TextField("t", 12);
    const dbf::Format format{.structure = Structure("CELLS", {number, day, text}),
                             .slots = {{.letter = 'N', .offset = 1, .width = 10, .scale = 2},
                                       {.letter = 'D', .offset = 11, .width = 8},
                                       {.letter = 'C', .offset = 19, .width = 12}}};
    const auto cell_of = [&](const Column& column, int place, const std::string& bytes) {
        std::string record(31, ' ');
        record.replace(format.slots[place].offset, bytes.size(), bytes);
        Converted converted;
        const auto cell = stored_cell(format, record.data(), 1, column, place, converted);
        if (!cell) return QString("none");
        const QString shown = cell->type == SQLITE_INTEGER ? QString("whole %1").arg(cell->whole)
                              : cell->type == SQLITE_FLOAT ? "fraction " + QString::number(cell->fraction, 'g', 17)
                                                           : "text " + QString::fromUtf8(cell->bytes);
        return shown + (cell->lasting ? " lasting" : "");
    };
    for (const auto& [bytes, wanted] : std::initializer_list<std::pair<std::string, QString>>{
             {"     12.50", "fraction 12.5"},
             {"     12.00", "whole 12"},
             {"     -0.50", "fraction -0.5"},
             {"     -0.00", "whole 0"},
             {"          ", "whole 0"},
             {"       12.", "whole 12"},
             {"  1.000000", "whole 1"},
             {"-123456.25", "fraction -123456.25"},
             {" 1.0000000", "none"},
             {"     1 2.5", "none"},
             {"      +5.0", "none"},
             {"     5.0.0", "none"},
         }) {
        EXPECT_EQ(cell_of(number, 0, bytes), wanted) << bytes;
    }
    for (const auto& [bytes, wanted] : std::initializer_list<std::pair<std::string, QString>>{
             {"20240229", "text 2024-02-29"},
             {"        ", "text  lasting"},
             {"20230229", "none"},
             {"20241301", "none"},
             {"00001231", "none"},
             {"2024:229", "none"},
             {"2024/229", "none"},
             {"2024022 ", "none"},
         }) {
        EXPECT_EQ(cell_of(day, 1, bytes), wanted) << bytes;
    }
    EXPECT_EQ(cell_of(text, 2, "abcdefghij"), "text abcdefghij lasting");
    EXPECT_EQ(cell_of(text, 2, "abcdefghi\xff"), "text abcdefghiя");
    EXPECT_EQ(cell_of(text, 2,
                      "\xc0"
                      "bc"),
              "text Аbc");
}

TEST_F(Queries, TextsAreOrderedByTheCollationButEqualOnlyExactly) {
    expect_answers({
        {"SELECT DISTINCT name FROM FARM ORDER BY name", "Агро; Ґрунт; Єдність; ЗОРЯ; зоря; Іскра"},
        {"SELECT lower(name) AS n, count(*) FROM FARM GROUP BY 1 ORDER BY n DESC LIMIT 1, 2", "зоря,2; єдність,1"},
        {"SELECT name FROM FARM WHERE name > 'з' UNION SELECT 'Яр' ORDER BY 1", "ЗОРЯ; зоря; Іскра; Яр"},
        {"SELECT min(name), max(name) FROM FARM", "Агро,Іскра"},
        {"SELECT recno FROM FARM WHERE name = 'зоря'", "2"},
        // Read in the order asked, in place of sorting the joined rows.
        {"SELECT name, doz FROM FARM f JOIN SALE s USING (pkt) ORDER BY name DESC, doz", "Іскра,3; Іскра,7; зоря,1"},
        {"SELECT f.name, sum(doz) FROM FARM f JOIN SALE s USING (pkt) GROUP BY f.name", "зоря,1; Іскра,10"},
        {"SELECT name FROM FARM ORDER BY pkt DESC LIMIT 2", "Агро; Ґрунт"},
    });
}

TEST_F(Queries, TheEmptyDateComesBeforeEveryOther) {
    expect_answers({{"SELECT year(dat), month(dat), day(dat) FROM SALE ORDER BY dat", "0,0,0; 2024,3,5; 2024,4,5"}});
    EXPECT_EQ(Query(tables, "SELECT sum(doz) FROM SALE WHERE dat <= :to").bind("to", march).value(), 4);
    EXPECT_EQ(Query(tables, "SELECT doz FROM SALE WHERE dat = :none").bind("none", QDate()).value(), 1);
    EXPECT_EQ(Query(tables, "SELECT max(dat) FROM SALE").value(), march.addMonths(1));
    EXPECT_EQ(Query(tables, "SELECT min(dat) FROM SALE").value(), QDate());
}

TEST_F(Queries, ColumnsAreTypedEvenWithoutRows) {
    EXPECT_EQ(types_of("SELECT * FROM (SELECT * FROM SALE) WHERE 0"), "CDNNL");
    EXPECT_EQ(types_of("SELECT max(s.dat) AS last, sum(doz) AS doz, max(paid) AS paid, upper(pkt) AS code, "
                       "CASE WHEN doz > 0 THEN dat ELSE '' END AS sold, 0 AS later FROM SALE s WHERE 0 GROUP BY pkt"),
              "DNLCDN");
    const WorkTable result = Query(tables, "SELECT cena, doz, doz FROM SALE UNION ALL SELECT 1, 0.25, 1").run("SOLD");
    EXPECT_EQ(result.name(), "SOLD");
    EXPECT_EQ(result.structure().find("cena")->scale, 3);
    EXPECT_EQ(result.rows.back()["doz"], 0.25_d);
    EXPECT_EQ(result.rows.back()["doz_2"], 1);
}

TEST_F(Queries, ReadsWorkTablesOtherFoldersAndUncommittedChanges) {
    WorkTable chosen("CHOSEN", {SALE.pkt, SALE.doz});
    chosen.append({{"pkt", "   2"}, {"doz", 5}});
    host.make_folder("DATA23");
    Transaction change(tables);
    change.copy(FARM, in_folder("DATA23", FARM));
    change.append(SALE, {{"pkt", "   2"}, {"doz", 20}});
    const QString sql = "SELECT name, s.doz + c.doz FROM SALE s CROSS JOIN chosen c USING (pkt) JOIN OLD USING (pkt)";
    EXPECT_EQ(text_of(Query(tables, sql).with(chosen).with("old", in_folder("DATA23", FARM)).run()), "зоря,6; зоря,25");
}

TEST_F(Queries, AParameterIsNeverPartOfTheText) {
    Query query(tables, "SELECT count(*) FROM FARM WHERE name = :name");
    EXPECT_EQ(query.bind("name", "' OR ''='").value(), 0);
    EXPECT_EQ(query.bind("name", "Агро  ").value(), 1);
}

TEST_F(Queries, MistakesThrow) {
    for (const char* sql :
         {"", "SELECT (1 +", "SELECT \"nmae\" FROM FARM", "SELECT * FROM ABSENT", "DELETE FROM FARM",
          "SELECT 1; SELECT 2", "SELECT :unbound", "SELECT dat + 1 FROM SALE", "SELECT 1e18 * 1e18",
          // sums past 64 bits, of numbers and of fractions, also of rows that a look-up finds
          "SELECT sum(doz * 1000000000000000000) FROM SALE", "SELECT sum(cena * 100000000000000000) FROM SALE",
          "SELECT sum(s.doz * 1000000000000000000) FROM FARM f JOIN SALE s ON s.pkt = f.pkt"}) {
        EXPECT_THROW(Query(tables, sql).run(), Error) << sql;
    }
}

}  // namespace
}  // namespace kriostor
