#include "platform/query/source.h"

#include <numeric>

#include "platform/query/functions.h"
#include "platform/store/key_index.h"
#include "platform/store/row_access.h"
#include "platform/store/snapshot.h"
#include "platform/text/strings.h"

namespace kriostor {
namespace {

/// The value as the store compares it; nothing when the column cannot hold one of its kind.
std::optional<Value> key_value(const SqlValue& held, FieldType type) {
    const Value value = plain_value(held);
    const bool wants_text = type == FieldType::text || type == FieldType::date;
    if (value.kind() != (wants_text ? Value::Kind::text : Value::Kind::number)) return std::nullopt;
    if (type == FieldType::date) {
        // The collation takes no heed of trailing blanks; a text of another shape is no day, but may equal one.
        const QString day = without_trailing_blanks(value.text());
        const QDate found = date_in(day);
        if (!day.isEmpty() && !found.isValid()) return std::nullopt;
        return Value(found);
    }
    return type == FieldType::flag ? Value(value.flag()) : value;
}

/// As SQLite compares two values of a column: null, then numbers, then texts, then bytes.
int compare_sql(const SqlValue& a, const SqlValue& b) {
    const auto rank = [](const SqlValue& value) {
        static constexpr int ranks[] = {0, 1, 1, 2, 3};
        return ranks[value.index()];
    };
    if (rank(a) != rank(b)) return rank(a) < rank(b) ? -1 : 1;
    if (const auto* text = std::get_if<std::string>(&a)) return compare_store_texts(*text, std::get<std::string>(b));
    if (const auto* bytes = std::get_if<QByteArray>(&a)) {
        const int order = bytes->compare(std::get<QByteArray>(b));
        return order < 0 ? -1 : order > 0;
    }
    if (rank(a) == 0) return 0;
    if (std::holds_alternative<qint64>(a) && std::holds_alternative<qint64>(b)) {
        const auto order = std::get<qint64>(a) <=> std::get<qint64>(b);
        return order < 0 ? -1 : order > 0;
    }
    const auto number = [](const SqlValue& value) {
        return std::holds_alternative<qint64>(value) ? static_cast<long double>(std::get<qint64>(value))
                                                     : static_cast<long double>(std::get<double>(value));
    };
    return number(a) < number(b) ? -1 : number(a) > number(b);
}

}  // namespace

std::optional<double> Reading::rows_outside(const void* cursor, qint64 look_ups) const {
    double rows = 1;
    bool is_known = false;
    for (const auto& [other, run] : runs_) {
        if (other == cursor || *run.at >= *run.end) continue;
        rows *= run.rows;
        if (run.is_whole) rows *= std::min(1.0, static_cast<double>(look_ups) / static_cast<double>(*run.given + 1));
        is_known = is_known || run.is_whole;
    }
    if (!is_known) return std::nullopt;
    return rows;
}

size_t Source::KeyHash::operator()(const Key& key) const {
    size_t hash = 0;
    for (const SqlValue& value : key) hash = hash * 1'000'003 + std::hash<SqlValue>()(value);
    return hash;
}

Source::Source(Table table) : table_(std::move(table)), records_(&RowAccess::snapshot(*table_).records()) {}

Row Source::row(qint64 number) const {
    if (number < 1 || number > last_number()) return {};
    if (work_table_) return work_table_->rows[number - 1];
    Row row = table_->at(static_cast<int>(number));
    if (row.is_deleted()) return {};
    return row;
}

const std::vector<int>* Source::find(const std::vector<int>& columns, const Key& key) {
    const auto [place, is_new] = indexes_.try_emplace(columns);
    Index& index = place->second;
    if (is_new && work_table_) index = index_work_table(columns);
    if (const auto known = index.find(key); known != index.end()) {
        looked_up_[columns] += std::ssize(known->second);
        return &known->second;
    }

    const auto values = key_values(columns, key);
    if (!values) return nullptr;
    if (work_table_) {
        Key usual_key;  // 5.0 as 5, a text without its trailing blanks
        for (const auto& [name, value] : *values) usual_key.push_back(to_sql(value));
        return &index[usual_key];
    }

    std::vector<int>& numbers = index[key];
    RowAccess::snapshot(*table_).add_candidates(*values, numbers);
    looked_up_[columns] += std::ssize(numbers);
    return &numbers;
}

std::optional<FieldValues> Source::key_values(const std::vector<int>& columns, const Key& key) const {
    FieldValues values;
    for (size_t i = 0; i < columns.size(); ++i) {
        const Column& column = structure().columns()[columns[i]];
        const auto value = key_value(key[i], column.type);
        if (!value) return std::nullopt;
        values.emplace_back(column.name, *value);
    }
    return values;
}

std::shared_ptr<const KeyGroups> Source::groups(const std::vector<int>& key_columns, const std::vector<int>& columns,
                                                bool at_once) {
    if (!table_) return nullptr;
    const Snapshot& snapshot = RowAccess::snapshot(*table_);
    const auto fits = [&](const Snapshot::Derived& derived) {
        const auto* groups = dynamic_cast<const KeyGroups*>(&derived);
        return groups && groups->covers(key_columns, columns);
    };
    // SQLite may hold a text of a copy until the statement ends, and a table keeps only a few: those of this
    // statement stay here while it runs, whatever the table lets go of.
    if (const auto used = std::ranges::find_if(used_groups_, [&](const auto& groups) { return fits(*groups); });
        used != used_groups_.end()) {
        return *used;
    }
    if (auto kept = snapshot.derived(fits)) {
        return used_groups_.emplace_back(std::static_pointer_cast<const KeyGroups>(kept));
    }
    // Making the copy reads every record once, as do look-ups that find a sixteenth of them scattered over the file.
    if (!at_once && looked_up_[key_columns] * 16 < records_->count()) return nullptr;
    // Nor may it hold more memory than the records, besides the longer texts.
    if (KeyGroups::row_bytes(std::ssize(columns)) > records_->format().record_size()) return nullptr;
    auto made = std::make_shared<const KeyGroups>(snapshot.records(), key_columns, columns);
    snapshot.keep(made);
    return used_groups_.emplace_back(std::move(made));
}

std::optional<quint32> Source::group_of(const std::vector<int>& columns, const Key& key) const {
    // A look-up's key is nearly always a code of plain ASCII, which either code page stores as its very bytes: then
    // its part is those bytes without the trailing blanks, as the store makes it of the text.
    KeyIndex::Key parts;
    for (size_t i = 0; i < columns.size(); ++i) {
        const auto* text = std::get_if<std::string>(&key[i]);
        const bool is_plain = text && records_ && structure().columns()[columns[i]].type == FieldType::text &&
                              records_->format().slots[columns[i]].letter == 'C' &&
                              std::ranges::all_of(*text, [](char byte) { return byte >= ' ' && byte <= '~'; });
        if (!is_plain) break;
        std::string& part = parts.emplace_back(*text);
        part.erase(part.find_last_not_of(' ') + 1);
    }
    if (parts.size() == columns.size()) return KeyIndex::hash_of(parts);

    const auto values = key_values(columns, key);
    if (!values) return std::nullopt;
    return RowAccess::snapshot(*table_).group_of(*values);
}

const std::vector<int>& Source::ordered(const std::vector<Term>& terms) {
    const auto [place, is_new] = orders_.try_emplace(terms);
    std::vector<int>& numbers = place->second;
    if (!is_new) return numbers;
    // The keys of the live rows, row after row; a stored record's fields are read from its bytes where they can be.
    std::vector<int> live;
    std::vector<SqlValue> keys;
    std::vector<Converted> converted(structure().columns().size());
    for (int number = 1; number <= last_number(); ++number) {
        const char* bytes = record(number);
        Row found;
        if (!bytes && !(found = row(number))) continue;
        live.push_back(number);
        for (const auto& [column, descending] : terms) {
            const Column& of = structure().columns()[column];
            if (bytes) {
                if (const auto cell = stored_cell(records_->format(), bytes, number, of, column, converted[column])) {
                    keys.push_back(sql_of(*cell));
                    continue;
                }
                found = found ? found : row(number);
            }
            keys.push_back(to_sql(found[of.name]));
        }
    }
    const auto key_of = [&](int position, std::size_t term) -> const SqlValue& {
        return keys[static_cast<std::size_t>(position) * terms.size() + term];
    };
    std::vector<int> positions(live.size());
    std::iota(positions.begin(), positions.end(), 0);
    std::ranges::stable_sort(positions, [&](int a, int b) {
        for (size_t term = 0; term < terms.size(); ++term) {
            if (const int order = compare_sql(key_of(a, term), key_of(b, term)); order != 0) {
                return terms[term].second ? order > 0 : order < 0;
            }
        }
        return false;
    });
    numbers.reserve(positions.size());
    for (const int position : positions) numbers.push_back(live[position]);
    return numbers;
}

Source::Index Source::index_work_table(const std::vector<int>& columns) const {
    Index index;
    int number = 0;
    for (const Row& row : *work_table_) {
        Key key;
        for (const int column : columns) key.push_back(to_sql(row[structure().columns()[column].name]));
        index[std::move(key)].push_back(++number);
    }
    return index;
}

}  // namespace kriostor
