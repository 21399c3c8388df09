#pragma once

#include <QTemporaryDir>

#include "platform/host/host.h"

namespace kriostor {

/// A drives folder of its own, in memory where the system has such a place, with drive D and an empty root D:\QX.
class TempTree {
    QTemporaryDir folder_;

public:
    TempTree();

    QString drives() const { return folder_.path(); }
    /// Another PC on the same tree and with the same clock. It must not outlive this object.
    Host other_pc(const QString& machine_name = "PC2") const;

    QDateTime now{QDate(2024, 3, 12), QTime(10, 30)};  ///< what the stopped clock shows
    Host host;                                         ///< the machine "PC1"
};

}  // namespace kriostor
