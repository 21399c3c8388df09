#pragma once

#include <QLineEdit>

#include "platform/store/field.h"
#include "platform/text/value.h"

namespace kriostor {

bool is_numeric(const Column& column);

/// A value as boxes and grids show it; a number has the column's decimals.
QString display_text(const Value& value, const Column& column);

/// The line editor of boxes and grid cells: it takes only what fits a column, and reads it back as a value.
/// Either "." or "," types the decimal point. A date needs no separators, and what is left out at its end is taken
/// from the date that was shown: over 12/03/2024, "15" is the 15th of March 2024.
class Editor : public QLineEdit {
public:
    explicit Editor(QWidget* parent = nullptr);

    void set_column(const Column& column);
    void show_value(const Value& value);
    /// Whether the user has changed the text since it was shown.
    bool is_typed() const { return typed_; }
    /// Throws Error for a date that does not exist.
    Value value() const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void tidy_typing();
    QDate typed_date() const;
    void set_background(const QColor& colour);

    Column column_{""};
    Value shown_;
    qsizetype length_ = 0;
    bool typed_ = false;
};

}  // namespace kriostor
