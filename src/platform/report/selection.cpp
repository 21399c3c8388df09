/*
 * Picks the rows of one table for a part of a layout to work on, and splits them into groups. The
 * constructor reads the table, the match and the condition; visit then narrows the cursor in the
 * shared scope to the rows that pass and calls back, and visit_groups, run within such a callback,
 * divides the cursor's rows further. Both put the cursor back once their work has returned.
 */
#include "platform/report/block.h"
#include "platform/text/error.h"

namespace kriostor::layout {
namespace {

std::vector<Value> values_of(const std::vector<Expression>& keys, Scope& scope) {
    std::vector<Value> values;
    for (const Expression& key : keys) values.push_back(key(scope));
    return values;
}

}  // namespace

Selection::Selection(const QJsonObject& source, const Names& outer) : names_(outer) {
    if (source.contains("from")) names_.open_tables.push_back(outer.table_index(source["from"].toString()));
    where_ = Condition(source["where"], names_);
    if (!source.contains("match") || !outer.report) return;

    const WorkTable& table = names_.table(names_.open_tables.back());
    std::vector<FieldName> columns;
    for (const QJsonValue& key : as_list(source["match"])) {
        // Each name serves twice: read among the outer names it gives the value to look for, and
        // below it is the column of this table that must hold that value.
        outer_keys_.push_back(parse_expression(key.toString(), outer));
        if (!table.structure().find(columns.emplace_back(key.toString()))) {
            throw Error(QString("у таблиці «%1» немає поля «%2»").arg(table.name(), key.toString()));
        }
    }
    // Indexed once, so that a visit looks its rows up instead of going through the table. The
    // lists point at the table's own rows, which must stay where they are.
    rows_by_key_ = std::make_shared<std::map<std::vector<Value>, RowList>>();
    for (const Row& row : table) {
        std::vector<Value> key;
        for (const FieldName& column : columns) key.push_back(row[column]);
        (*rows_by_key_)[key].push_back(&row);
    }
}

void Selection::visit(Scope& scope, const std::function<void(const std::shared_ptr<const RowList>&)>& work) const {
    Cursor& current = cursor(scope);
    const Cursor before = current;
    // The keys are worked out before the cursor moves. A key that no row has gets an empty list,
    // and so an empty range.
    if (rows_by_key_) current.all = current.group = scope.range((*rows_by_key_)[values_of(outer_keys_, scope)]);
    // Without a condition the rows are those that the cursor stood over, which outlast it.
    std::shared_ptr<RowList> rows;
    if (where_) {
        rows = std::make_shared<RowList>();
        for (const Row* const& row : current.group.rows) {
            current.at = &row;
            if (where_.holds(scope)) rows->push_back(row);
        }
    }
    current.all = scope.range(rows ? std::span<const Row* const>(*rows) : current.group.rows);
    current.enter(current.all);
    ++scope.open_selections;
    try {
        work(rows);
    } catch (...) {
        --scope.open_selections;
        throw;
    }
    --scope.open_selections;
    current = before;
}

void Selection::visit_groups(Scope& scope, const std::vector<Expression>& keys,
                             const std::function<void()>& work) const {
    Cursor& current = cursor(scope);
    const Cursor before = current;
    const auto rows = before.group.rows;
    const auto key_of = [&](size_t index) {
        current = before;
        current.at = &rows[index];
        return values_of(keys, scope);
    };
    int number = 0;
    // A group is a run of neighbouring rows with equal keys, so the order of the rows matters:
    // keys A, A, B, A give three groups, numbered 1 to 3. Without rows there is no group.
    for (size_t first = 0, end = 0; first < rows.size(); first = end) {
        const std::vector<Value> key = key_of(first);
        for (end = first + 1; end < rows.size() && key_of(end) == key;) ++end;
        current.enter(scope.range(rows.subspan(first, end - first)));
        current.group_number = ++number;
        work();
    }
    current = before;
}

std::vector<Expression> Selection::read_keys(const QJsonValue& source) const {
    std::vector<Expression> keys;
    for (const QJsonValue& key : as_list(source)) keys.push_back(parse_expression(key.toString(), names_));
    return keys;
}

}  // namespace kriostor::layout
