#pragma once

#include "foundation/forms/form.h"

namespace kriostor {

/// A commission's grid. No row is added or removed, and a cell is written as soon as it is left.
class CommissionGrid {
public:
    enum class Posts { editable, fixed };

    CommissionGrid(Form& form, const TableDef& table, Posts posts = Posts::editable);

    Grid& grid() const { return grid_; }

private:
    std::vector<Row> members_;
    Grid& grid_;
};

/// That grid as a modal list. Closing it in any way keeps what was typed.
class CommissionList : public Form {
public:
    CommissionList(Desktop& desktop, const TableDef& table, CommissionGrid::Posts posts);

private:
    bool may_close() override { return leave(); }

    CommissionGrid members_;
};

}  // namespace kriostor
