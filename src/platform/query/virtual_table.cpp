#include <QtEndian>

#include "platform/query/functions.h"
#include "platform/query/source.h"
#include "platform/query/stored_cell.h"
#include "platform/store/dbf/fields.h"
#include "platform/store/row_access.h"
#include "platform/text/strings.h"

namespace kriostor {
namespace {

struct VirtualTable : sqlite3_vtab {
    Source& source;
    /// The columns that each plan looks rows up by, or else the order in which it reads every row, and the
    /// comparisons that it checks each row by. Plan 0 reads every row as stored.
    struct Plan {
        std::vector<int> columns;
        std::vector<Source::Term> order;
        /// A column and SQLite's operator; the key's columns come first, as EQ.
        struct Term {
            int column = 0;
            unsigned char operation = 0;
            /// Whether the value is written in the statement; else it may be another table's column, whose kind
            /// decides how a text is compared with a number.
            bool is_constant = false;
            /// Whether it is another column that holds stored texts of the same kind, as Source tells.
            bool is_stored_text = false;
        };
        std::vector<Term> conditions;
        /// Where in a stored record the fields that the statement reads begin, a cache line apart at least.
        std::vector<int> offsets;
        /// The stored columns that the statement reads, in order, where a look-up can take them from a copy: none
        /// where it reads a field that the copy does not hold.
        std::vector<int> copied;
        /// The rows that it is expected to give, and to find before its other comparisons.
        double rows = 0;
        double found_rows = 0;
    };
    std::vector<Plan> plans{{}};
    /// The source's, which every field read asks for.
    const std::vector<Column>* stored_columns = &source.structure().columns();

    const std::vector<Column>& columns() const { return *stored_columns; }
    /// `recno` follows the table's own columns.
    bool is_recno(int column) const { return column < 0 || column == std::ssize(columns()); }
};

constexpr int plan_by_recno = -1;

/// A comparison of a column with a value, which SQLite leaves to the cursor: a null on either side fails it.
struct Condition {
    int column = 0;
    unsigned char operation = 0;
    SqlValue value;
    /// Where the bytes of a stored field decide without a conversion: those of a text that the field must hold, or
    /// the digits of a day that a day is compared with.
    enum class Stored { no, text, day } stored = Stored::no;
    std::string stored_bytes;
    const dbf::Slot* slot = nullptr;

    /// Of a stored table. A look-up that reads a copy compares no text of a record, and needs no text in the code
    /// page.
    void prepare(const dbf::Format& format, const Column& column, bool for_records) {
        const dbf::Slot& slot = format.slots[this->column];
        const auto* text = std::get_if<std::string>(&value);
        if (!text || slot.null_bit >= 0 || slot.letter != static_cast<char>(column.type)) return;
        this->slot = &slot;
        if (column.type == FieldType::text && operation == SQLITE_INDEX_CONSTRAINT_EQ) {
            if (!for_records) return;
            // A text that the code page cannot hold is left to the comparison of texts.
            const QString wanted = without_trailing_blanks(QString::fromStdString(*text));
            stored_bytes = encode(wanted, format.page).toStdString();
            if (decode(stored_bytes, format.page) != wanted || stored_bytes.find('\0') != std::string::npos) return;
            stored = Stored::text;
        } else if (column.type == FieldType::date && text->size() == 10 && (*text)[4] == '-' && (*text)[7] == '-') {
            stored_bytes = text->substr(0, 4) + text->substr(5, 2) + text->substr(8, 2);
            if (is_day(stored_bytes)) stored = Stored::day;
        }
    }

    /// Whether it holds of a stored record, if its bytes can tell.
    std::optional<bool> holds_of_bytes(const char* record) const {
        if (stored == Stored::text) return dbf::text_bytes_of(*slot, record) == stored_bytes;
        if (stored == Stored::no) return std::nullopt;
        const std::string_view digits = dbf::bytes_of(*slot, record);
        if (digits == "        ") return holds_order(-1);
        if (!is_day(digits)) return std::nullopt;
        const int order = digits.compare(stored_bytes);
        return holds_order(order < 0 ? -1 : order > 0);
    }

    bool holds_order(int order) const {
        switch (operation) {
            case SQLITE_INDEX_CONSTRAINT_EQ: return order == 0;
            case SQLITE_INDEX_CONSTRAINT_GT: return order > 0;
            case SQLITE_INDEX_CONSTRAINT_GE: return order >= 0;
            case SQLITE_INDEX_CONSTRAINT_LT: return order < 0;
            case SQLITE_INDEX_CONSTRAINT_LE: return order <= 0;
            default: return false;
        }
    }

    /// `wanted` is the value as a cell.
    bool holds(const Cell& cell, const Cell& wanted) const {
        if (cell.type == SQLITE_NULL || wanted.type == SQLITE_NULL) return false;
        // Most rows that a look-up finds have its key to the byte.
        if (wanted.type == SQLITE_TEXT && cell.type == SQLITE_TEXT && operation == SQLITE_INDEX_CONSTRAINT_EQ &&
            cell.bytes == wanted.bytes) {
            return true;
        }
        return holds_order(compare_cells(cell, wanted));
    }

    /// Of `value`, once the condition stays where it is.
    Cell wanted;
    /// Where the column's fields are in the copy that the cursor reads, if it reads one.
    int place = -1;
    /// The field of the copy that equals the text looked up, where one can.
    std::optional<KeyGroups::Field> wanted_field;

    /// Ten characters of a day, as a number that orders as the characters do.
    using Day = unsigned __int128;
    static Day day_of(const char* characters) {
        quint64 first = 0;
        quint16 rest = 0;
        std::memcpy(&first, characters, sizeof first);
        std::memcpy(&rest, characters + sizeof first, sizeof rest);
        return Day{qFromBigEndian(first)} << 16 | qFromBigEndian(rest);
    }
    /// Of the day that a day is compared with: the days from the least to the greatest meet the condition.
    Day least_day = 0;
    Day greatest_day = 0;
    void order_days(const char* wanted) {
        const Day day = day_of(wanted);
        constexpr Day last = ~Day{0};
        switch (operation) {
            case SQLITE_INDEX_CONSTRAINT_EQ: least_day = greatest_day = day; break;
            case SQLITE_INDEX_CONSTRAINT_GT: std::tie(least_day, greatest_day) = std::pair(day + 1, last); break;
            case SQLITE_INDEX_CONSTRAINT_GE: std::tie(least_day, greatest_day) = std::pair(day, last); break;
            // Ten characters are never all zero bytes.
            case SQLITE_INDEX_CONSTRAINT_LT: std::tie(least_day, greatest_day) = std::pair(Day{0}, day - 1); break;
            case SQLITE_INDEX_CONSTRAINT_LE: std::tie(least_day, greatest_day) = std::pair(Day{0}, day); break;
            default: std::tie(least_day, greatest_day) = std::pair(last, Day{0});
        }
    }

    /// Of a row of the copy that the cursor reads, whose fields these are.
    bool holds_in_copy(const KeyGroups& copy, const KeyGroups::Field* fields) const {
        const KeyGroups::Field& field = fields[place];
        // A key is nearly always held as the very text looked up, and a day as ten characters of the same shape as
        // the day it is compared with.
        if (wanted_field && field == *wanted_field) return true;
        if (stored == Stored::day && field.type == SQLITE_TEXT && field.size == 10) {
            const Day day = day_of(field.bytes);
            return least_day <= day && day <= greatest_day;
        }
        return holds_in_cell(copy, field);
    }
    [[gnu::noinline]] bool holds_in_cell(const KeyGroups& copy, const KeyGroups::Field& field) const {
        return holds(copy.cell(field), wanted);
    }
};

struct Cursor : sqlite3_vtab_cursor {
    VirtualTable& table() const { return *static_cast<VirtualTable*>(pVtab); }
    qint64 number() const { return groups ? groups->number(at) : found ? (*found)[at] : at; }

    /// Moves on to the first live row from `at` that meets the conditions.
    void settle() {
        if (groups) return settle_in_copy();
        const Source& source = table().source;
        // A key's rows lie apart in the file, and each would keep the loop waiting for memory.
        constexpr qint64 ahead = 8;
        for (; at < end; ++at) {
            if (!addresses.empty()) {
                if (at + ahead < end && addresses[at + ahead]) {
                    __builtin_prefetch(addresses[at + ahead]);
                    for (const int offset : *offsets) __builtin_prefetch(addresses[at + ahead] + offset);
                }
                record = addresses[at];
                if (!record || *record == dbf::deleted_mark) continue;
            } else if (source.records() ? !(record = source.record(number())) : !(row = source.row(number()))) {
                continue;
            }
            row_number = 0;
            if (std::ranges::all_of(conditions, [&](const Condition& condition) {
                    if (condition.stored != Condition::Stored::no) {
                        if (const auto holds = condition.holds_of_bytes(record)) return *holds;
                    }
                    return condition.holds(cell(condition.column), condition.wanted);
                })) {
                return;
            }
        }
    }

    /// From the row at `at`, whose fields `copied` points to.
    void settle_in_copy() {
        // The copy's runs lie apart, and a run is a few pages long.
        constexpr qint64 ahead = 8;
        for (; at < end; ++at, copied += width) {
            if (at + ahead < end) {
                // A row's fields may begin in one cache line and end in the next.
                __builtin_prefetch(copied + ahead * width);
                __builtin_prefetch(reinterpret_cast<const char*>(copied + (ahead + 1) * width) - 1);
            }
            if (std::ranges::all_of(conditions,
                                    [&](const Condition& test) { return test.holds_in_copy(*groups, copied); }))
                return;
        }
    }

    void next() {
        ++given;
        ++at;
        if (groups) {
            copied += width;
            return settle_in_copy();
        }
        settle();
    }

    /// Where the records of `found` lie, found all at once: one at a time, each would wait for its block.
    void find_addresses() {
        addresses.clear();
        const Records* records = table().source.records();
        if (!records || !found) return;
        addresses.reserve(found->size());
        for (const int number : *found)
            addresses.push_back(number <= records->count() ? records->record(number) : nullptr);
    }

    /// The current row of a stored table, made only for a field that cannot be read from its bytes.
    const Row& stored_row() const {
        if (row_number != number()) {
            row = table().source.row(number());
            row_number = number();
        }
        return row;
    }

    Cell cell(int column) const {
        if (groups) {
            if (const int place = groups->place_of(column); place >= 0) return groups->cell(at, place);
        }
        return read_cell(column);
    }

    /// A field that no copy holds. The columns of an outer table are read again for each row joined to it.
    const Cell& read_cell(int column) const {
        auto& [read_number, read] = cells[column];
        if (const qint64 now = number(); read_number != now) {
            if (groups) record = table().source.record(now);
            read = fresh_cell(column);
            read_number = now;
        }
        return read;
    }

    Cell fresh_cell(int column) const {
        const VirtualTable& table = this->table();
        if (table.is_recno(column)) return Cell{SQLITE_INTEGER, number()};
        const Records* records = table.source.records();
        if (records) {
            if (const auto cell = stored_cell(records->format(), record, number(), table.columns()[column], column,
                                              converted[column])) {
                return *cell;
            }
        }
        const Row& row = records ? stored_row() : this->row;
        held[column] = to_sql(row[table.columns()[column].name]);
        return Cell::of(held[column]);
    }

    /// `at` runs up to `end` through the rows of `groups`, or through `found`, or without either through the row
    /// numbers themselves.
    std::shared_ptr<const KeyGroups> groups;
    /// The fields of the row at `at` in `groups`, and how many a row has.
    const KeyGroups::Field* copied = nullptr;
    std::ptrdiff_t width = 0;
    const std::vector<int>* found = nullptr;
    qint64 at = 0;
    qint64 end = 0;
    /// The rows given since the last start, and the look-ups started.
    qint64 given = 0;
    qint64 look_ups = 0;
    /// Of a stored table.
    mutable const char* record = nullptr;
    /// Of a work table; of a stored one when `row_number` is the current one.
    mutable Row row;
    mutable qint64 row_number = 0;
    Source::Key key;
    std::vector<Condition> conditions;
    /// Of the records of `found` in a stored table, null past the last.
    std::vector<const char*> addresses;
    /// Of the plan's fields in a record.
    const std::vector<int>* offsets = nullptr;
    /// For each column.
    mutable std::vector<Converted> converted;
    mutable std::vector<SqlValue> held;
    /// The last cell read of each column, and the number of its row.
    mutable std::vector<std::pair<qint64, Cell>> cells;
};

template <class Body>
int guarded(sqlite3_vtab* table, Body body) {
    try {
        body();
        return SQLITE_OK;
    } catch (const std::exception& error) {
        sqlite3_free(table->zErrMsg);
        table->zErrMsg = sqlite3_mprintf("%s", error.what());
        return SQLITE_ERROR;
    }
}

/// The type's first word tells SQLite how to compare; the rest comes back with a result's columns.
QString declaration(const Column& column) {
    const FieldType type = column.type;
    const bool is_number = type == FieldType::number || type == FieldType::integer || type == FieldType::flag;
    return QString("[%1] %2_%3(%4,%5) COLLATE store")
        .arg(column.name.text(), is_number                    ? "NUMERIC"
                                 : type == FieldType::picture ? "BLOB"
                                                              : "TEXT")
        .arg(static_cast<char>(type))
        .arg(column.width)
        .arg(column.scale);
}

int connect(sqlite3* database, void* data, int, const char* const*, sqlite3_vtab** table, char**) {
    Source& source = *static_cast<Source*>(data);
    QStringList declarations;
    for (const Column& column : source.structure().columns()) declarations << declaration(column);
    if (!source.structure().find("recno")) declarations << "recno HIDDEN NUMERIC_N(10,0)";
    const int status = sqlite3_declare_vtab(database, ("CREATE TABLE x (" + declarations.join(", ") + ')').toUtf8());
    if (status == SQLITE_OK) *table = new VirtualTable{{}, source};
    return status;
}

bool is_plain(const VirtualTable& table, int column) {
    const FieldType type = table.columns()[column].type;
    return type != FieldType::memo && type != FieldType::picture && type != FieldType::moment;
}

bool is_text(const VirtualTable& table, int column) {
    const FieldType type = table.columns()[column].type;
    return type != FieldType::number && type != FieldType::integer && type != FieldType::flag;
}

/// A comparison of a plain column with a value, by the collation that the column orders its texts by, which the
/// cursor can check as SQLite would.
bool can_check(const VirtualTable& table, sqlite3_index_info* info, int constraint) {
    const auto& [column, operation, usable, offset] = info->aConstraint[constraint];
    constexpr unsigned char comparisons[] = {SQLITE_INDEX_CONSTRAINT_EQ, SQLITE_INDEX_CONSTRAINT_GT,
                                             SQLITE_INDEX_CONSTRAINT_GE, SQLITE_INDEX_CONSTRAINT_LT,
                                             SQLITE_INDEX_CONSTRAINT_LE};
    if (!usable || table.is_recno(column) || std::ranges::find(comparisons, operation) == std::end(comparisons)) {
        return false;
    }
    // A text among the numbers of an IN may equal a number or not, as the values' kind makes it, which the cursor
    // is not told; and SQLite would check the rows found again as texts.
    if (is_text(table, column) && sqlite3_vtab_in(info, constraint, -1)) return false;
    return is_plain(table, column) &&
           (!is_text(table, column) || qstricmp(sqlite3_vtab_collation(info, constraint), "store") == 0);
}

/// The order that SQLite asks of a whole table, when it is one of plain stored columns that rows can be sorted by.
std::vector<Source::Term> ordering(const VirtualTable& table, sqlite3_index_info* info) {
    std::vector<Source::Term> order;
    for (int term = 0; term < info->nOrderBy; ++term) {
        const auto [column, descending] = info->aOrderBy[term];
        if (table.is_recno(column) || !is_plain(table, column)) return {};
        order.emplace_back(column, descending != 0);
    }
    return order;
}

/// The cursor checks every comparison that it takes, so SQLite checks none of them again; only the values of an IN
/// come one at a time, and SQLite keeps them. A look-up may give too many rows but never too few.
///
/// The costs are the rows read. SQLite multiplies an inner table's by the rows of the tables outside it, so a
/// table read whole is read whole for each of them, ordered or not.
int choose_plan(sqlite3_vtab* base, sqlite3_index_info* info) {
    auto& table = *static_cast<VirtualTable*>(base);
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& constraint = info->aConstraint[i];
        if (constraint.usable && constraint.op == SQLITE_INDEX_CONSTRAINT_EQ && table.is_recno(constraint.iColumn)) {
            info->aConstraintUsage[i].argvIndex = 1;
            info->idxNum = plan_by_recno;
            info->estimatedCost = info->estimatedRows = 1;
            return SQLITE_OK;
        }
    }

    VirtualTable::Plan plan;
    std::vector<int> key_constraints, other_constraints;
    for (int i = 0; i < info->nConstraint; ++i) {
        if (!can_check(table, info, i)) continue;
        const int column = info->aConstraint[i].iColumn;
        const bool is_key = info->aConstraint[i].op == SQLITE_INDEX_CONSTRAINT_EQ &&
                            std::ranges::find(plan.columns, column) == plan.columns.end();
        (is_key ? key_constraints : other_constraints).push_back(i);
        if (is_key) plan.columns.push_back(column);
    }

    // Nothing is known of the values. A flag or a kind halves the rows; any other key is taken for a code, of which
    // directories have a few thousand. A range keeps a quarter, as SQLite reckons of its own.
    const double all_rows = std::max(table.source.last_number(), 1);
    double found_rows = all_rows;
    for (const int column : plan.columns) found_rows /= table.columns()[column].width == 1 ? 2 : 2000;
    double rows = found_rows;
    int argument = 0;
    const auto take = [&](int i) {
        const int column = info->aConstraint[i].iColumn;
        sqlite3_value* constant = nullptr;
        const bool is_constant = sqlite3_vtab_rhs_value(info, i, &constant) == SQLITE_OK;
        info->aConstraintUsage[i].argvIndex = ++argument;
        // A text column compared with a column of numbers is compared as a number where its text reads as one,
        // and the cursor cannot tell such a column's number from a parameter's: SQLite checks again, unless the
        // column is only ever compared with stored texts.
        const bool is_stored_text =
            !is_constant && is_text(table, column) && table.source.is_compared_as_stored(column);
        info->aConstraintUsage[i].omit =
            !sqlite3_vtab_in(info, i, -1) && (is_constant || !is_text(table, column) || is_stored_text);
        plan.conditions.push_back({column, info->aConstraint[i].op, is_constant, is_stored_text});
    };
    for (const int i : key_constraints) take(i);
    for (const int i : other_constraints) {
        take(i);
        rows /= info->aConstraint[i].op == SQLITE_INDEX_CONSTRAINT_EQ ? 10 : 4;
    }
    info->estimatedRows = std::max<qint64>(1, static_cast<qint64>(rows));
    plan.rows = static_cast<double>(info->estimatedRows);
    plan.found_rows = found_rows;
    info->estimatedCost = plan.columns.empty() ? 10 + all_rows : 2 + found_rows;
    if (plan.columns.empty()) {
        plan.order = ordering(table, info);
        // Sorted once for the run, where SQLite would sort every row joined to it.
        info->orderByConsumed = !plan.order.empty();
    }
    // What EXPLAIN QUERY PLAN shows of it.
    QStringList names;
    for (const int column : plan.columns) names << table.columns()[column].name.text();
    const QString shown = !names.isEmpty()      ? "by " + names.join(", ")
                          : !plan.order.empty() ? QString("whole, in order")
                                                : QString("whole");
    info->idxStr = sqlite3_mprintf("%s", shown.toUtf8().constData());
    info->needToFreeIdxStr = 1;
    if (const Records* records = table.source.records()) {
        for (int column = 0; column < std::ssize(table.columns()); ++column) {
            if (!(info->colUsed & (sqlite3_uint64{1} << std::min(column, 63)))) continue;
            const dbf::Slot& slot = records->format().slots[column];
            if (!slot.in_memo()) plan.offsets.push_back(slot.offset);
        }
        std::ranges::sort(plan.offsets);
        if (!plan.columns.empty()) {
            for (int column = 0; column < std::ssize(table.columns()); ++column) {
                const bool is_used = (info->colUsed & (sqlite3_uint64{1} << std::min(column, 63))) ||
                                     std::ranges::find(plan.conditions, column, &VirtualTable::Plan::Term::column) !=
                                         plan.conditions.end();
                if (!is_used) continue;
                if (!is_plain(table, column)) {
                    plan.copied.clear();
                    break;
                }
                plan.copied.push_back(column);
            }
        }
        constexpr int line = 64;
        std::vector<int> apart;
        for (const int offset : plan.offsets) {
            if (apart.empty() || offset - apart.back() >= line) apart.push_back(offset);
        }
        plan.offsets = std::move(apart);
    }
    info->idxNum = static_cast<int>(table.plans.size());
    table.plans.push_back(std::move(plan));
    return SQLITE_OK;
}

/// The value as SQLite compares it with a column: a column of numbers takes a text that reads as one for the number,
/// and a column of texts takes a number for its text, as it does a parameter's or a literal's.
SqlValue compared_value(const VirtualTable& table, int column, sqlite3_value* value) {
    const int type = sqlite3_value_type(value);
    if (is_text(table, column)) {
        if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) return read_sql(value);
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return std::string(text, text + sqlite3_value_bytes(value));
    }
    if (type == SQLITE_TEXT) sqlite3_value_numeric_type(value);
    return read_sql(value);
}

/// Whether a look-up by the values of other tables' columns is expected to run for so many of their rows that its
/// finds come to a sixteenth of the table, which pays for a copy at once.
bool is_copied_at_once(const Cursor& cursor, const VirtualTable::Plan& plan) {
    const Source& source = cursor.table().source;
    const auto key = std::span(plan.conditions).first(plan.columns.size());
    if (!source.records() || std::ranges::all_of(key, &VirtualTable::Plan::Term::is_constant)) return false;
    const auto outside = source.reading().rows_outside(&cursor, cursor.look_ups);
    return outside && *outside * plan.found_rows * 16 >= source.records()->count();
}

void start(Cursor& cursor, int plan_number, std::span<sqlite3_value*> arguments) {
    Source& source = cursor.table().source;
    cursor.groups = nullptr;
    cursor.found = nullptr;
    cursor.at = cursor.end = 1;
    cursor.given = 0;
    cursor.key.clear();
    cursor.conditions.clear();
    if (plan_number == plan_by_recno) {
        if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) return;
        cursor.at = std::min<qint64>(sqlite3_value_int64(arguments[0]), source.last_number() + 1);
        cursor.end = cursor.at + 1;
        cursor.addresses.clear();
        return cursor.settle();
    }
    const VirtualTable::Plan& plan = cursor.table().plans[plan_number];
    cursor.offsets = &plan.offsets;
    bool by_key = true;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const auto [column, operation, is_constant, is_stored_text] = plan.conditions[i];
        const int type = sqlite3_value_type(arguments[i]);
        if (type == SQLITE_NULL) return;
        if (!is_constant && !is_stored_text && is_text(cursor.table(), column) &&
            (type == SQLITE_INTEGER || type == SQLITE_FLOAT)) {
            // Whether "05" equals 5 depends on where the 5 comes from, which SQLite knows.
            by_key = by_key && i >= plan.columns.size();
            continue;
        }
        // A stored text comes as it is; a number here is a parameter's, which the column takes for its text.
        SqlValue value = compared_value(cursor.table(), column, arguments[i]);
        if (i < plan.columns.size()) cursor.key.push_back(value);
        cursor.conditions.push_back({column, operation, std::move(value)});
    }
    for (Condition& condition : cursor.conditions) condition.wanted = Cell::of(condition.value);
    const auto prepare = [&](bool for_records) {
        if (const Records* records = source.records()) {
            for (Condition& condition : cursor.conditions) {
                condition.prepare(records->format(), cursor.table().columns()[condition.column], for_records);
            }
        }
    };
    const bool is_look_up = by_key && !cursor.key.empty();
    cursor.look_ups += is_look_up;
    source.reading().start(&cursor, {&cursor.at, &cursor.end, plan.rows, &cursor.given, plan.columns.empty()});
    if (is_look_up && !plan.copied.empty() &&
        (cursor.groups = source.groups(plan.columns, plan.copied, is_copied_at_once(cursor, plan)))) {
        if (const auto hash = source.group_of(plan.columns, cursor.key)) {
            prepare(false);
            for (Condition& condition : cursor.conditions) {
                condition.place = cursor.groups->place_of(condition.column);
                if (condition.operation == SQLITE_INDEX_CONSTRAINT_EQ && condition.wanted.type == SQLITE_TEXT) {
                    condition.wanted_field = KeyGroups::Field::of_text(condition.wanted.bytes);
                }
                if (condition.stored == Condition::Stored::day) condition.order_days(condition.wanted.bytes.data());
            }
            std::tie(cursor.at, cursor.end) = cursor.groups->rows_of(*hash);
            if (cursor.at == cursor.end) return;
            for (qint64 row = cursor.at; row < std::min(cursor.at + 8, cursor.end); ++row) cursor.groups->prefetch(row);
            cursor.copied = cursor.groups->fields_of(cursor.at);
            cursor.width = cursor.groups->fields_of(cursor.at + 1) - cursor.copied;
            return cursor.settle_in_copy();
        }
        cursor.groups = nullptr;
    }
    if (!plan.order.empty()) {
        cursor.found = &source.ordered(plan.order);
        cursor.at = 0;
        cursor.end = std::ssize(*cursor.found);
    } else if (is_look_up && (cursor.found = source.find(plan.columns, cursor.key))) {
        cursor.at = 0;
        cursor.end = std::ssize(*cursor.found);
    } else {
        cursor.end = source.last_number() + 1;
    }
    prepare(true);
    cursor.find_addresses();
    cursor.settle();
}

/// A field that no copy holds.
[[gnu::noinline]] void give_read(const Cursor& cursor, sqlite3_context* context, int column) {
    kriostor::guarded(context, [&] {
        const Cell& cell = cursor.read_cell(column);
        switch (cell.type) {
            case SQLITE_INTEGER: return sqlite3_result_int64(context, cell.whole);
            case SQLITE_FLOAT: return sqlite3_result_double(context, cell.fraction);
            case SQLITE_TEXT:
                return sqlite3_result_text(context, cell.bytes.data(), static_cast<int>(cell.bytes.size()),
                                           cell.lasting ? SQLITE_STATIC : SQLITE_TRANSIENT);
            case SQLITE_BLOB:
                return sqlite3_result_blob(context, cell.bytes.data(), static_cast<int>(cell.bytes.size()),
                                           SQLITE_TRANSIENT);
            default: return sqlite3_result_null(context);
        }
    });
}

int give_column(sqlite3_vtab_cursor* base, sqlite3_context* context, int column) {
    const auto& cursor = *static_cast<Cursor*>(base);
    // Asked for each field of each row: a field of the copy goes without the frame that a read field needs.
    if (cursor.groups) {
        if (const int place = cursor.groups->place_of(column); place >= 0) {
            cursor.groups->give(context, cursor.copied[place]);
            return SQLITE_OK;
        }
    }
    give_read(cursor, context, column);
    return SQLITE_OK;
}

// Without xCreate a module is itself a table of its name.
constexpr sqlite3_module module{
    .xConnect = connect,
    .xBestIndex = choose_plan,
    .xDisconnect =
        [](sqlite3_vtab* table) {
            delete static_cast<VirtualTable*>(table);
            return SQLITE_OK;
        },
    .xOpen =
        [](sqlite3_vtab* table, sqlite3_vtab_cursor** cursor) {
            return guarded(table, [&] {
                auto* opened = new Cursor{};
                opened->converted.resize(static_cast<VirtualTable*>(table)->columns().size());
                opened->held.resize(opened->converted.size());
                opened->cells.resize(opened->converted.size() + 1);  // and recno
                *cursor = opened;
            });
        },
    .xClose =
        [](sqlite3_vtab_cursor* cursor) {
            auto* closed = static_cast<Cursor*>(cursor);
            closed->table().source.reading().close(closed);
            delete closed;
            return SQLITE_OK;
        },
    .xFilter =
        [](sqlite3_vtab_cursor* cursor, int plan, const char*, int count, sqlite3_value** arguments) {
            return guarded(cursor->pVtab,
                           [&] { start(*static_cast<Cursor*>(cursor), plan, std::span(arguments, count)); });
        },
    .xNext =
        [](sqlite3_vtab_cursor* base) {
            auto& cursor = *static_cast<Cursor*>(base);
            return guarded(cursor.pVtab, [&] { cursor.next(); });
        },
    .xEof = [](sqlite3_vtab_cursor* base) -> int {
        const auto& cursor = *static_cast<Cursor*>(base);
        return cursor.at >= cursor.end;
    },
    .xColumn = give_column,
    .xRowid =
        [](sqlite3_vtab_cursor* cursor, sqlite3_int64* number) {
            *number = static_cast<Cursor*>(cursor)->number();
            return SQLITE_OK;
        },
};

}  // namespace

void add_virtual_table(sqlite3* database, const QString& name, Source& source, Reading& reading) {
    source.read_in(reading);
    sqlite3_create_module(database, name.toUtf8(), &module, &source);
}

std::optional<Column> declared_column(FieldName name, const char* declared_type) {
    Column column{name};
    char type = 0;
    if (!declared_type || std::sscanf(declared_type, "%*[A-Z]_%c(%d,%d)", &type, &column.width, &column.scale) != 3) {
        return std::nullopt;
    }
    column.type = static_cast<FieldType>(type);
    return column;
}

}  // namespace kriostor
