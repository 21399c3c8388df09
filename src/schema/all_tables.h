#pragma once

#include <span>

#include "platform/store/field.h"

namespace kriostor {

/// Every table that a new installation has.
std::span<const TableDef> all_tables();

/// The one of them with this name, blind to case and to blanks around it; null when there is none.
const TableDef* declared_table(const QString& name);

}  // namespace kriostor
