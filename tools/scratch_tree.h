#pragma once

#include <QTemporaryDir>

#include "platform/store/tables.h"

namespace kriostor {

/// An empty folder tree in the temporary folder, removed with this object.
struct ScratchTree {
    ScratchTree();

    QTemporaryDir drives;
    Host host;
    Tables tables;
};

}  // namespace kriostor
