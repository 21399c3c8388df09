/*
 * Turns the raw columns of a query, in which dates are texts and flags are numbers, into a
 * WorkTable with typed columns. The expected type of a column is kept if all its values fit it;
 * otherwise the type is inferred from the values, with text as the last resort. Values are
 * converted only after the type is settled, so typed_value() relies on the checks in fits().
 */
#include "platform/query/result.h"

#include "platform/query/sql_value.h"

namespace kriostor {
namespace {

using Kind = Value::Kind;

bool fits(const Value& value, FieldType type) {
    if (value.is_null()) return true;
    switch (type) {
        case FieldType::number:
        case FieldType::integer: return value.kind() == Kind::number;
        // A sum of flags that reaches 2 no longer fits, and its column becomes a number.
        case FieldType::flag: return value == 0 || value == 1;
        case FieldType::date:
        case FieldType::moment:
            // The empty text is the empty date. '2026-03-05' fits both types, while a longer text
            // with a time fits only a moment.
            return value.kind() == Kind::text &&
                   (value.is_empty() ||
                    (date_in(value.text()).isValid() && (type == FieldType::moment || value.text().size() == 10)));
        case FieldType::picture: return value.kind() == Kind::bytes;
        case FieldType::text:
        case FieldType::memo: break;
    }
    return value.kind() == Kind::text;
}

bool all_fit(const ResultColumn& column, FieldType type) {
    return std::ranges::all_of(column.values, [&](const Value& value) { return fits(value, type); });
}

Column inferred_column(const ResultColumn& column) {
    const auto tells = [](const Value& value) { return !value.is_null() && value != ""; };
    // Nulls fit every type and empty texts fit dates, so a column with nothing else would take the
    // first guess that passes; it becomes text instead.
    if (std::ranges::any_of(column.values, tells)) {
        // The order matters: whatever fits a date also fits a moment, so the date is tried first.
        for (const Column& guess :
             std::initializer_list<Column>{NumberField(column.name, 20, Column::any_scale), DateField(column.name),
                                           MomentField(column.name), PictureField(column.name)}) {
            if (all_fit(column, guess.type)) return guess;
        }
    }
    return TextField(column.name, 1);
}

/// Wide and fine enough for every value.
Column typed_column(const ResultColumn& source) {
    Column column =
        source.expected && all_fit(source, source.expected->type) ? *source.expected : inferred_column(source);
    column.name = source.name;
    for (const Value& value : source.values) {
        if (column.type == FieldType::text) {
            column.width = std::max(column.width, static_cast<int>(value.to_text().size()));
        } else if (column.type == FieldType::number || column.type == FieldType::integer) {
            // One value finer than the column is enough: 0.125 in a column of scale 2 makes it a
            // number of any scale.
            if (value.number().scale() > column.scale) return NumberField(column.name, 20, Column::any_scale);
        }
    }
    return column;
}

Value typed_value(const Value& value, FieldType type) {
    switch (type) {
        case FieldType::text: return value.to_text();
        case FieldType::flag: return value.flag();
        case FieldType::date: return date_in(value.text());
        case FieldType::moment:
            if (value.is_empty()) return QDateTime();
            // The date takes places 0 to 9 and a separator place 10, so the time begins at 11. A
            // bare date leaves no time, and QDateTime then takes midnight.
            return QDateTime(date_in(value.text()), QTime::fromString(value.text().mid(11), Qt::ISODate));
        default: return value;
    }
}

}  // namespace

WorkTable typed_result(const QString& name, const std::vector<ResultColumn>& sources) {
    std::vector<Column> columns;
    std::ranges::transform(sources, std::back_inserter(columns), typed_column);
    WorkTable table(name, columns);
    // Needs at least one column, which Run::prepare() ensures. Run::read() adds a value to each
    // column for every row, so the first column's count holds for all.
    const size_t row_count = sources.front().values.size();
    table.rows.reserve(row_count);
    for (size_t y = 0; y < row_count; ++y) {
        Row& row = table.append();
        for (size_t x = 0; x < columns.size(); ++x) {
            row.set(columns[x].name, typed_value(sources[x].values[y], columns[x].type));
        }
    }
    return table;
}

}  // namespace kriostor
