/*
 * Shows a commission's members in a grid and writes a changed row to its table as the cell is
 * left, either inside another form or as a modal list.
 */
#include "stock/forms/commission_list.h"

#include "stock/commission.h"

namespace kriostor {
namespace {

std::vector<Row> stored_members(Tables& tables, const TableDef& table) {
    // Comes first, so that the table has its members before the rows are read.
    provide_commission(tables, table);
    return tables[table].rows();
}

std::vector<GridColumn> member_columns(Tables& tables, CommissionGrid::Posts posts) {
    const auto write = [&tables](Row& member) {
        // Leaving a cell without a change costs no write.
        if (member.is_changed()) tables.save(member);
        return true;
    };
    const GridColumn post("Посада", ACT_BRAK.comment, 36);
    return {{"Код", ACT_BRAK.kod},
            posts == CommissionGrid::Posts::editable ? post.editable(write) : post,
            GridColumn("Прізвище та ініціали", ACT_BRAK.name, 28).editable(write)};
}

}  // namespace

// members_ is declared before grid_, so the rows exist when the grid is built over them.
CommissionGrid::CommissionGrid(Form& form, const TableDef& table, Posts posts)
    : members_(stored_members(form.session.tables, table)),
      grid_(form.grid(members_, member_columns(form.session.tables, posts)).lines(6)) {}

CommissionList::CommissionList(Desktop& desktop, const TableDef& table, CommissionGrid::Posts posts)
    : Form(desktop, "Комісія"), members_(*this, table, posts) {
    set_body(column({members_.grid(), row({spring(), button("Готово", [this] { accept(); }).picture("ok")})}));
}

}  // namespace kriostor
