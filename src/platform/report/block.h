#pragma once

// The pieces that layouts are made of. Reading one checks it and gives a function that sets it.

#include "platform/report/expression.h"
#include "platform/report/layout_file.h"
#include "platform/report/typesetter.h"

namespace kriostor::layout {

/// What a block is set in.
struct Frame {
    Scope& scope;
    Typesetter& typesetter;
    double width;
    Style style;
};

using Block = std::function<void(const Frame&, Strips&)>;

/// A table that prints so many rows or more keeps how each row is made instead of its cells, and makes them again when
/// the row is drawn.
inline size_t rows_set_at_once = 2000;

/// Thrown, where only the first page is wanted, once there is more than it can hold.
struct EnoughForFirstPage {};

/// Throws EnoughForFirstPage once the strips from `first` on are more than the first page needs.
inline void stop_when_enough(Scope& scope, const Strips& strips, size_t first) {
    if (strips.size() - first < scope.enough_rows) return;
    scope.has_stopped = true;
    throw EnoughForFirstPage();
}

inline const QString style_keys = "size bold italic serif grey align";
inline const QString selection_keys = "from match where";
inline const QString table_keys = "columns groups total first_rows last_rows details note min_rows numbered heads";

Block read_block(const QJsonValue& source, const Names& names);
Block read_table(const QJsonObject& source, const Names& names);

/// true, false or a formula.
class Condition {
public:
    Condition() = default;
    Condition(const QJsonValue& source, const Names& names);

    explicit operator bool() const { return bool(formula_); }
    bool holds(Scope& scope, bool unless_given = true) const {
        return formula_ ? !formula_(scope).is_empty() : unless_given;
    }

private:
    Expression formula_;
};

/// The style keys of an object. What they leave open is inherited.
class Styling {
public:
    Styling() = default;
    Styling(const QJsonObject& source, const Names& names);

    Style over(Style style, Scope& scope) const;

private:
    double size_ = 0;
    Align align_ = Align::automatic;
    Condition bold_, italic_, serif_, grey_;
};

/// The rows that a table or an "each" runs over.
class Selection {
public:
    Selection(const QJsonObject& source, const Names& outer);

    const Names& names() const { return names_; }
    Cursor& cursor(Scope& scope) const { return scope.cursors[names_.open_tables.back()]; }
    /// Calls `work` with the cursor over the selected rows, and puts the cursor back. Where some rows are left out,
    /// the others are a list of their own, which `work` may keep; else it is given none.
    void visit(Scope& scope, const std::function<void(const std::shared_ptr<const RowList>&)>& work) const;
    /// The same for each run of the cursor's rows that agree in `keys`.
    void visit_groups(Scope& scope, const std::vector<Expression>& keys, const std::function<void()>& work) const;
    /// A formula, or a list of them.
    std::vector<Expression> read_keys(const QJsonValue& source) const;

private:
    Names names_;
    Condition where_;
    std::vector<Expression> outer_keys_;
    std::shared_ptr<std::map<std::vector<Value>, RowList>> rows_by_key_;
};

}  // namespace kriostor::layout
