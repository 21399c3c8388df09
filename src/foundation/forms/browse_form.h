#pragma once

#include "foundation/forms/form.h"

namespace kriostor {

/// Any table's rows under their bare field names, for the service and the developer's tools.
class BrowseForm : public Form {
public:
    enum class Access { read_only, editable };

    /// A stored table, opened on the row `recno`. A changed cell is written as it is left.
    BrowseForm(Desktop& desktop, const TableRef& table, Access access = Access::read_only, int recno = 0);
    BrowseForm(Desktop& desktop, const QString& caption, const WorkTable& rows);

private:
    Grid& lay_out(const Structure& structure, Access access);
    bool save(Row& row);
    bool may_close() override { return leave(); }

    std::vector<Row> rows_;
};

}  // namespace kriostor
