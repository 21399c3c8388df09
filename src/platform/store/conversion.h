#pragma once

// How a value of one kind goes into a column of another: tables of other ages and other programs type the same
// field differently.

#include "platform/store/dbf/format.h"
#include "platform/text/value.h"

namespace kriostor {

Value empty_value(FieldType type);

/// The value in the column's kind, neither rounded nor cut; nothing when it has no meaning there.
/// A number in a text column is right-aligned, as codes are.
std::optional<Value> converted(const Value& value, const Column& column);

/// The value as the table will hold it. Throws Error when it cannot.
Value fitted(const Value& value, const dbf::Format& format, int column);

}  // namespace kriostor
