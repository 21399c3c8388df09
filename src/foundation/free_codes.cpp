/*
 * Finds the lowest unoccupied number for a column and spells it as a code, and keeps running
 * counters as rows of NREC. The code functions share one search, smallest_free, and differ in
 * which rows may occupy a number and in how the result is written. nrec and nrecb each open and
 * commit a Transaction of their own, while counter_of works inside the caller's.
 */
#include "foundation/free_codes.h"

#include "foundation/texts.h"
#include "platform/text/strings.h"
#include "schema/foundation_tables.h"

namespace kriostor {
namespace {

int number_of(const Value& value) {
    return value.kind() == Value::Kind::text ? number_in(value.text()) : value.whole();
}

/// `held` gives the number that a row takes up, or 0. The width is the stored column's, which may differ from the
/// declared one.
template <class Held>
int smallest_free(const Table& table, const Column& column, int minimum, Held held) {
    // N rows cannot fill N + 1 places.
    std::vector<bool> taken(table.record_count() + 1);
    for (int recno = 1; recno <= table.record_count(); ++recno) {
        // Place 0 stands for minimum + 1, so with a minimum of 0 a held 0 lands on -1 and occupies
        // nothing. In 64 bits the subtraction cannot overflow.
        const qint64 place = qint64{held(table.at(recno))} - minimum - 1;
        if (place >= 0 && place < std::ssize(taken)) taken[place] = true;
    }
    // Three rows holding 1, 2 and 4 mark places 0, 1 and 3 of four; the first free place is 2,
    // which gives 3.
    const int number = minimum + 1 + static_cast<int>(std::find(taken.begin(), taken.end(), false) - taken.begin());
    const Column* stored = table.structure().find(column);
    // The narrower width decides. A column that the table lacks counts as width 0, so no number
    // fits and the call throws.
    if (QString::number(number).size() > std::min(column.width, stored ? stored->width : 0)) {
        throw Error(QString("У таблиці %1 не залишилося вільних кодів.").arg(table.structure().table_name()));
    }
    return number;
}

Row find_counter(const Table& counters, const TableDef& counted) {
    for (const Row& row : counters) {
        if (row[NREC.fname].trimmed() == counted.name) return row;
    }
    return {};
}

}  // namespace

QString ins_ch(const Table& table, const Column& column) {
    const auto held = [&](const Row& row) {
        const QString code = row[column.name].text();
        // A number is held only if writing it anew gives the stored text: at width 4, "  04" reads
        // as 4 but differs from "   4", so 4 stays free.
        const int number = number_in(code);
        return code == right_aligned(number, column.width) ? number : 0;
    };
    return right_aligned(smallest_free(table, column, 0, held), column.width);
}

QString ins_chn(const Table& table, const Column& column) {
    return right_aligned(ins_n(table, column), column.width);
}

QString ins_chn_live(const Table& table, const Column& column) {
    const auto held = [&](const Row& row) { return row.is_deleted() ? 0 : number_of(row[column.name]); };
    return right_aligned(smallest_free(table, column, 0, held), column.width);
}

QString ins_ch_p00(const Table& table, const Column& column) {
    return p00(ins_n(table, column), column.width);
}

int ins_n(const Table& table, const Column& column, int minimum) {
    return smallest_free(table, column, minimum, [&](const Row& row) { return number_of(row[column.name]); });
}

int highest_number(const Table& table, FieldName column) {
    int highest = 0;
    for (const Row& row : table) highest = std::max(highest, number_of(row[column]));
    return highest;
}

Row counter_of(Transaction& change, const TableDef& counted) {
    if (const Row counter = find_counter(change[NREC], counted)) return counter;
    // Starting at the highest key keeps new numbers clear of existing rows: with keys up to 17,
    // the first nrec gives 18.
    const int highest = change.tables().exists(counted) ? highest_number(change[counted], counted.name) : 0;
    return change.append(NREC, {{NREC.fname, counted.name}, {NREC.valn, highest}});
}

int nrec(Tables& tables, const TableDef& counted) {
    Transaction change(tables);
    Row counter = counter_of(change, counted);
    change.save(counter.add(NREC.valn, 1));
    change.commit();
    return counter[NREC.valn];
}

bool nrecb(Tables& tables, const TableDef& counted, int number) {
    Transaction change(tables);
    Row counter = find_counter(change[NREC], counted);
    // With the counter at 18, only 18 can go back; accepting 17 would make the next nrec give out
    // 18 again.
    if (!counter || counter[NREC.valn] != number) return false;
    change.save(counter.add(NREC.valn, -1));
    change.commit();
    return true;
}

}  // namespace kriostor
