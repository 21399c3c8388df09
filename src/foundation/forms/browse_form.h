#pragma once

#include "foundation/forms/form.h"

namespace kriostor {

/// Any table's rows in a grid. A column that is given no head stands under its bare field name.
class BrowseForm : public Form {
public:
    enum class Access { read_only, editable };
    /// By field name.
    using Heads = std::map<QString, QString>;

    /// A stored table, opened on the row `recno`. A changed cell is written as it is left.
    BrowseForm(Desktop& desktop, const TableRef& table, Access access = Access::read_only, int recno = 0);
    /// A copy of a work table, which rows() gives back with what was typed into it.
    BrowseForm(Desktop& desktop, const QString& caption, const WorkTable& rows, Access access = Access::read_only,
               const Heads& heads = {});

    /// What a list of lines gives of a line in a column.
    using Lines = std::function<Value(int line, FieldName column)>;
    /// `count` lines too many to hold as rows, read only: each is made from `lines` as it is shown.
    BrowseForm(Desktop& desktop, const QString& caption, const std::vector<Column>& columns, int count, Lines lines);

    const std::vector<Row>& rows() const { return rows_; }

private:
    Grid& lay_out(const Structure& structure, Access access, const Heads& heads = {}, const Lines& lines = {});
    bool save(Row& row);
    bool may_close() override { return leave(); }

    std::vector<Row> rows_;
};

}  // namespace kriostor
