/*
 * Tells whether a value is empty, reads it as the kind a caller wants, writes it out for the user
 * and compares it with another. A reader converts from a neighbouring kind where there is one,
 * takes its own kind as it is, and leaves the rest to null_as, which answers null and throws for a
 * mismatch. The comparisons convert nothing: kinds are compared first, then the contents.
 */
#include "platform/text/value.h"

#include <utility>

#include "platform/text/collation.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "platform/text/strings.h"

namespace kriostor {
namespace {

using Kind = Value::Kind;

/// The empty value of the wanted kind for null; for anything else the caller has asked for the wrong kind.
template <class Wanted>
Wanted null_as(const Value& value, const char* wanted_name) {
    // The message may call to_text because that picks its reader by the value's own kind and so
    // cannot end up here again.
    if (!value.is_null()) {
        throw Error(QString("Значення «%1» не є %2.").arg(value.to_text(), wanted_name));
    }
    return Wanted();
}

// Drops U+0020 from the end, not tabs: "AB  " gives "AB", and blanks alone give an empty view. The
// view points into the caller's text and must not outlive it.
QStringView significant(QStringView text) {
    while (text.endsWith(u' ')) {
        text.chop(1);
    }
    return text;
}

template <class Held>
std::strong_ordering compare(const Held& a, const Held& b) {
    return a < b ? std::strong_ordering::less : b < a ? std::strong_ordering::greater : std::strong_ordering::equal;
}

std::strong_ordering compare(const QString& a, const QString& b) {
    const auto order = collate(a, b);
    if (order != 0) {
        return order < 0 ? std::strong_ordering::less : std::strong_ordering::greater;
    }
    // Reached when the collation sees a tie. Code units then decide, so equal comes out for texts
    // that match exactly once their trailing blanks are gone.
    return significant(a).compare(significant(b)) <=> 0;
}

}  // namespace

bool Value::is_empty() const {
    switch (kind()) {
        case Kind::null: return true;
        case Kind::text: return is_blank(std::get<QString>(held_));
        case Kind::number:
        case Kind::flag: return !flag();
        case Kind::date:
        case Kind::moment: return !date().isValid();
        case Kind::bytes: return bytes().isEmpty();
    }
    return true;
}

QString Value::text() const {
    return kind() == Kind::text ? std::get<QString>(held_) : null_as<QString>(*this, "текстом");
}

Decimal Value::number() const {
    if (kind() == Kind::flag) {
        return std::get<bool>(held_) ? 1 : 0;
    }
    return kind() == Kind::number ? std::get<Number>(held_).get() : null_as<Decimal>(*this, "числом");
}

int Value::whole() const {
    const qint64 whole = number().whole();
    // 3000000000 fits qint64 but not int, so it throws here instead of wrapping.
    if (!std::in_range<int>(whole)) {
        throw Error(QString("Число %1 завелике.").arg(whole));
    }
    return static_cast<int>(whole);
}

QDate Value::date() const {
    if (kind() == Kind::moment) {
        return std::get<QDateTime>(held_).date();
    }
    return kind() == Kind::date ? std::get<QDate>(held_) : null_as<QDate>(*this, "датою");
}

QDateTime Value::moment() const {
    if (kind() == Kind::date) {
        return date().startOfDay();
    }
    return kind() == Kind::moment ? std::get<QDateTime>(held_) : null_as<QDateTime>(*this, "датою з часом");
}

bool Value::flag() const {
    if (kind() == Kind::number) {
        return std::get<Number>(held_).get() != 0;
    }
    return kind() == Kind::flag ? std::get<bool>(held_) : null_as<bool>(*this, "ознакою «так» чи «ні»");
}

QByteArray Value::bytes() const {
    return kind() == Kind::bytes ? std::get<QByteArray>(held_) : null_as<QByteArray>(*this, "зображенням");
}

QString Value::to_text() const {
    switch (kind()) {
        case Kind::text: return text();
        case Kind::number: return number().to_text();
        case Kind::date: return date_text(date());
        case Kind::moment: return moment_text(moment());
        case Kind::flag: return flag() ? "так" : "ні";
        case Kind::null:
        case Kind::bytes: break;
    }
    return {};
}

bool operator==(const Value& a, const Value& b) {
    if (a.kind() == Kind::text && b.kind() == Kind::text) {
        return significant(std::get<QString>(a.held_)) == significant(std::get<QString>(b.held_));
    }
    // The variant compares its alternative first, so the number 1 and the flag true differ here
    // although each reads as the other.
    return a.held_ == b.held_;
}

std::strong_ordering operator<=>(const Value& a, const Value& b) {
    if (a.kind() != b.kind()) {
        return a.kind() <=> b.kind();
    }
    // The kinds match by now, so std::get finds the same type in b. Texts take the QString
    // overload of compare, the rest the template.
    return std::visit([&]<class Held>(const Held& held) { return compare(held, std::get<Held>(b.held_)); }, a.held_);
}

}  // namespace kriostor
