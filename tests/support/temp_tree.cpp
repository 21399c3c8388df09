/*
 * Makes a throwaway drives folder and machines that share its files and one stopped clock.
 */
#include "support/temp_tree.h"

#include <QDir>
#include <QFileInfo>

#include "platform/text/error.h"

namespace kriostor {

TempTree::TempTree()
    : folder_((QFileInfo("/dev/shm").isWritable() ? "/dev/shm" : QDir::tempPath()) + "/kriostor-test-XXXXXX"),
      host(other_pc("PC1")) {
    if (!folder_.isValid()) throw Error(folder_.errorString());
    host.provide_drive('D');
    host.make_folder(host.root());
}

Host TempTree::other_pc(const QString& machine_name) const {
    Host pc(drives());
    // Reads now at each call, so changing it later moves the clock of the machines already made.
    pc.clock = [this] { return now; };
    pc.machine_name = machine_name;
    return pc;
}

}  // namespace kriostor
