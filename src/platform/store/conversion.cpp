/*
 * Converts values between the kinds that columns hold and fits them to a table's limits. One
 * helper for each target kind returns nothing when the value has no meaning there; converted()
 * then substitutes an empty value for an empty input, and fitted() refuses the rest with an error.
 * Rounding, cutting and range checks come after conversion, and most of them apply to stored
 * tables only.
 */
#include "platform/store/conversion.h"

#include "platform/store/dbf/fields.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "platform/text/strings.h"

namespace kriostor {
namespace {

using Kind = Value::Kind;

std::optional<Value> as_text(const Value& value, int width) {
    switch (value.kind()) {
        case Kind::text: return without_trailing_blanks(value.text());
        // The number 7 in a column of width 4 becomes three blanks and "7".
        case Kind::number: return right_aligned(value.to_text(), width);
        case Kind::flag: return value.flag() ? "T" : "F";
        case Kind::bytes: return std::nullopt;
        default: return value.to_text();
    }
}

std::optional<Value> as_number(const Value& value) {
    if (value.kind() == Kind::number || value.kind() == Kind::flag) return value.number();
    if (value.kind() != Kind::text) return std::nullopt;
    return Decimal::parse(value.text());
}

std::optional<Value> as_flag(const Value& value) {
    if (value.kind() == Kind::number || value.kind() == Kind::flag) return value.flag();
    if (value.kind() != Kind::text) return std::nullopt;
    // Dots are dropped so that ".T." and ".F." are read like "T" and "F". Other words give nothing
    // rather than false.
    const QString word = value.text().trimmed().remove('.').toUpper();
    if (word == u"T" || word == u"Y" || word == u"1") return true;
    if (word == u"F" || word == u"N" || word == u"0") return false;
    return std::nullopt;
}

std::optional<Value> as_date(const Value& value) {
    // A moment loses its time of day here.
    if (value.kind() == Kind::date || value.kind() == Kind::moment) return value.date();
    if (value.kind() != Kind::text) return std::nullopt;
    return parse_date(value.text());
}

std::optional<Value> as_moment(const Value& value) {
    if (value.kind() == Kind::moment) return value;
    // Anything but a moment goes through its date, so a text is read by the rules for dates.
    const auto day = as_date(value);
    return day ? std::optional<Value>(day->moment()) : std::nullopt;
}

std::optional<Value> in_kind_of(const Value& value, const Column& column) {
    switch (column.type) {
        case FieldType::text: return as_text(value, column.width);
        case FieldType::number:
        case FieldType::integer: return as_number(value);
        case FieldType::flag: return as_flag(value);
        case FieldType::date: return as_date(value);
        case FieldType::moment: return as_moment(value);
        case FieldType::memo:
            // Text and bytes go in untouched, trailing blanks included. Other kinds become text
            // with width 0, as a memo has no width to align a number to.
            return value.kind() == Kind::text || value.kind() == Kind::bytes ? value : as_text(value, 0);
        case FieldType::picture: return value.kind() == Kind::bytes ? std::optional(value) : std::nullopt;
    }
    return std::nullopt;
}

[[noreturn]] void refuse(const Value& value, const dbf::Format& format, int column, const char* why) {
    // The message names the field in upper case and quotes at most 60 characters of the value.
    const QString field = format.structure.columns()[column].name.text().toUpper();
    throw Error(QString("Значення %1 %2 %3 таблиці %4.")
                    .arg(value.to_text().trimmed().left(60), why, field, format.structure.table_name()));
}

}  // namespace

Value empty_value(FieldType type) {
    switch (type) {
        case FieldType::text:
        case FieldType::memo: return QString();
        case FieldType::number:
        case FieldType::integer: return Decimal();
        case FieldType::flag: return false;
        case FieldType::date: return QDate();
        case FieldType::moment: return QDateTime();
        case FieldType::picture: return QByteArray();
    }
    return {};
}

std::optional<Value> converted(const Value& value, const Column& column) {
    // A null is not converted at all. Only values that count as empty fall back to the column's
    // empty value; a text such as "abc" for a number column yields nothing, which the caller has
    // to handle.
    auto result = value.is_null() ? std::nullopt : in_kind_of(value, column);
    if (!result && value.is_empty()) return empty_value(column.type);
    return result;
}

Value fitted(const Value& value, const dbf::Format& format, int index) {
    constexpr auto too_wide = "не вміщується в поле";
    const Column& column = format.structure.columns()[index];
    // The commonest case by far: a work table takes a text of any length.
    if (column.type == FieldType::text && value.kind() == Kind::text && !format.is_stored())
        return without_trailing_blanks(value.text());
    auto result = converted(value, column);
    // The original value is passed on, not the result, so the message shows what was given.
    if (!result) refuse(value, format, index, "не підходить для поля");

    if (result->kind() == Kind::number) {
        const int scale = column.type == FieldType::integer ? 0 : std::min(column.scale, Decimal::max_scale);
        // Rounding precedes the width check because it can add a digit: 9.996 at scale 2 becomes
        // 10.00. A column of any scale keeps the number as it is.
        if (scale != Column::any_scale) result = result->number().rounded(scale);
        // The index picks both the column and its slot, so the two lists must run in the same
        // order.
        if (format.is_stored() && !dbf::fits(format.slots[index], result->number()))
            refuse(value, format, index, too_wide);
    } else if (format.is_stored() && column.type == FieldType::text && result->text().size() > column.width) {
        // Cutting a number would leave a different one, 12345 turning into "123" at width 3, so it
        // is refused, whereas other text is cut.
        if (value.kind() == Kind::number) refuse(value, format, index, too_wide);
        // The cut can leave a blank at the end: "ab cd" at width 3 is "ab " and ends up as "ab".
        result = without_trailing_blanks(result->text().left(column.width));
    } else if (format.is_stored() && result->kind() == Kind::date && result->date().isValid()) {
        // Years from 1 to 9999 fit in four digits. An invalid date, which stands for an empty one,
        // does not get here and is kept.
        if (const int year = result->date().year(); year < 1 || year > 9999) refuse(value, format, index, too_wide);
    }
    return *std::move(result);
}

}  // namespace kriostor
