/*
 * Fits a line editor to one column: it limits what can be typed, tidies it on the way and reads it
 * back as a value. The column steers everything, so set_column must come before show_value, which
 * formats by it. User edits pass through tidy_typing, which may rewrite the text at once. Parsing
 * waits until value() is called, and that is where a number too large or a date that does not
 * exist throws Error.
 */
#include "hv_lib/editor.h"

#include <QApplication>
#include <QRegularExpressionValidator>

#include "hv_lib/look.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"

namespace kriostor {
namespace {

int decimals(const Column& column) {
    return column.scale == Column::any_scale ? 6 : column.scale;
}

// Width 10 with 2 decimals leaves 7 whole digits, as one place goes to the decimal point.
int whole_digits(const Column& column) {
    if (column.type == FieldType::integer || column.width == 0) return 9;
    return decimals(column) == 0 ? column.width : std::max(1, column.width - decimals(column) - 1);
}

/// An amount takes any number of digits and is refused when it is left: a digit dropped in silence would turn a
/// discount of 10 % into 1 %.
QString number_pattern(const Column& column) {
    // Each part of both patterns may be missing, so an empty box or a lone minus can stand while
    // the user is still typing.
    if (decimals(column) == 0) return QString(R"(-?\d{0,%1})").arg(whole_digits(column));
    return QString(R"(-?\d{0,18}([.,]\d{0,%1})?)").arg(decimals(column));
}

Decimal typed_number(const QString& text, const Column& column) {
    const Decimal number = Decimal::leading(text);
    const int digits = whole_digits(column);
    // Only the digits of the whole part count, without the sign: with 7 allowed, -9999999.99
    // passes and 10000000 is refused.
    if (QString::number(number.abs().whole()).size() <= digits) return number;
    throw Error(QString("Число %1 завелике: найбільше значення - %2.%3")
                    .arg(text, QString(digits, '9'), QString(decimals(column), '9')));
}

}  // namespace

bool is_numeric(const Column& column) {
    return column.type == FieldType::number || column.type == FieldType::integer;
}

QString display_text(const Value& value, const Column& column) {
    if (value.kind() == Value::Kind::number && is_numeric(column) && column.scale != Column::any_scale) {
        return value.number().to_text(column.scale);
    }
    return value.is_null() ? QString() : value.to_text();
}

Editor::Editor(QWidget* parent) : QLineEdit(parent) {
    // Behind a dialog the box keeps its selection but does not show it, so that the focus shows in one place only.
    QPalette own = palette();
    own.setColor(QPalette::Inactive, QPalette::Highlight, Qt::transparent);
    // The text colour must follow, because the usual highlighted colour may be unreadable once the
    // highlight behind it is transparent.
    own.setColor(QPalette::Inactive, QPalette::HighlightedText, own.color(QPalette::Inactive, QPalette::Text));
    setPalette(own);
    // Qt emits textEdited for the user's edits but not for setText, so show_value leaves typed_
    // false and tidy_typing does not call itself.
    connect(this, &QLineEdit::textEdited, this, [this] {
        typed_ = true;
        tidy_typing();
    });
}

void Editor::set_column(const Column& column) {
    column_ = column;
    // setValidator does not delete the validator it replaces. A text column sets none and must not
    // inherit the last one.
    delete validator();
    const auto accept_only = [this](const QString& pattern) {
        setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), this));
    };
    if (is_numeric(column)) accept_only(number_pattern(column));
    if (column.type == FieldType::date) accept_only(R"([\d/.,\- ]{0,10})");
    setMaxLength(column.type == FieldType::text && column.width > 0 ? column.width : 32767);
    setAlignment(is_numeric(column) ? Qt::AlignRight : Qt::AlignLeft);
}

void Editor::show_value(const Value& value) {
    shown_ = value;
    typed_ = false;
    const QString wanted = display_text(value, column_);
    length_ = 0;
    // The same text is left alone, which keeps the cursor and the selection where the user has
    // them.
    if (wanted == text()) return;
    setText(wanted);
    setCursorPosition(0);
    if (window()->focusWidget() == this) selectAll();
}

Value Editor::value() const {
    if (is_numeric(column_)) return typed_number(text(), column_);
    if (column_.type == FieldType::date) return typed_date();
    return text();
}

QDate Editor::typed_date() const {
    QStringList parts = text().split('/', Qt::SkipEmptyParts);
    const QStringList shown = date_text(shown_.date()).split('/', Qt::SkipEmptyParts);
    // Over 12/03/2024, "5/4" has two parts and gains only the third, giving 5/4/2024. A first part
    // longer than two characters is taken as a date written without separators and is not
    // completed.
    if (!parts.isEmpty() && parts.front().size() <= 2) parts += shown.mid(parts.size());
    const std::optional<QDate> day = parse_date(parts.join('/'));
    if (!day) throw Error("Невірна дата: " + text());
    return *day;
}

void Editor::tidy_typing() {
    static const QRegularExpression separators(R"([/.,\- ]+)");
    static const QRegularExpression day_or_month_done(R"(^(\d{1,2}/)?\d\d$)");

    QString tidy = text();
    const bool at_end = cursorPosition() == tidy.size();
    if (is_numeric(column_)) tidy.replace(',', '.');
    if (column_.type == FieldType::date && at_end) {
        tidy.replace(separators, "/");
        // "15" becomes "15/" and "15/03" becomes "15/03/". Only growing text gets the slash:
        // length_ is 3 after "15/", so deleting back to "15" does not bring it back.
        if (tidy.size() > length_ && day_or_month_done.match(tidy).hasMatch()) tidy += '/';
    }
    length_ = tidy.size();
    if (tidy == text()) return;
    const int cursor = at_end ? static_cast<int>(tidy.size()) : cursorPosition();
    setText(tidy);
    setCursorPosition(cursor);
}

void Editor::focusInEvent(QFocusEvent* event) {
    set_background(colour::focused);
    QLineEdit::focusInEvent(event);
}

void Editor::focusOutEvent(QFocusEvent* event) {
    set_background(QApplication::palette().base().color());
    QLineEdit::focusOutEvent(event);
}

void Editor::set_background(const QColor& colour) {
    QPalette colours = palette();
    // Only the active colour group changes, so the box loses its focus colour while its window is
    // inactive.
    colours.setColor(QPalette::Active, QPalette::Base, colour);
    setPalette(colours);
}

}  // namespace kriostor
