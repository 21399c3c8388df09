#pragma once

#include "platform/store/transaction.h"

namespace kriostor {

/// Makes the folder tree, every table and the rows that a new installation starts with, wholly or not at all. It adds
/// no user. Throws Error where an installation exists already.
void create_installation(Tables& tables, int year, int month);

/// Makes one table with the rows that it starts with, in place of any table of that name. The rows are fixed ones:
/// nothing is taken from other tables, and GLOB and the setting BEG are left without their year.
void create_with_starting_rows(Transaction& change, const TableDef& table);

}  // namespace kriostor
