#pragma once

// What the names, operators and functions of formulas do.

#include "platform/report/expression.h"

namespace kriostor::layout {

Expression constant(const Value& value);
/// A column of an open table, else a variable; or "table.column". Throws Error when there is none.
Expression named(const QString& name, const Names& names);
Expression binary(const QString& sign, const Expression& left, const Expression& right);
/// Throws Error for an unknown function or a wrong number of arguments.
Expression call(const QString& name, const std::vector<Expression>& arguments, const Names& names);

/// The decimals for a number whose column does not say: none when it is whole, else those of money or of a weight.
int usual_scale(int needed);

}  // namespace kriostor::layout
