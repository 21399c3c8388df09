#include "platform/query/source.h"
#include "platform/store/dbf/fields.h"
#include "platform/store/row_access.h"

namespace kriostor {
namespace {

struct VirtualTable : sqlite3_vtab {
    Source& source;
    /// The columns that each plan looks rows up by, or else the order in which it reads every row. Plan 0 reads
    /// every row as stored.
    struct Plan {
        std::vector<int> columns;
        std::vector<Source::Term> order;
    };
    std::vector<Plan> plans{{}};
    /// The source's, which every field read asks for.
    const std::vector<Column>* stored_columns = &source.structure().columns();

    const std::vector<Column>& columns() const { return *stored_columns; }
    /// `recno` follows the table's own columns.
    bool is_recno(int column) const { return column < 0 || column == std::ssize(columns()); }
};

constexpr int plan_by_recno = -1;

/// A text field of a stored record in UTF-8, and the record's number.
struct Converted {
    qint64 number = 0;
    std::string text;
};

struct Cursor : sqlite3_vtab_cursor {
    VirtualTable& table() const { return *static_cast<VirtualTable*>(pVtab); }
    qint64 number() const { return found ? (*found)[at] : at; }

    void skip_deleted() {
        const Source& source = table().source;
        if (source.records()) {
            while (at < end && !(record = source.record(number()))) ++at;
            row_number = 0;
        } else {
            while (at < end && !(row = source.row(number()))) ++at;
        }
    }

    /// The current row of a stored table, made only for a field that cannot be read from its bytes.
    const Row& stored_row() const {
        if (row_number != number()) {
            row = table().source.row(number());
            row_number = number();
        }
        return row;
    }

    /// `at` runs up to `end` through `found`, or without it through the row numbers themselves.
    const std::vector<int>* found = nullptr;
    qint64 at = 0;
    qint64 end = 0;
    /// Of a stored table.
    const char* record = nullptr;
    /// Of a work table; of a stored one when `row_number` is the current one.
    mutable Row row;
    mutable qint64 row_number = 0;
    Source::Key key;
    /// For each column.
    mutable std::vector<Converted> converted;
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

bool can_look_up(const VirtualTable& table, sqlite3_index_info* info, int constraint) {
    const auto& [column, operation, usable, offset] = info->aConstraint[constraint];
    if (!usable || operation != SQLITE_INDEX_CONSTRAINT_EQ) return false;
    if (table.is_recno(column)) return true;
    const FieldType type = table.columns()[column].type;
    return type != FieldType::memo && type != FieldType::picture && type != FieldType::moment &&
           qstricmp(sqlite3_vtab_collation(info, constraint), "nocase") != 0;
}

/// The order that SQLite asks of a whole table, when it is one of plain stored columns that rows can be sorted by.
std::vector<Source::Term> ordering(const VirtualTable& table, sqlite3_index_info* info) {
    std::vector<Source::Term> order;
    for (int term = 0; term < info->nOrderBy; ++term) {
        const auto [column, descending] = info->aOrderBy[term];
        if (table.is_recno(column)) return {};
        const FieldType type = table.columns()[column].type;
        if (type == FieldType::memo || type == FieldType::picture || type == FieldType::moment) return {};
        order.emplace_back(column, descending != 0);
    }
    return order;
}

/// SQLite still checks each row that a look-up gives, so a look-up may give too many rows but never too few.
int choose_plan(sqlite3_vtab* base, sqlite3_index_info* info) {
    auto& table = *static_cast<VirtualTable*>(base);
    std::map<int, int> constraint_by_column;
    for (int i = 0; i < info->nConstraint; ++i) {
        if (!can_look_up(table, info, i)) continue;
        if (table.is_recno(info->aConstraint[i].iColumn)) {
            info->aConstraintUsage[i].argvIndex = 1;
            info->idxNum = plan_by_recno;
            info->estimatedCost = info->estimatedRows = 1;
            return SQLITE_OK;
        }
        constraint_by_column.try_emplace(info->aConstraint[i].iColumn, i);
    }

    // Nothing is known of the values. A flag or a kind halves the rows; any other key is taken for a code, of which
    // directories have a few thousand.
    double rows = table.source.last_number();
    std::vector<int> columns;
    for (const auto& [column, constraint] : constraint_by_column) {
        columns.push_back(column);
        info->aConstraintUsage[constraint].argvIndex = static_cast<int>(columns.size());
        rows /= table.columns()[column].width == 1 ? 2 : 2000;
    }
    info->estimatedRows = 1 + static_cast<qint64>(rows);
    // A plan that reads a whole table again for each row of another must lose even when both are small.
    info->estimatedCost = columns.empty() ? 100 + rows : 2 + rows;
    std::vector<Source::Term> order = columns.empty() ? ordering(table, info) : std::vector<Source::Term>{};
    if (!order.empty()) {
        // Sorted once for the run, where SQLite would sort every row joined to it; its planner weighs its own sorting
        // so lightly that only the least cost makes it take the order.
        info->orderByConsumed = 1;
        info->estimatedCost = 1;
    }
    info->idxNum = static_cast<int>(table.plans.size());
    table.plans.push_back({std::move(columns), std::move(order)});
    return SQLITE_OK;
}

void start(Cursor& cursor, int plan, std::span<sqlite3_value*> arguments) {
    Source& source = cursor.table().source;
    cursor.found = nullptr;
    cursor.at = cursor.end = 1;
    cursor.key.clear();
    for (sqlite3_value* argument : arguments) {
        if (sqlite3_value_type(argument) == SQLITE_NULL) return;
        cursor.key.push_back(read_sql(argument));
    }
    if (plan == plan_by_recno) {
        cursor.at = std::min<qint64>(sqlite3_value_int64(arguments[0]), source.last_number() + 1);
        cursor.end = cursor.at + 1;
    } else if (const auto& [columns, order] = cursor.table().plans[plan]; !order.empty()) {
        cursor.found = &source.ordered(order);
        cursor.at = 0;
        cursor.end = std::ssize(*cursor.found);
    } else if (!arguments.empty() && (cursor.found = source.find(columns, cursor.key))) {
        cursor.at = 0;
        cursor.end = std::ssize(*cursor.found);
    } else {
        cursor.end = source.last_number() + 1;
    }
    cursor.skip_deleted();
}

constexpr qint64 powers_of_ten[] = {1, 10, 100, 1'000, 10'000, 100'000, 1'000'000};

/// The number of a field of blanks, a sign, at most fifteen digits and a point, as a whole number and its decimals.
std::optional<std::pair<qint64, int>> plain_number(std::string_view bytes) {
    std::size_t at = bytes.find_first_not_of(' ');
    if (at == std::string_view::npos) return std::pair<qint64, int>{0, 0};
    const bool negative = bytes[at] == '-';
    at += negative;
    qint64 number = 0;
    int digits = 0;
    int decimals = -1;
    for (; at < bytes.size(); ++at) {
        if (bytes[at] == '.' && decimals < 0) {
            decimals = 0;
        } else if (bytes[at] >= '0' && bytes[at] <= '9' && ++digits <= 15) {
            number = number * 10 + (bytes[at] - '0');
            if (decimals >= 0) ++decimals;
        } else {
            return std::nullopt;
        }
    }
    if (decimals >= std::ssize(powers_of_ten)) return std::nullopt;
    return std::pair<qint64, int>{negative ? -number : number, std::max(decimals, 0)};
}

/// The UTF-8 of each byte of a code page, as its decoding gives it.
const std::array<std::string, 256>& utf8_letters(CodePage page) {
    const auto letters_of = [](CodePage page) {
        std::array<std::string, 256> letters;
        for (int byte = 0; byte < 256; ++byte) {
            letters[byte] = decode(std::string(1, static_cast<char>(byte)), page).toStdString();
        }
        return letters;
    };
    static const auto cp1251 = letters_of(CodePage::cp1251), cp866 = letters_of(CodePage::cp866);
    return page == CodePage::cp866 ? cp866 : cp1251;
}

/// Gives a field of a stored row straight from its bytes, as to_sql would give its value, for the kinds of field
/// that reports read most; false for any other. A pass through Value costs several times as much.
bool give_stored(sqlite3_context* context, const dbf::Format& format, const char* record, qint64 number,
                 const Column& column, int place, Converted& converted) {
    const dbf::Slot& slot = format.slots[place];
    if (slot.null_bit >= 0 || slot.letter != static_cast<char>(column.type)) return false;
    switch (column.type) {
        case FieldType::text: {
            const std::string_view text = dbf::text_bytes_of(slot, record);
            if (std::ranges::none_of(text, [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; })) {
                sqlite3_result_text(context, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
                return true;
            }
            // The columns of an outer table are read again for each row joined to it, so a row's decoded text is
            // kept until the cursor reads another.
            if (converted.number != number) {
                const auto& letters = utf8_letters(format.page);
                converted.text.clear();
                for (const char byte : text) converted.text += letters[static_cast<unsigned char>(byte)];
                converted.number = number;
            }
            sqlite3_result_text(context, converted.text.data(), static_cast<int>(converted.text.size()),
                                SQLITE_TRANSIENT);
            return true;
        }
        case FieldType::date: {
            const std::string_view day = dbf::bytes_of(slot, record);
            if (day == "        ") {
                sqlite3_result_text(context, "", 0, SQLITE_STATIC);
                return true;
            }
            // A day that its month has; anything else is QDate's to judge.
            if (slot.width != 8 || !std::ranges::all_of(day, [](char c) { return c >= '0' && c <= '9'; })) return false;
            const auto number_at = [&](int at, int digits) {
                int number = 0;
                for (const char digit : day.substr(at, digits)) number = number * 10 + (digit - '0');
                return number;
            };
            const int year = number_at(0, 4), month = number_at(4, 2), day_of_month = number_at(6, 2);
            constexpr int month_days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
            const bool is_leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
            if (year == 0 || month < 1 || month > 12 || day_of_month < 1 ||
                day_of_month > month_days[month - 1] + (month == 2 && is_leap)) {
                return false;
            }
            const char text[10] = {day[0], day[1], day[2], day[3], '-', day[4], day[5], '-', day[6], day[7]};
            sqlite3_result_text(context, text, 10, SQLITE_TRANSIENT);
            return true;
        }
        case FieldType::number: {
            const auto number = plain_number(dbf::bytes_of(slot, record));
            if (!number) return false;
            const auto [digits, decimals] = *number;
            if (digits % powers_of_ten[decimals] == 0) {
                sqlite3_result_int64(context, digits / powers_of_ten[decimals]);
            } else {
                sqlite3_result_double(context,
                                      static_cast<double>(digits) / static_cast<double>(powers_of_ten[decimals]));
            }
            return true;
        }
        default: return false;
    }
}

int give_column(sqlite3_vtab_cursor* base, sqlite3_context* context, int column) {
    const auto& cursor = *static_cast<Cursor*>(base);
    const VirtualTable& table = cursor.table();
    if (table.is_recno(column)) {
        sqlite3_result_int64(context, cursor.number());
        return SQLITE_OK;
    }
    const Records* records = table.source.records();
    if (records && give_stored(context, records->format(), cursor.record, cursor.number(), table.columns()[column],
                               column, cursor.converted[column])) {
        return SQLITE_OK;
    }
    const Row& row = records ? cursor.stored_row() : cursor.row;
    kriostor::guarded(context, [&] { give_sql(context, to_sql(row[table.columns()[column].name])); });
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
                *cursor = opened;
            });
        },
    .xClose =
        [](sqlite3_vtab_cursor* cursor) {
            delete static_cast<Cursor*>(cursor);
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
            ++cursor.at;
            return guarded(cursor.pVtab, [&] { cursor.skip_deleted(); });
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

void add_virtual_table(sqlite3* database, const QString& name, Source& source) {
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
