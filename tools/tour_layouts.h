#pragma once

#include <QStringList>
#include <set>

namespace kriostor {

/// The compiled-in layouts that the tour should have printed with data, and has not.
QStringList missed_layouts(const std::set<QString>& filled);

}  // namespace kriostor
