#pragma once

#include <QJsonArray>
#include <QJsonObject>

namespace kriostor::layout {

/// A layout with its "extends", "include" and parameters worked in. `name` is that of a compiled-in layout, or the
/// host path of a .json file, which may then also use the files beside it. Throws Error.
QJsonObject read_layout(const QString& name);

/// Throws Error for a key that is not among the blank-separated `keys`, since a misspelt one would go unnoticed.
void allow_keys(const QJsonObject& object, const QString& keys);

/// An array as it is, nothing as no items, and anything else as one.
QJsonArray as_list(const QJsonValue& value);

/// Those of the blank-separated `keys` that `object` has.
QJsonObject only_keys(const QJsonObject& object, const QString& keys);

}  // namespace kriostor::layout
