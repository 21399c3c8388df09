#pragma once

// The formulas and texts of layouts. Names are bound when a formula is read, so a wrong one shows without any rows.

#include <QStringList>
#include <functional>
#include <limits>
#include <span>

#include "platform/report/report.h"

namespace kriostor::layout {

using Functions = std::map<QString, std::function<Value(const std::vector<Value>&)>>;
using RowList = std::vector<const Row*>;

/// Rows that lie side by side in a RowList.
struct Range {
    std::span<const Row* const> rows;
    int id = 0;  ///< never reused within a printout, so that an aggregate can remember its last answer
};

/// Where the printing of one table stands.
struct Cursor {
    Range all;
    Range group;                     ///< lies within `all`
    const Row* const* at = nullptr;  ///< lies within `group`; null when that is empty
    int group_number = 1;

    void enter(Range range) {
        group = range;
        at = range.rows.empty() ? nullptr : range.rows.data();
    }
};

/// What formulas are worked out against.
struct Scope {
    std::vector<Cursor> cursors;     ///< the report's rows, then its further tables
    const Row* first_row = nullptr;  ///< of the report's rows, from which a row's place is counted
    int page = 1;
    int pages = 1;
    int last_range_id = 0;
    /// Where only the first page is wanted, a table or a run of blocks stops after this many rows, which is more
    /// than a page holds, and says so here.
    size_t enough_rows = std::numeric_limits<size_t>::max();
    bool has_stopped = false;
    /// Of "from", "where" and "match", those that the layout stands within.
    int open_selections = 0;
    /// Some rows are drawn from the data, which must then outlive the pages.
    bool draws_from_rows = false;

    Range range(std::span<const Row* const> rows) { return {rows, ++last_range_id}; }
};

/// What the names in formulas mean at some place of a layout.
struct Names {
    const Report* report = nullptr;  ///< null takes every name on trust, to check a layout without its data
    const Functions* functions = nullptr;
    std::map<QString, QString> lets;
    std::vector<int> open_tables{0};  ///< the innermost last

    const WorkTable& table(int index) const { return index == 0 ? report->rows : report->more_tables[index - 1]; }
    int table_index(const QString& name) const;
};

struct Expression {
    std::function<Value(Scope&)> evaluate;
    int scale = Column::any_scale;  ///< the decimals that its numbers are shown with
    quint64 tables = 0;             ///< a bit for each table that it reads

    explicit operator bool() const { return bool(evaluate); }
    Value operator()(Scope& scope) const { return evaluate(scope); }
};

/// How a value is written: "2", "0g", "z", "*" or a date pattern.
class Format {
public:
    Format() = default;
    Format(const QString& pattern, int default_scale);

    QString operator()(const Value& value) const;

private:
    int scale_ = Column::any_scale;
    bool exact_ = false;
    bool hides_zero_ = false;
    bool groups_ = false;
    QString date_pattern_;
};

/// Stands in a finished text where bold type begins or ends. Data cannot bring one in.
inline constexpr QChar bold_switch{u'\x1'};

using Text = std::function<QString(Scope&)>;

// These throw Error.
Expression parse_expression(const QString& source, const Names& names);
/// Words with {formula} or {formula:format} in them, and **bold** stretches.
Text parse_text(const QString& source, const Names& names);

}  // namespace kriostor::layout
