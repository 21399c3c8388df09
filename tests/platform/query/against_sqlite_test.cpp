/*
 * Runs the same SELECT statements through Query over stored and work tables and through SQLite
 * over plain in-memory copies, then compares the two answers as lists of text. The fixture fills
 * four small tables with awkward values, and the copies are taken from the same Tables object at
 * the moment of comparison, so both sides start from the same rows. Later tests change those rows
 * in an open transaction, from another PC, by a pack or by a new code page, and compare again.
 * Because the Tables object lives through the whole test, indexes and copies left by earlier
 * statements are tested for staleness too.
 */
#include <random>
#include <sqlite3.h>

#include "platform/query/functions.h"
#include "platform/query/query.h"
#include "platform/query/sql_value.h"
#include "platform/query/translation.h"
#include "platform/store/key_index.h"
#include "platform/store/transaction.h"
#include "support/printers.h"
#include "support/temp_tree.h"

// The stored tables are read by a cursor of their own, which takes the comparisons that SQLite would check. The same
// rows copied into SQLite's own tables must give the same answer to every statement.

namespace kriostor {
namespace {

// One column for each kind of comparison the statements make. The widths matter to the data:
// 100000 fills the six places of whole, and абвгдежз fills the eight of txt.
struct MixFields {
    TextField txt{"txt", 8};
    DateField dat{"dat"};
    NumberField num{"num", 10, 2};
    WholeField whole{"whole", 6};
    FlagField flag{"flag"};
    MemoField note{"note"};
};
constexpr Declared<MixFields> MIX{"MIX"};

// The partner in the joins. Its column names differ from those of MIX, so a statement may leave
// out the table, as in ON txt = code. The text column is two letters wider than txt, which lets
// абвгдежзик agree with абвгдежз in the first eight letters and differ after them.
struct OtherFields {
    TextField code{"code", 10};
    NumberField n{"n", 10, 2};
    DateField day{"day"};
};
constexpr Declared<OtherFields> OTHER{"OTHER"};

/// The statements, each over MIX m and OTHER o, that give record numbers.
const char* const statements[] = {
    // texts
    "SELECT m.recno FROM MIX m WHERE txt = 'абв'",
    "SELECT m.recno FROM MIX m WHERE txt = 'АБВ'",
    "SELECT m.recno FROM MIX m WHERE txt = 'абв     '",
    "SELECT m.recno FROM MIX m WHERE txt = ' x'",
    "SELECT m.recno FROM MIX m WHERE txt = 'x'",
    "SELECT m.recno FROM MIX m WHERE txt = ''",
    "SELECT m.recno FROM MIX m WHERE txt > ''",
    "SELECT m.recno FROM MIX m WHERE txt < 'Б'",
    "SELECT m.recno FROM MIX m WHERE txt >= 'а'",
    "SELECT m.recno FROM MIX m WHERE txt <= 'x'",
    "SELECT m.recno FROM MIX m WHERE txt = 'абвгдеєжзи'",
    "SELECT m.recno FROM MIX m WHERE txt = 5",
    "SELECT m.recno FROM MIX m WHERE txt = '5'",
    "SELECT m.recno FROM MIX m WHERE txt = 5.0",
    "SELECT m.recno FROM MIX m WHERE txt = -1.5",
    "SELECT m.recno FROM MIX m WHERE txt > 4",
    "SELECT m.recno FROM MIX m WHERE txt < 10",
    "SELECT m.recno FROM MIX m WHERE txt = 'абв' COLLATE nocase",
    "SELECT m.recno FROM MIX m WHERE txt = 'X' COLLATE nocase",
    "SELECT m.recno FROM MIX m WHERE txt LIKE 'а%'",
    "SELECT m.recno FROM MIX m WHERE txt GLOB 'а*'",
    "SELECT m.recno FROM MIX m WHERE txt IS NULL",
    "SELECT m.recno FROM MIX m WHERE txt IS ''",
    "SELECT m.recno FROM MIX m WHERE txt IS NOT 'x'",
    "SELECT m.recno FROM MIX m WHERE txt != 'x'",
    "SELECT m.recno FROM MIX m WHERE txt <> ''",
    "SELECT m.recno FROM MIX m WHERE txt IN ('x', '5', 'абв')",
    "SELECT m.recno FROM MIX m WHERE txt = 'x' OR num = 5",
    "SELECT m.recno FROM MIX m WHERE txt BETWEEN 'a' AND 'я'",
    "SELECT m.recno FROM MIX m WHERE upper(txt) = 'АБВ'",
    "SELECT m.recno FROM MIX m WHERE txt = num",
    "SELECT m.recno FROM MIX m WHERE num = txt",
    "SELECT m.recno FROM MIX m WHERE txt > whole",
    "SELECT m.recno FROM MIX m WHERE txt = dat",
    // numbers
    "SELECT m.recno FROM MIX m WHERE num = 5",
    "SELECT m.recno FROM MIX m WHERE num = '5'",
    "SELECT m.recno FROM MIX m WHERE num = ' 5 '",
    "SELECT m.recno FROM MIX m WHERE num = '5.0'",
    "SELECT m.recno FROM MIX m WHERE num = 5.0",
    "SELECT m.recno FROM MIX m WHERE num > '-2'",
    "SELECT m.recno FROM MIX m WHERE num < 'abc'",
    "SELECT m.recno FROM MIX m WHERE num = 'abc'",
    "SELECT m.recno FROM MIX m WHERE num >= -1.5",
    "SELECT m.recno FROM MIX m WHERE num < 0",
    "SELECT m.recno FROM MIX m WHERE num = 0.1",
    "SELECT m.recno FROM MIX m WHERE num = 1000000.01",
    "SELECT m.recno FROM MIX m WHERE num > 1e6",
    "SELECT m.recno FROM MIX m WHERE num = -0.01",
    "SELECT m.recno FROM MIX m WHERE num = whole",
    "SELECT m.recno FROM MIX m WHERE num > whole",
    "SELECT m.recno FROM MIX m WHERE whole = 5.5",
    "SELECT m.recno FROM MIX m WHERE whole = 99999999999",
    "SELECT m.recno FROM MIX m WHERE whole = '12'",
    "SELECT m.recno FROM MIX m WHERE whole >= 100000",
    "SELECT m.recno FROM MIX m WHERE whole = -3 AND num = -1.5",
    // days
    "SELECT m.recno FROM MIX m WHERE dat = '2026-01-01'",
    "SELECT m.recno FROM MIX m WHERE dat > '2025-12-31'",
    "SELECT m.recno FROM MIX m WHERE dat >= '2026'",
    "SELECT m.recno FROM MIX m WHERE dat < '2026'",
    "SELECT m.recno FROM MIX m WHERE dat = '20260101'",
    "SELECT m.recno FROM MIX m WHERE dat = '2026-1-1'",
    "SELECT m.recno FROM MIX m WHERE dat > '2026-02-30'",
    "SELECT m.recno FROM MIX m WHERE dat < 20260101",
    "SELECT m.recno FROM MIX m WHERE dat = ''",
    "SELECT m.recno FROM MIX m WHERE dat > ''",
    "SELECT m.recno FROM MIX m WHERE dat = '2026-01-01 '",
    "SELECT m.recno FROM MIX m WHERE dat = '2026-01-01 00:00:00'",
    "SELECT m.recno FROM MIX m WHERE dat <= '2026-12-31'",
    "SELECT m.recno FROM MIX m WHERE dat > '2024-02-29'",
    "SELECT m.recno FROM MIX m WHERE dat IS NULL",
    "SELECT m.recno FROM MIX m WHERE dat BETWEEN '2025-01-01' AND '2026-01-01'",
    // flags, memos, record numbers
    "SELECT m.recno FROM MIX m WHERE flag = 1",
    "SELECT m.recno FROM MIX m WHERE flag = 'T'",
    "SELECT m.recno FROM MIX m WHERE flag = 0",
    "SELECT m.recno FROM MIX m WHERE flag > 0",
    "SELECT m.recno FROM MIX m WHERE flag = 2",
    "SELECT m.recno FROM MIX m WHERE flag = '1'",
    "SELECT m.recno FROM MIX m WHERE flag = 0.5",
    "SELECT m.recno FROM MIX m WHERE note = 'абв'",
    "SELECT m.recno FROM MIX m WHERE note > ''",
    "SELECT m.recno FROM MIX m WHERE recno = 12",
    "SELECT m.recno FROM MIX m WHERE recno > 5",
    "SELECT m.recno FROM MIX m WHERE recno = '3'",
    "SELECT m.recno FROM MIX m WHERE recno IN (1, 12, 4)",
    "SELECT m.recno FROM MIX m WHERE recno = 'abc' OR recno = -5 OR recno = 0 OR recno = 1e20 OR recno = 3.5",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.recno = o.n - 3",
    // joins
    "SELECT m.recno, o.recno FROM MIX m JOIN OTHER o ON m.txt = o.code",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.code",
    "SELECT m.recno, o.recno FROM MIX m JOIN OTHER o ON m.num = o.n",
    "SELECT m.recno, o.recno FROM MIX m JOIN OTHER o ON m.txt = o.n",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.n",
    "SELECT m.recno, o.recno FROM MIX m JOIN OTHER o ON m.num = o.code",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.num = o.code",
    "SELECT m.recno, o.recno FROM MIX m JOIN OTHER o ON m.dat = o.day",
    "SELECT m.recno, o.recno FROM MIX m JOIN OTHER o ON m.dat > o.day",
    "SELECT m.recno, o.recno FROM MIX m JOIN OTHER o ON o.code = m.txt || ''",
    "SELECT m.recno, o.recno FROM MIX m JOIN OTHER o ON m.txt = trim(o.code)",
    "SELECT m.recno, o.recno FROM MIX m JOIN OTHER o ON m.whole = o.n AND m.num > o.n",
    "SELECT m.recno, o.recno FROM MIX m JOIN OTHER o ON m.txt = o.code COLLATE nocase",
    "SELECT m.recno, ifnull(o.recno, 0) FROM MIX m LEFT JOIN OTHER o ON m.txt = o.code WHERE o.code IS NULL",
    "SELECT m.recno, o.recno FROM MIX m JOIN OTHER o ON m.txt = o.code OR m.num = o.n",
    "SELECT m.recno, o.recno FROM MIX m JOIN MIX o ON o.txt = m.txt AND o.recno <> m.recno",
    "SELECT m.recno, o.recno FROM MIX m JOIN MIX o ON o.num = m.whole",
    "SELECT m.recno, o.recno FROM MIX m JOIN OTHER o ON m.txt = o.n + 0",
    "SELECT m.recno, o.recno FROM MIX m JOIN OTHER o ON m.txt = abs(o.n)",
    "SELECT m.recno, o.recno FROM MIX m JOIN OTHER o ON m.dat = o.n",
    "SELECT m.recno, o.recno FROM MIX m JOIN OTHER o ON m.txt > o.n",
    "SELECT m.recno, o.recno FROM MIX m JOIN OTHER o ON o.code = m.num AND o.day >= m.dat",
    // joins whose texts are compared by the look-up alone, and those that must not be
    "SELECT m.recno, o.recno FROM MIX m, OTHER o WHERE m.txt = o.code",
    "SELECT m.recno, o.recno FROM MIX m JOIN OTHER o ON txt = code",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON o.code >= m.txt AND m.txt <= o.code",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.dat = o.day OR m.txt = o.code",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.code AND o.code = o.n",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.code WHERE m.txt IN (SELECT n FROM OTHER)",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.code AND m.txt BETWEEN o.n AND o.code",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.code COLLATE store",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.day",
    "SELECT m.recno, q.recno FROM (SELECT recno, n AS code FROM OTHER) q JOIN MIX m ON m.txt = q.code",
    "SELECT m.recno, w.n FROM OTHER o JOIN MIX m ON m.txt = o.code JOIN WORK w ON w.code = m.txt",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.code WHERE EXISTS "
    "(SELECT 1 FROM OTHER p WHERE p.n = m.txt)",
    "SELECT o.recno, count(*), sum(m.whole), sum(m.num * 100) FROM OTHER o JOIN MIX m ON m.txt = o.code "
    "GROUP BY o.recno",
    "SELECT o.recno, m.recno, length(m.txt), m.dat >= '2026-01-01', m.flag, m.num * 100 FROM OTHER o "
    "JOIN MIX m ON m.txt = o.code",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.code WHERE m.txt >= :five",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.code AND m.txt = :text",
    "SELECT m.recno FROM (SELECT n AS code FROM OTHER) JOIN MIX m ON txt = code",
    "SELECT m.recno FROM MIX m JOIN (SELECT n AS code FROM OTHER) OTHER ON m.txt = OTHER.code",
    "SELECT m.recno FROM MIX m WHERE EXISTS (SELECT 1 FROM (SELECT n AS code FROM OTHER) WHERE code = m.txt)",
    "SELECT m.recno, ifnull(o.recno, 0) FROM MIX m LEFT JOIN OTHER o ON o.code = m.txt",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt IS o.code",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt IS NOT o.code AND m.txt = o.code",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = upper(o.code)",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.code COLLATE NOCASE",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.dat = o.day AND m.dat >= :day",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.dat = o.day AND m.dat > :five",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.dat = o.day WHERE m.dat > '2026-1-1' OR m.dat < ''",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.code AND m.dat >= o.day",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.code AND m.dat < o.day",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.code WHERE m.dat > '2026-1-1'",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.code WHERE m.dat < '20260201'",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.code WHERE m.dat BETWEEN '' AND '2026-01-01'",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.code WHERE m.dat = '' OR m.dat >= '2026-01-02'",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.dat = o.day WHERE m.dat >= '2026-01-01' AND m.dat < ''",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.dat = o.day AND m.txt > o.code",
    "SELECT o.recno, sum(m.num) * 1000, total(m.num) * 1000, sum(-m.num / 3) * 1000, avg(m.num) * 1000, "
    "sum(m.whole) FROM OTHER o JOIN MIX m ON m.dat = o.day GROUP BY o.recno",
    "SELECT typeof(sum(m.num)) = 'integer', typeof(sum(m.whole)) = 'integer' FROM OTHER o JOIN MIX m "
    "ON m.txt = o.code",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.code WHERE o.code = :five",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.code WHERE o.code = 5 OR o.code > :five",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.dat = o.day WHERE o.day = :day",
    "SELECT m.recno, x.whole AS code FROM MIX x, MIX m WHERE m.txt = code AND EXISTS (SELECT 1 FROM OTHER)",
    "SELECT m.recno, x.whole code FROM MIX x, MIX m WHERE code = m.txt AND EXISTS (SELECT 1 FROM OTHER)",
    "SELECT q.r, p.recno FROM (SELECT m.recno AS r, m.txt AS t FROM MIX m JOIN OTHER o ON m.txt = o.code) q "
    "JOIN OTHER p ON q.t = p.n",
    "SELECT q.r, p.recno FROM OTHER p JOIN (SELECT m.recno AS r, m.txt AS t FROM MIX m JOIN OTHER o "
    "ON m.txt = o.code) q ON p.n = q.t",
    "SELECT r, p.recno FROM OTHER p, (SELECT m.recno AS r, m.txt AS t FROM MIX m JOIN OTHER o ON m.txt = o.code) "
    "WHERE t = p.n",
    "SELECT o.recno, m.whole, (SELECT max(p.num) * 100 FROM MIX p WHERE p.txt = o.code AND p.dat <= m.dat) FROM "
    "OTHER o JOIN MIX m ON m.txt = o.code",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.code OR (m.txt, 1) = (o.n, 1)",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.code WHERE (m.txt, m.dat) = (o.n, o.day)",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.code WHERE (m.whole, m.txt) = (o.n, o.n)",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON (m.txt, m.dat) = (o.code, o.day)",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.code WHERE o.n IN (m.txt)",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.code WHERE coalesce(m.txt, o.n) = o.n",
    "SELECT m.recno FROM MIX m WHERE txt IN (SELECT code FROM OTHER)",
    "SELECT m.recno FROM MIX m WHERE txt IN (SELECT n FROM OTHER)",
    "SELECT m.recno FROM MIX m WHERE num IN (SELECT code FROM OTHER)",
    "SELECT m.recno FROM MIX m WHERE num IN (5, '2.25', 'x')",
    "SELECT m.recno FROM MIX m WHERE txt IN (5, 'x')",
    "SELECT m.recno FROM MIX m WHERE txt IN (SELECT n + 0 FROM OTHER)",
    "SELECT m.recno FROM MIX m WHERE txt NOT IN (SELECT n FROM OTHER)",
    "SELECT m.recno FROM MIX m WHERE txt IN (SELECT n FROM OTHER UNION ALL SELECT code FROM OTHER)",
    "SELECT m.recno FROM MIX m WHERE dat IN (SELECT day FROM OTHER) AND txt IN (SELECT n FROM OTHER)",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.code WHERE main.m.txt = o.n",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.code WHERE main.o.code = m.num",
    "SELECT m.recno, o.recno, p.recno FROM OTHER o CROSS JOIN MIX m CROSS JOIN OTHER p WHERE m.txt = o.n AND "
    "m.txt = p.code",
    "SELECT m.recno, o.recno, p.recno FROM OTHER o CROSS JOIN MIX m CROSS JOIN OTHER p WHERE main.m.txt = o.n AND "
    "m.txt = p.code",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.code OR likelihood(m.txt, 0.5) = o.n",
    "SELECT m.recno, o.recno, p.recno FROM OTHER o CROSS JOIN MIX m CROSS JOIN OTHER p WHERE "
    "likelihood(m.txt, 0.5) = o.n AND m.txt = p.code",
    "SELECT m.recno, o.recno, p.recno FROM OTHER o CROSS JOIN MIX m CROSS JOIN OTHER p WHERE "
    "unlikely(m.txt) = o.n AND m.txt = p.code",
    "SELECT m.recno, o.recno, p.recno FROM OTHER o CROSS JOIN MIX m CROSS JOIN OTHER p WHERE "
    "m.txt IN (o.n) AND m.txt = p.code",
    "SELECT m.recno FROM MIX m JOIN MIX y ON y.recno = m.recno, ALT WHERE m.txt = code AND EXISTS "
    "(SELECT 1 FROM OTHER)",
    "SELECT m.recno FROM MIX m JOIN MIX y ON y.recno = m.recno, (SELECT n AS code FROM OTHER) WHERE m.txt = code",
    "SELECT m.recno FROM MIX m JOIN MIX y ON y.recno = m.recno, (SELECT n AS code FROM OTHER) q WHERE m.txt = q.code",
    "SELECT m.recno FROM MIX m JOIN MIX y ON y.recno = m.recno, (SELECT n AS code FROM OTHER) o WHERE m.txt = o.code "
    "AND EXISTS (SELECT 1 FROM OTHER o)",
    "SELECT m.recno FROM MIX m JOIN MIX y ON y.recno = m.recno, ALT o WHERE m.txt = o.code AND EXISTS "
    "(SELECT 1 FROM OTHER o) AND EXISTS (SELECT 1 FROM ALT)",
    "SELECT m.recno FROM MIX m JOIN (ALT o CROSS JOIN MIX y) ON y.num = m.num WHERE m.txt = o.code AND EXISTS "
    "(SELECT 1 FROM OTHER o) AND EXISTS (SELECT 1 FROM ALT)",
    "SELECT m.recno, y.recno FROM (ALT o CROSS JOIN OTHER y) CROSS JOIN MIX m WHERE m.txt = o.code AND "
    "EXISTS (SELECT 1 FROM OTHER o) AND EXISTS (SELECT 1 FROM ALT)",
    "SELECT m.recno FROM (MIX m CROSS JOIN ALT o) WHERE m.txt = o.code AND EXISTS (SELECT 1 FROM OTHER o) AND "
    "EXISTS (SELECT 1 FROM ALT)",
    "SELECT o.recno FROM OTHER o WHERE EXISTS (SELECT 1 FROM MIX m JOIN MIX y ON y.recno = m.recno, ALT "
    "WHERE m.txt = code)",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.code WHERE o.code = 5",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.code -- AND m.txt = o.n\n WHERE 5 = o.code",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.code /* , */ AND m.txt = o.n",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.code AND 'm.txt = o.n' > ''",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON [m].\"TXT\" = O.Code AND M.Txt = o.N",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt == o.code AND m.txt <> o.n",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.code AND NOT m.txt = o.n",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.code AND m.txt = +o.n",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.code AND m.txt = o.n = 1",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.code AND CASE WHEN m.txt = o.n THEN 1 END",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.code AND (m.txt = o.n OR m.txt = o.code)",
    "SELECT m.recno, ifnull(o.recno, 0) FROM MIX m LEFT JOIN OTHER o ON m.txt = o.code AND m.dat = o.day",
    "SELECT m.recno, ifnull(o.recno, 0) FROM MIX m LEFT JOIN OTHER o ON o.code = m.txt AND m.txt > ''",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.code UNION SELECT m.recno, o.recno FROM OTHER o "
    "JOIN MIX m ON m.txt = o.n",
    "SELECT o.recno FROM OTHER o WHERE EXISTS (SELECT 1 FROM MIX m WHERE m.txt = o.code) AND "
    "EXISTS (SELECT 1 FROM MIX m WHERE m.txt = o.n)",
    "SELECT m.recno, o.recno FROM OTHER o, MIX m WHERE m.dat = o.day AND m.dat = o.code",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.code AND m.txt = :five",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.code GROUP BY m.recno, o.recno "
    "HAVING m.txt = o.n OR 1",
    // work tables
    "SELECT m.recno, w.n FROM MIX m JOIN WORK w ON w.code = m.txt",
    "SELECT m.recno, w.n FROM WORK w JOIN MIX m ON m.txt = w.code",
    "SELECT m.recno, w.n FROM MIX m JOIN WORK w ON w.n = m.num",
    "SELECT m.recno, w.n FROM MIX m JOIN WORK w ON w.day = m.dat",
    "SELECT m.recno, w.n FROM MIX m JOIN WORK w ON w.code = m.num",
    "SELECT m.recno, w.n FROM MIX m JOIN WORK w ON w.n = m.txt",
    "SELECT w.n FROM WORK w WHERE code = 'абв   ' OR day > '2025-12-31' OR n < -1",
    // parameters: :five is 5, :text is '5', :day 2026-01-01, :none null
    "SELECT m.recno FROM MIX m WHERE txt = :five",
    "SELECT m.recno FROM MIX m WHERE txt > :five",
    "SELECT m.recno FROM MIX m WHERE txt = :text",
    "SELECT m.recno FROM MIX m WHERE num = :text",
    "SELECT m.recno FROM MIX m WHERE num >= :five",
    "SELECT m.recno FROM MIX m WHERE dat = :day",
    "SELECT m.recno FROM MIX m WHERE dat BETWEEN :none AND :day",
    "SELECT m.recno FROM MIX m WHERE dat <= :day AND dat > ''",
    "SELECT m.recno FROM MIX m WHERE dat > :five",
    "SELECT m.recno FROM MIX m WHERE txt = :none OR txt IS :none",
    // edges of numbers, days and letters
    "SELECT m.recno FROM MIX m WHERE num = -0",
    "SELECT m.recno FROM MIX m WHERE num = 1e-1",
    "SELECT m.recno FROM MIX m WHERE whole = 5.0",
    "SELECT m.recno FROM MIX m WHERE num < 9223372036854775807 AND whole > -9223372036854775808",
    "SELECT m.recno FROM MIX m WHERE num > 1e400",
    "SELECT m.recno FROM MIX m WHERE num = '1e1' OR whole = '12.0'",
    "SELECT m.recno FROM MIX m WHERE dat > 0",
    "SELECT m.recno FROM MIX m WHERE dat = 2026",
    "SELECT m.recno FROM MIX m WHERE dat >= '2026-01-01T'",
    "SELECT m.recno FROM MIX m WHERE dat < '2026-01-01 '",
    "SELECT m.recno FROM MIX m WHERE flag = 'true' OR flag IS 1",
    "SELECT m.recno FROM MIX m WHERE txt = 'Ґава' OR txt = '?ава'",
    "SELECT m.recno FROM MIX m WHERE txt >= 'ґ' AND txt < 'ї'",
    "SELECT m.recno FROM MIX m WHERE txt = 'X'",
    // the copy that look-ups read: texts either side of its fourteen bytes, blanks, sums and keys of every kind
    "SELECT o.recno, m.recno, length(m.txt), unicode(substr(m.txt, -1)), m.whole, m.num * 1000, m.flag, "
    "length(m.dat) FROM OTHER o JOIN MIX m ON m.txt = o.code",
    "SELECT o.recno, m.recno, length(m.txt), m.num IS NULL, m.whole IS NULL, m.dat = '', m.txt = '' FROM OTHER o "
    "JOIN MIX m ON m.flag = (o.n > 0)",
    "SELECT o.recno, count(m.num), sum(m.num) * 1000, total(m.num) * 1000, avg(m.num) * 1000, min(m.num) * 1000, "
    "max(m.num) * 1000, length(max(m.txt)), length(min(m.txt)), sum(m.whole) FROM OTHER o JOIN MIX m "
    "ON m.num = o.n GROUP BY o.recno",
    "SELECT o.recno, m.recno, m.num * 1000 FROM OTHER o JOIN MIX m ON m.whole = o.n",
    "SELECT o.recno, count(*), sum(m.num) * 1000, min(m.dat) = o.day, length(max(m.txt)) FROM OTHER o "
    "JOIN MIX m ON m.flag = (o.n > 0) GROUP BY o.recno",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.code AND m.dat = o.day",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.dat = o.day AND m.txt = o.code AND m.num >= o.n",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.dat = o.day WHERE m.dat < '2026-13-01'",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.dat = o.day WHERE m.dat >= '2026-02-30'",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.flag = (o.n > 0) WHERE m.dat > '2026-01-01'",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.flag = (o.n > 0) WHERE m.dat <= '' OR m.dat = 'abcd-ef-gh'",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.flag = (o.n > 0) WHERE m.dat < '2026-01-01' "
    "AND m.dat > '0000-00-00'",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.num = o.n WHERE m.txt = 'абвгдеж' OR m.txt = 'абвгдежx'",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.whole = o.n AND m.txt = 'абвгдежx'",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.whole = o.n AND m.txt = 'абвгдеж'",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.whole = o.n AND m.txt = ''",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.whole = o.n AND m.txt = 'ABB'",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.whole = o.n AND m.txt = 'АВВ'",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.whole = o.n AND m.txt = 'ABB '",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.whole = o.n AND m.txt >= 'x'",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.whole = o.n AND m.num = '5'",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.whole = o.n AND m.flag = 'T'",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.whole = o.n AND m.dat = o.code",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.code AND m.dat = '2026-01-01'",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.code AND m.txt = o.code || ' '",
    "SELECT m.recno, o.recno, p.recno FROM OTHER o JOIN MIX m ON m.txt = o.code JOIN MIX p ON p.num = m.num "
    "AND p.dat >= m.dat",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.whole = o.n AND m.num IN (o.n, 5, 2.25)",
    "SELECT m.recno, o.recno, length(m.note), m.note = o.code FROM OTHER o JOIN MIX m ON m.txt = o.code",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.txt = o.code WHERE m.txt = 'абв' COLLATE nocase",
    "SELECT o.recno, group_concat(m.recno, '-') = group_concat(m.recno, '-'), max(m.dat) > min(m.dat), "
    "count(DISTINCT m.txt) FROM OTHER o JOIN MIX m ON m.flag = (o.n > 0) GROUP BY o.recno",
};

/// Statements whose rows come in an order that no two rows share.
const char* const ordered_statements[] = {
    "SELECT m.recno FROM MIX m ORDER BY txt, num, dat, whole",
    "SELECT m.recno FROM MIX m WHERE num > 0 ORDER BY dat DESC, txt DESC, whole",
    "SELECT m.recno, o.recno FROM OTHER o JOIN MIX m ON m.dat >= o.day ORDER BY o.day, m.txt, m.whole, m.num",
    "SELECT m.recno FROM MIX m ORDER BY flag, num DESC, whole, txt",
};

// SQLite takes a column's affinity from words inside the declared type, so NUMERIC or TEXT at the
// front decides how mixed comparisons convert. Against a TEXT column the literal in txt = 5
// becomes the text '5'; in txt = num the text becomes a number instead, so '05' equals 5. The num
// column gives NUMERIC_, the letter of its type, then (10,2) COLLATE store.
QString declared_type(const Column& column) {
    const FieldType type = column.type;
    // Flags count as numbers, which lets flag = '1' match after conversion. Days and memos fall to
    // TEXT, so a day is compared as text with whatever the statement gives, even with something
    // that is no day, such as '2026-02-30'.
    const bool is_number = type == FieldType::number || type == FieldType::integer || type == FieldType::flag;
    return QString("%1_%2(%3,%4) COLLATE store")
        .arg(is_number ? "NUMERIC" : "TEXT")
        .arg(static_cast<char>(type))
        .arg(column.width)
        .arg(column.scale);
}

// TempTree is a base and not a member, so host exists before the members below are initialised
// from it. The constructor's body runs after those members, which is why it can already use
// tables, work and alt.
struct AgainstSqlite : testing::Test, TempTree {
    AgainstSqlite() {
        host.make_folder("DATA");
        // Both tables are created and filled in one transaction, committed at the end of the
        // constructor. The tests open transactions of their own later, and the other PC in some of
        // them reads the rows from the shared files.
        Transaction change(tables);
        change.create(MIX);
        change.create(OTHER);
        // A shape for the list below, in the order of the MIX columns. An empty pair of braces for
        // dat makes a null QDate, which stands for a blank day.
        struct Mix {
            const char* txt;
            QDate dat;
            Decimal num;
            int whole;
            bool flag;
            const char* note;
        };
        // Read as numbers, 5, 05, 5.0, +5 after a blank, 5e0 and .5e1 all equal 5, while 0x5 and a
        // lone minus are not numbers to SQLite's conversion. A join of txt with a number column
        // therefore shows whether both sides read texts alike. ABB in Latin letters shares the
        // number -7 with its Cyrillic look-alike in OTHER, so a join by number brings them
        // together and the text alone tells them apart.
        for (const Mix& row : std::initializer_list<Mix>{
                 {"абв", {2026, 1, 1}, 5, 5, true, "абв"},
                 {"АБВ", {2025, 12, 31}, -1.5_d, -3, false, ""},
                 {" x", {}, 0, 0, false, "x"},
                 {"x", {2024, 2, 29}, 2.25_d, 12, true, ""},
                 {"", {2026, 2, 1}, 5.5_d, 100'000, false, ""},
                 {"05", {2026, 12, 31}, 0.1_d, 5, false, ""},
                 {"5", {2027, 1, 1}, 1'000'000.01_d, -12, true, ""},
                 {"5.0", {2025, 1, 1}, -0.01_d, 0, false, ""},
                 {"Ґава", {2026, 1, 1}, 5, 5, true, "Ґ"},
                 {"ї", {}, 12, 12, false, ""},
                 {"-1.5", {2026, 1, 2}, -1.5_d, 2, false, ""},
                 {"абв", {2026, 1, 1}, 5, 5, true, "deleted"},
                 {"2026-02-01", {2026, 2, 1}, 2026, 2026, false, ""},
                 {"20260101", {2026, 1, 1}, 2026, 1, false, ""},
                 {" +5", {}, 3, 3, false, ""},
                 {"5e0", {}, 4, 4, false, ""},
                 {"0x5", {}, 6, 6, false, ""},
                 {".5e1", {}, 7, 7, false, ""},
                 {"12.", {}, 8, 8, false, ""},
                 {"-", {}, 9, 9, false, ""},
                 {"абвгдежз", {2026, 3, 1}, 1.25_d, 10, true, ""},
                 {"ABB", {2026, 3, 1}, -0.125_d, -7, false, ""},
                 {"абвгдеж", {2026, 3, 1}, 123'456.78_d, 7, true, ""},
                 {"абвгдежx", {2026, 1, 2}, -9'999.99_d, -7, true, ""},
                 // keys of the same hash: alone, and with a day
                 {"k5333", {2026, 1, 1}, 3, 3, false, ""},
                 {"k27066", {2026, 1, 1}, 3, 3, true, ""},
                 {"t1250", {2026, 1, 9}, 1.5_d, 1, false, ""},
                 {"t1659", {2026, 1, 13}, 1.5_d, 1, true, ""},
             }) {
            // The rows are kept in the order of the list, and other code picks them by position:
            // 0, 1, 3, 4 and 11 are spoken for. A row added in the middle would shift those, so
            // new rows belong at the end.
            mixed.push_back(change.append(MIX, {{"txt", row.txt},
                                                {"dat", row.dat},
                                                {"num", row.num},
                                                {"whole", row.whole},
                                                {"flag", row.flag},
                                                {"note", row.note}}));
        }
        // and one whose fields but its flag were never written
        mixed.push_back(change.append(MIX, {{"flag", true}}));
        // Position 11 is the double of the first row, with the same key values. Once it is
        // removed, an index or a scan that still gave it would add a second row to txt = 'абв'.
        // The statements with recno = 12 ask for it by its record number.
        change.remove(mixed[11]);
        // The pairs with MIX are chosen to nearly match. 'x ' differs from 'x' by a trailing
        // blank. k5333 shares its hash with k27066 in MIX, so a look-up meets both and must
        // compare the text itself. t1659 has the day 9 January here and 13 January in MIX, so it
        // matches by text but not by text and day together.
        for (const auto& [code, n, day] : std::initializer_list<std::tuple<const char*, Decimal, QDate>>{
                 {"5", 5, {2026, 1, 1}},
                 {"абв", -1.5_d, {2025, 12, 31}},
                 {"x ", 0, {}},
                 {"05", 2.25_d, {2024, 2, 29}},
                 {"АБВ", 12, {2026, 1, 2}},
                 {"абвгдежз", 7, {2026, 3, 1}},
                 {"абвгдежзик", 1.25_d, {}},
                 {"АВВ", -7, {2026, 3, 1}},
                 {" x", 0.1_d, {2026, 2, 1}},
                 {"k5333", 3, {2026, 1, 13}},
                 {"t1250", 1.5_d, {2026, 1, 9}},
                 {"t1659", 1, {2026, 1, 9}},
             }) {
            // The same row goes to the stored OTHER and to the WORK table, so joins with a stored
            // and with a temporary partner are tried on equal values. OTHER is written through the
            // transaction, WORK directly.
            change.append(OTHER, {{"code", code}, {"n", n}, {"day", day}});
            work.append({{"code", code}, {"n", n}, {"day", day}});
            // ALT receives the number under the name code. In its first row code is 5, so m.txt =
            // code must accept '05' and '5.0' there, while the text '5' in OTHER is compared as
            // text. A statement whose code were looked up in the wrong table would give other
            // rows.
            alt.append({{"code", n}});
        }
        change.commit();
    }

    /// The rows as they are now, in SQLite's own tables of the same declarations.
    void copy_into_sqlite(sqlite3* database) {
        // This has to come before the tables are made: store is not one of SQLite's own
        // collations, and a CREATE TABLE that names an unknown collation fails.
        add_functions(database);
        // Reading through tables, as the queries do, lets the copy include changes of a
        // transaction still open on that object. A copy taken from another Tables object could
        // show an earlier state and make right answers look wrong.
        for (const auto& [name, ref] : {std::pair("MIX", TableRef(MIX)), std::pair("OTHER", TableRef(OTHER))}) {
            const Table table = tables[ref];
            copy_rows(database, name, table.structure(), table);
        }
        copy_rows(database, "WORK", work.structure(), work);
        copy_rows(database, "ALT", alt.structure(), alt);
    }

    // Takes a stored table or a work table, as it needs nothing but a loop over rows and a
    // structure. It returns void because ASSERT_EQ can be used only in such functions; a failed
    // ASSERT leaves this copy, not the whole test.
    template <class Rows>
    static void copy_rows(sqlite3* database, const char* name, const Structure& structure, const Rows& rows) {
        {
            // Both lists start with an entry for recno and grow together, so there is one question
            // mark for each column. MIX, with six fields, ends up with seven. Here recno is a
            // plain column and not SQLite's own row number, so it keeps the gaps that removed rows
            // leave.
            QStringList declarations{"recno INTEGER"}, places{"?"};
            for (const Column& column : structure.columns()) {
                declarations << column.name.text() + ' ' + declared_type(column);
                places << "?";
            }
            ASSERT_EQ(sqlite3_exec(database,
                                   (QString("CREATE TABLE ") + name + " (" + declarations.join(", ") + ')').toUtf8(),
                                   nullptr, nullptr, nullptr),
                      SQLITE_OK);
            // Prepared once and run again for each row, with new values bound in between.
            sqlite3_stmt* insert = nullptr;
            sqlite3_prepare_v2(database,
                               (QString("INSERT INTO ") + name + " VALUES (" + places.join(", ") + ')').toUtf8(), -1,
                               &insert, nullptr);
            int number = 0;
            for (const Row& row : rows) {
                // A record number of zero means that the row has none, and such rows are counted
                // from 1 instead. Stored rows keep their real numbers, because the statements
                // return them and the answers would differ otherwise.
                sqlite3_bind_int64(insert, 1, row.recno() ? row.recno() : ++number);
                // SQLite counts parameters from 1 and the first is recno, so the increment before
                // use puts the first field at 2 and the last field of MIX at 7.
                int place = 1;
                for (const Column& column : structure.columns()) {
                    // Values pass through to_sql here and again when parameters are bound, so a
                    // blank day or text has the same form in the rows as in a parameter compared
                    // with them.
                    bind_sql(insert, ++place, to_sql(row[column.name]));
                }
                ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
                // A statement must be reset before it can be stepped again. The old bindings
                // survive a reset, which does no harm because each place is bound anew for the
                // next row.
                sqlite3_reset(insert);
            }
            // An unfinished statement would keep the database from closing, so it is finalized
            // before the caller goes on.
            sqlite3_finalize(insert);
        }
    }

    // Gives one text for each row, its cells joined by commas. Pass sorted as true when the
    // statement has no ORDER BY: SQL promises no order then, and the two sides may walk the tables
    // differently. The sort is by text, so '10' comes before '2', but equally on both sides.
    QStringList sqlite_answer(sqlite3* database, const char* sql, bool sorted) {
        sqlite3_stmt* statement = nullptr;
        // The statement goes through translate_sql before SQLite sees it. A refusal becomes a
        // single line starting with 'error: ', so it cannot pass for an empty answer.
        if (sqlite3_prepare_v2(database, translate_sql(sql).sql.toUtf8(), -1, &statement, nullptr) != SQLITE_OK) {
            return {QString("error: ") + sqlite3_errmsg(database)};
        }
        for (const auto& [name, value] : parameters) {
            // SQLite keeps the colon as part of a parameter's name, so it is added for the search.
            // Zero means that the statement does not use this parameter, and binding at place zero
            // would be an error.
            if (const int place = sqlite3_bind_parameter_index(statement, (':' + name).toUtf8())) {
                bind_sql(statement, place, to_sql(value));
            }
        }
        QStringList rows;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QStringList cells;
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                // Reading as a whole number drops the fraction and turns null into 0. That is why
                // statements multiply amounts, so 2.25 times 100 is compared as 225 and not as 2,
                // and why some ask for IS NULL or typeof outright: the cell alone cannot tell a
                // null from a zero.
                cells << QString::number(sqlite3_column_int64(statement, column));
            }
            rows << cells.join(',');
        }
        sqlite3_finalize(statement);
        if (sorted) rows.sort();
        return rows;
    }

    // The counterpart of sqlite_answer, with the same layout of rows and cells, so the lists can
    // be compared directly. A new Query is made for each statement, but all of them share tables,
    // and what one leaves there is met by the next.
    QStringList our_answer(const char* sql, bool sorted) {
        QStringList rows;
        try {
            Query query(tables, sql);
            // Both work tables are handed over for all statements, also for those that name
            // neither. They have to be known before the query runs.
            query.with(work);
            query.with(alt);
            // All four parameters are bound whether or not the statement names them, so bind has
            // to accept a name that the statement lacks. The SQLite side skips such names itself.
            for (const auto& [name, value] : parameters) query.bind(name, value);
            for (const Row& row : query.run()) {
                QStringList cells;
                for (const Column& column : row.structure().columns()) {
                    // This must cut a value to a whole number just as sqlite3_column_int64 does,
                    // with a null giving 0, or equal results would compare as different.
                    cells << QString::number(row[column.name].number().whole());
                }
                rows << cells.join(',');
            }
        } catch (const Error& error) {
            // An error raised part way through drops the rows gathered so far, so the comparison
            // shows the message and not a shortened answer.
            return {"error: " + error.message()};
        }
        if (sorted) rows.sort();
        return rows;
    }

    // Compares both lists of statements on the rows as they stand at the call. Each call opens a
    // new private in-memory database, so a test that changes rows must call again afterwards;
    // nothing carries over on the SQLite side, while on ours the indexes and copies do.
    void expect_sqlite_answers() {
        sqlite3* database = nullptr;
        sqlite3_open(":memory:", &database);
        copy_into_sqlite(database);
        for (const char* sql : statements) {
            // The answers are lists and not sets, so a row that a join gives twice, or once too
            // few, is noticed. EXPECT lets the remaining statements run after a difference, and
            // the text of the statement is printed with it.
            EXPECT_EQ(our_answer(sql, true), sqlite_answer(database, sql, true)) << sql;
        }
        for (const char* sql : ordered_statements) {
            // Left unsorted, because here the order is part of the answer: it shows that texts,
            // days and numbers are ranked as in SQLite, in both directions.
            EXPECT_EQ(our_answer(sql, false), sqlite_answer(database, sql, false)) << sql;
        }
        sqlite3_close(database);
    }

    // Serves all statements of a test, so whatever it remembers between them is under test as
    // well.
    Tables tables{host};
    // The columns are taken from the declaration of OTHER, so their types and widths cannot drift
    // apart from it.
    WorkTable work{"WORK", {OTHER.code, OTHER.n, OTHER.day}};
    /// A number column named as OTHER's text column.
    WorkTable alt{"ALT", {NumberField("code", 10, 2)}};
    // The types differ on purpose: five is a number and text is a text of the same digit. A
    // parameter has no affinity of its own, so the column decides: txt = :five compares texts, and
    // num = :text compares numbers.
    const std::map<QString, Value> parameters{
        {"five", 5}, {"text", "5"}, {"day", QDate(2026, 1, 1)}, {"none", Value()}};
    // Rows of MIX by their place in the constructor's list, for tests to update or remove.
    std::vector<Row> mixed;
};

TEST_F(AgainstSqlite, GivesTheRowsThatSqliteWould) {
    // Builds the part of a key that stands for a day: the eight bytes of its Julian day number in
    // the machine's own byte order. 9 January 2026 is 2461050 and 13 January is 2461054. It has to
    // agree with the form that the index hashes, or the check below says nothing about real
    // look-ups.
    const auto day = [](QDate date) {
        const qint64 number = date.toJulianDay();
        return std::string(reinterpret_cast<const char*>(&number), sizeof number);
    };
    // These guard the data rather than the queries. If the hash changes, the chosen keys stop
    // sharing one, and the statements would pass without meeting two different keys under the same
    // hash. Other colliding keys must then be found and put into both this test and the fixture's
    // rows.
    ASSERT_EQ(KeyIndex::hash_of({"k5333"}), KeyIndex::hash_of({"k27066"}));
    ASSERT_EQ(KeyIndex::hash_of({"t1250", day({2026, 1, 9})}), KeyIndex::hash_of({"t1659", day({2026, 1, 13})}));
    expect_sqlite_answers();
}

/// The look-ups' indexes are built by the first statements and must follow what changes after them.
TEST_F(AgainstSqlite, GivesTheRowsThatSqliteWouldAfterChangesInTheOpenTransaction) {
    // This call is a preparation as much as a check: without it, the changes below would come
    // before there is an index to go stale.
    expect_sqlite_answers();
    Transaction change(tables);
    // The rows at 0 and 3 trade text, number and day. An index left as it was would still give the
    // fourth row for 'x' and the first for 'абв', so a mistake shows as wrong record numbers even
    // where the count of rows is right.
    change.update(mixed[0], {{"txt", "x"}, {"num", 2.25_d}, {"dat", QDate(2024, 2, 29)}});
    change.update(mixed[3], {{"txt", "абв"}, {"num", 5}, {"dat", QDate(2026, 1, 1)}});
    // The row with an empty text goes, but the row with nothing but its flag written remains, so
    // look-ups of blank text still have something to find.
    change.remove(mixed[4]);
    // Repeats the text, number, whole number and day of the row at 1, so keys that are already
    // known gain another row.
    change.append(MIX, {{"txt", "АБВ"}, {"num", -1.5_d}, {"whole", -3}, {"dat", QDate(2025, 12, 31)}});
    expect_sqlite_answers();
    // Recoding keeps the letters but stores them as other bytes, so keys or copies made from the
    // earlier bytes no longer fit. Both tables change together here and the transaction is still
    // open; the next test recodes one table alone.
    change.recode(MIX, CodePage::cp866);
    change.recode(OTHER, CodePage::cp866);
    expect_sqlite_answers();
}

/// The copies that look-ups read are of one state of a table: another PC's change, a pack or a new code page of one
/// table alone must be seen by the next statement.
TEST_F(AgainstSqlite, GivesTheRowsThatSqliteWouldAfterTheTablesChangeBetweenStatements) {
    expect_sqlite_answers();
    // A second Host with its own Tables shares nothing in memory with this one, so the first PC
    // can learn of the change only from the files.
    const Host pc2 = other_pc();
    {
        Tables theirs(pc2);
        Transaction change(theirs);
        const Table mix = theirs[MIX];
        // The rows are gathered before any change, so the updates do not disturb a walk over the
        // table. They come from theirs, as the rows in mixed were made through the other Tables
        // object.
        std::vector<Row> rows(mix.begin(), mix.end());
        // The first row takes the text, day and number of the fourth row of OTHER: '05', 29
        // February 2024 and 2.25. It must now be found by each of these keys, alone or together,
        // and no longer by its former ones.
        change.update(rows[0], {{"txt", "05"}, {"dat", QDate(2024, 2, 29)}, {"num", 2.25_d}});
        // Position 5 is the row that held '05' before, so the changed first row takes over its
        // text key instead of joining it.
        change.remove(rows[5]);
        change.append(MIX, {{"txt", "x"}, {"num", 5}, {"whole", 5}, {"dat", QDate(2026, 1, 1)}});
        change.append(MIX, {{"txt", "абв"}, {"num", 12}, {"whole", 12}, {"dat", QDate(2026, 1, 2)}});
        // The partner table changes too. Its new row meets rows of MIX by text, by number and by
        // day, two of which were appended just above.
        change.append(OTHER, {{"code", "x"}, {"n", 12}, {"day", QDate(2026, 1, 2)}});
        change.commit();
    }
    expect_sqlite_answers();
    {
        Transaction change(tables);
        // A pack can move rows to other record numbers, so an index or copy that refers to the old
        // numbers would point at the wrong rows. For the same reason mixed is not used from here
        // on.
        change.pack(MIX);
        change.commit();
    }
    expect_sqlite_answers();
    {
        Transaction change(tables);
        // From now on the two tables store their texts in different code pages, so m.txt = o.code
        // has to match letters and not stored bytes.
        change.recode(MIX, CodePage::cp866);
        change.commit();
    }
    expect_sqlite_answers();
}

/// Each look-up by other columns has a copy of its own, more than a table keeps, and an aggregate holds a text
/// of the first all through the statement.
TEST_F(AgainstSqlite, GivesTheRowsThatSqliteWouldWithManyLookUpsIntoOneTable) {
    sqlite3* database = nullptr;
    sqlite3_open(":memory:", &database);
    copy_into_sqlite(database);
    // Five aliases of MIX are looked up by text, day, number, whole number and flag. An aggregate
    // without GROUP BY gives a single row, so there is nothing to sort. The largest a.txt so far
    // has to stay readable while the look-ups for the other aliases come and go, or its length
    // would be wrong.
    const char* const sql =
        "SELECT length(max(a.txt)), length(min(b.txt)), count(*) FROM OTHER o JOIN MIX a ON a.txt = o.code "
        "JOIN MIX b ON b.dat = o.day JOIN MIX c ON c.num = o.n JOIN MIX d ON d.whole = o.n "
        "JOIN MIX e ON e.flag = (o.n > 0)";
    EXPECT_EQ(our_answer(sql, false), sqlite_answer(database, sql, false));
    sqlite3_close(database);
}

/// Many rows of few values each, so that look-ups into the copy find many rows of each key, also where texts,
/// days and numbers are blank, differ only in case, trailing blanks or letters that look alike, or are longer than
/// a field of the copy holds; and again once many of them have changed.
TEST_F(AgainstSqlite, GivesTheRowsThatSqliteWouldOverManyRowsOfFewValues) {
    // In UTF-8 абвгдеж takes 14 bytes, абвгдежx 15 and абвгдежз 16, so these three lie at and just
    // beyond the size of the copy's text field. With sixteen texts over 3,000 rows, each is
    // expected nearly 190 times.
    const char* const texts[] = {"абв",     "АБВ",      "ABB", "АВВ", "x", "X",    " x",       "",
                                 "абвгдеж", "абвгдежз", "5",   "05",  "ї", "Ґава", "абвгдежx", "-1.5"};
    const QDate days[] = {{}, {2026, 1, 1}, {2025, 12, 31}, {2024, 2, 29}, {2026, 3, 1}};
    const Decimal numbers[] = {0, 5, -1.5_d, 2.25_d, 0.01_d, -0.01_d, 1'000'000.01_d, -999'999.99_d, 12};
    // The fixed seed makes a failure repeatable: the sequence of mt19937 is set by the C++
    // standard, and values listed in braces are evaluated from left to right. One more pick
    // anywhere changes all data drawn after it, including the later changes.
    std::mt19937 random(2026);
    // The array is taken by reference so that std::size can count it; passed by value it would
    // become a pointer and not compile.
    const auto pick = [&](const auto& values) { return values[random() % std::size(values)]; };
    {
        Transaction change(tables);
        for (int row = 0; row < 3'000; ++row) {
            // The remainder is turned into an int before 3 is taken off, because the generator
            // gives unsigned numbers and 0 - 3 would wrap round to a huge value. The result runs
            // from -3 to 3.
            const Row added = change.append(MIX, {{"txt", pick(texts)},
                                                  {"dat", pick(days)},
                                                  {"num", pick(numbers)},
                                                  {"whole", static_cast<int>(random() % 7) - 3},
                                                  {"flag", random() % 2 == 0}});
            // Removes rows 0, 17, 34 and so on up to 2992, 177 in all, so long runs of equal keys
            // have gaps that look-ups must step over.
            if (row % 17 == 0) change.remove(added);
        }
        for (int row = 0; row < 40; ++row) {
            // Forty rows drawn from the same values repeat keys on this side of the joins too, so
            // the same key is looked up more than once in a statement.
            change.append(OTHER, {{"code", pick(texts)}, {"n", pick(numbers)}, {"day", pick(days)}});
        }
        change.commit();
    }
    // Grouping keeps the answers short, while counts and sums still depend on all the joined rows:
    // one row missing or doubled changes a total. The amounts have two decimals, so times 100 they
    // survive the cut to whole numbers.
    const char* const grouped_statements[] = {
        "SELECT o.recno, count(*), sum(m.num) * 100, min(m.num) * 100, max(m.num) * 100, sum(m.whole), "
        "length(max(m.txt)), length(min(m.txt)), max(m.dat) = o.day FROM OTHER o JOIN MIX m ON m.txt = o.code "
        "GROUP BY o.recno",
        "SELECT o.recno, count(*), sum(m.num) * 100, total(m.num) * 100, avg(m.whole) * 1000, "
        "count(DISTINCT m.txt) FROM OTHER o JOIN MIX m ON m.num = o.n GROUP BY o.recno",
        "SELECT o.recno, count(*), sum(m.num) * 100, sum(length(m.txt)), sum(m.dat > o.day) FROM OTHER o "
        "JOIN MIX m ON m.dat = o.day GROUP BY o.recno",
        "SELECT o.recno, count(*), sum(m.num) * 100 FROM OTHER o JOIN MIX m ON m.txt = o.code AND m.dat = o.day "
        "GROUP BY o.recno",
        "SELECT o.recno, count(*), sum(m.whole) FROM OTHER o JOIN MIX m ON m.txt = o.code AND m.dat > '2025-12-31' "
        "AND m.num < o.n GROUP BY o.recno",
        "SELECT o.recno, count(*), sum(m.num) * 100 FROM OTHER o JOIN MIX m ON m.flag = (o.n > 0) "
        "AND m.dat <= o.day AND m.txt >= o.code GROUP BY o.recno",
        "SELECT o.recno, count(*) FROM OTHER o JOIN MIX m ON m.whole = o.n AND m.txt = 'абвгдежx' "
        "GROUP BY o.recno",
        "SELECT m.txt = o.code, m.dat = '', count(*), sum(m.num) * 100 FROM OTHER o JOIN MIX m "
        "ON m.dat = o.day GROUP BY 1, 2",
    };
    // Hides the fixture's method of the same name within this test, so the calls below run the
    // grouped statements and not the long lists. It too takes a new copy of the rows at each call.
    const auto expect_sqlite_answers = [&] {
        sqlite3* database = nullptr;
        sqlite3_open(":memory:", &database);
        copy_into_sqlite(database);
        for (const char* sql : grouped_statements) {
            EXPECT_EQ(our_answer(sql, true), sqlite_answer(database, sql, true)) << sql;
        }
        sqlite3_close(database);
    };
    expect_sqlite_answers();

    // Then rows change in their keys and outside them, in the open transaction and on another PC, after the
    // statements above have made their indexes and copies.
    const auto change_some = [&](Transaction& change, int every) {
        const Table mix = change[MIX];
        const std::vector<Row> rows(mix.begin(), mix.end());
        // With a step of 7 about one row in seven is touched and the rest stay as they were, so an
        // index has to mix old and new entries correctly.
        for (std::size_t at = 0; at < rows.size(); at += every) {
            // One of four changes by chance. A new text moves a row to another text key; a new
            // number and day move it under two others; a new whole number leaves most of the joins
            // alone but alters the sums; the last takes the row away.
            switch (random() % 4) {
                case 0: change.update(rows[at], {{"txt", pick(texts)}}); break;
                case 1: change.update(rows[at], {{"num", pick(numbers)}, {"dat", pick(days)}}); break;
                case 2: change.update(rows[at], {{"whole", 3}}); break;
                default: change.remove(rows[at]);
            }
        }
        // Leaves whole and flag unwritten, so blank values also reach the sums and the join by
        // flag.
        change.append(MIX, {{"txt", pick(texts)}, {"dat", pick(days)}, {"num", pick(numbers)}});
    };
    {
        // The comparison runs before the commit, so the queries must see changes that exist only
        // in this transaction. The commit then makes them part of what the other PC starts from.
        Transaction open(tables);
        change_some(open, 7);
        expect_sqlite_answers();
        open.commit();
    }
    const Host pc2 = other_pc();
    {
        Tables theirs(pc2);
        Transaction change(theirs);
        // This PC takes no part in the change, and its indexes and copies date from the statements
        // before it. The comparison that follows passes only if they are renewed or brought up to
        // date.
        change_some(change, 5);
        change.commit();
    }
    expect_sqlite_answers();
}

}  // namespace
}  // namespace kriostor
