#include "platform/query/source.h"

namespace kriostor {
namespace {

/// The value as the store compares it; nothing when the column cannot hold one of its kind.
std::optional<Value> key_value(const SqlValue& held, FieldType type) {
    const Value value = plain_value(held);
    const bool wants_text = type == FieldType::text || type == FieldType::date;
    if (value.kind() != (wants_text ? Value::Kind::text : Value::Kind::number)) return std::nullopt;
    if (type == FieldType::date) return date_in(value.text());
    return type == FieldType::flag ? Value(value.flag()) : value;
}

}  // namespace

size_t Source::KeyHash::operator()(const Key& key) const {
    size_t hash = 0;
    for (const SqlValue& value : key) hash = hash * 1'000'003 + std::hash<SqlValue>()(value);
    return hash;
}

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
    if (const auto known = index.find(key); known != index.end()) return &known->second;

    FieldValues values;
    Key usual_key;  // 5.0 as 5, a text without its trailing blanks
    for (size_t i = 0; i < columns.size(); ++i) {
        const Column& column = structure().columns()[columns[i]];
        const auto value = key_value(key[i], column.type);
        if (!value) return nullptr;
        values.emplace_back(column.name, *value);
        usual_key.push_back(to_sql(*value));
    }
    if (work_table_) return &index[usual_key];

    std::vector<int>& numbers = index[key];
    for (const Row& row : table_->find_all(values)) numbers.push_back(row.recno());
    return &numbers;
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
