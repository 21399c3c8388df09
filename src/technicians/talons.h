#pragma once

// Talons are numbered forms. A list of them is a text such as "101-150;157;".

#include <QStringList>
#include <map>

#include "platform/store/tables.h"

namespace kriostor {

struct TalonRange {
    int first;
    int last;
    bool single = false;  ///< written as one number; a range that has shrunk to one is still "7-7"
};

struct TalonList {
    std::vector<TalonRange> ranges;
    /// Items that are neither a number nor a rising range. They take no part in the arithmetic but are carried along
    /// as typed, so that whoever corrects them has lost nothing.
    QStringList unreadable;

    /// Adds the items of a text.
    TalonList& read(const QString& text);
    /// As lines of at most 70 characters, in the order of the items.
    QStringList lines() const;
};

/// What to tell the user of unreadable items; "" when there are none.
QString talon_complaint(const QStringList& unreadable);

struct TalonBalance {
    TalonList left;        ///< `TA6`
    TalonList not_issued;  ///< `TA7`: used without having been issued
};
TalonBalance subtract_talons(TalonList issued, TalonList used);

/// By technician: OTALON and TALON less the reports' lists. With `before`, only the issues dated and the reports booked
/// before that day.
std::map<QString, TalonBalance> tal(Tables& tables, std::optional<QDate> before = {});

}  // namespace kriostor
