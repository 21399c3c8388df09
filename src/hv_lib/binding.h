#pragma once

#include <functional>

#include "platform/store/row.h"

namespace kriostor {

/// What a control shows and edits. The row or variable is held by reference, so it is a member of the form.
struct Binding {
    /// A field of the form's own `record`.
    Binding(const Column& field) : column(field) {}
    Binding(Row& row, const Column& field)
        : Binding(
              field, [&row, field] { return row[field.name]; }, [&row, field](const Value& v) { row.set(field, v); }) {}

    Binding(QString& text, int width) : Binding(TextField("", width), text, &Value::text) {}
    Binding(int& whole, int width = 9) : Binding(WholeField("", width), whole, &Value::whole) {}
    Binding(Decimal& number, int scale = 2) : Binding(NumberField("", 13, scale), number, &Value::number) {}
    Binding(QDate& day) : Binding(DateField(""), day, &Value::date) {}
    Binding(bool& flag) : Binding(FlagField(""), flag, &Value::flag) {}

    /// A computed value, with the type, width and scale of `shape`.
    Binding(const Column& shape, std::function<Value()> getter, std::function<void(const Value&)> setter = {})
        : column(shape), get(std::move(getter)), set(std::move(setter)) {}

    Column column;
    std::function<Value()> get;
    std::function<void(const Value&)> set;

private:
    template <class T>
    Binding(const Column& shape, T& variable, T (Value::*read)() const)
        : Binding(
              shape, [&variable] { return Value(variable); },
              [&variable, read](const Value& v) { variable = (v.*read)(); }) {}
};

}  // namespace kriostor
