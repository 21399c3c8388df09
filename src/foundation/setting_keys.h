#pragma once

// The keys of OD that start-up adds where they are missing. The others come with the installation.

#include "foundation/settings.h"
#include "platform/store/row.h"

namespace kriostor {

struct SettingKey {
    enum Type { text, number, whole };

    const char* zn;
    Type type;
    QString value;  ///< the default, as OD stores it
    const char* comment;
    int grp = 0;

    /// Its name in Settings::printed.
    QString variable() const { return "p" + QString(zn).toLower(); }
    /// The default as it is published.
    Value published() const;
    /// The default as a row of OD.
    FieldValues row() const;
};

/// Added whenever OD has no row with the key.
std::vector<SettingKey> early_keys();
/// Added only when the session does not know the setting yet. Some defaults follow from the other settings.
std::vector<SettingKey> late_keys(const Settings& settings);

}  // namespace kriostor
