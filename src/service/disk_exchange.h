#pragma once

// Archives on their way over a removable disk, and the exchange between the laboratory and the server.

#include "foundation/session.h"

namespace kriostor {

/// A disk's folder as it is kept: trimmed, and ending in a backslash.
QString disk_path(const QString& typed);
bool disk_ready(const Host& host, const QString& disk);
/// "Відсутня дискета в дисководі F:!"
QString no_disk_text(const QString& disk);

/// Copies a file into a folder under its own name. A failure throws Error and leaves an earlier copy as it was.
void copy_into(Session& session, const QString& file, const QString& folder);

/// Whole tables that one side hands to the other.
struct Parcel {
    const char* archive;
    const char* tables;  ///< separated by blanks
    bool moves_stock;
    const char* not_on_disk;  ///< what the receiver is told
};
inline constexpr Parcel lab_parcel{"LAB.RAR", "SPER TEHN SKOTN LAB_SP", true, "Відсутній архів на вказаному джерелі!"};
inline constexpr Parcel bulls_parcel{"BULLS.RAR", "BULL POR KLAS LINE BLOOD MAST OCEN", false,
                                     "Копіювання завершилось невдачею!\nНа вказаному джерелі немає файлу BULLS.RAR."};

void send_parcel(Session& session, const Parcel& parcel, const QString& disk);
/// Replaces the parcel's tables, and recounts the dose stock with them where they move it.
void take_parcel(Session& session, const Parcel& parcel, const QString& disk);

}  // namespace kriostor
