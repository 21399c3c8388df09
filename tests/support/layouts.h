#pragma once

#include <QDir>

#include "platform/report/pages.h"
#include "platform/text/error.h"

namespace kriostor {

/// What is wrong with the layouts that are linked into this program, as far as can be told without their data.
inline QStringList layout_faults() {
    QStringList faults;
    for (const QFileInfo& file : QDir(":/layouts").entryInfoList()) {
        try {
            check_layout(file.completeBaseName());
        } catch (const Error& error) {
            faults << error.message();
        }
    }
    return faults;
}

}  // namespace kriostor
