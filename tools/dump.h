#pragma once

#include "platform/store/work_table.h"

namespace kriostor {

/// Prints the column names and then the rows, tab-separated.
void dump(const WorkTable& table);

}  // namespace kriostor
