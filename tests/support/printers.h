/*
 * Writes QString, QDate, Decimal and Value as readable text through PrintTo overloads, each in the
 * namespace of its type, because GoogleTest finds them there by argument-dependent lookup.
 */
#pragma once

// Lets GoogleTest show our values in a failed expectation.

#include <ostream>

#include "platform/text/value.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(QDate day, std::ostream* out) {
    *out << day.toString(Qt::ISODate).toStdString();
}
QT_END_NAMESPACE

namespace kriostor {
inline void PrintTo(const Decimal& number, std::ostream* out) {
    *out << number.to_text().toStdString();
}
inline void PrintTo(const Value& value, std::ostream* out) {
    *out << value.to_text().toStdString();
}
}  // namespace kriostor
