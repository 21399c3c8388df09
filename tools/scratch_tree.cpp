/*
 * Lays out a temporary drive D and four folders while the members are initialised: the host needs
 * the path of `drives`, and the tables need the host.
 */
#include "scratch_tree.h"

namespace kriostor {
namespace {

Host host_in(const QTemporaryDir& drives) {
    if (!drives.isValid()) throw Error("Cannot make a temporary folder: " + drives.errorString());
    Host host(drives.path());
    host.provide_drive('D');
    for (const char* folder : {"SOFT", "DATA", "ALLDAT", "ROB"}) host.make_folder(folder);
    return host;
}

}  // namespace

ScratchTree::ScratchTree() : host(host_in(drives)), tables(host) {}

}  // namespace kriostor
