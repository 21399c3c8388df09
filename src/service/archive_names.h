#pragma once

// The names of all archives, as full paths with ".ZIP". L stands for the letter of the setting ARFILE. A dated name
// takes the computer's date and the day's first free counter; when all 99 are taken that is an Error.

#include "foundation/session.h"

namespace kriostor {

/// "D:\Archive\"
QString archive_folder(const Session& session);
/// "L"
QString archive_letter(const Session& session);
/// "D:\Archive\L_2026_05_04_01.ZIP" gives "L_2026_05_04_01".
QString archive_stem(const QString& path);

/// L_YYYY_MM_DD_NN, or L_YYYY while a closed year is in use. The second PC has "$" for the first "_".
QString next_archive(const Session& session);
/// Today's dated archive number 01, whether it exists or not.
QString first_archive_of_day(const Session& session);
/// L@YYYY_MM_DD_NN: what the main PC packs for the second PC.
QString next_partial_archive(const Session& session);
/// V_YYYY_MM_DD_NN(name): the state before the archive `ar_name` is restored.
QString next_safety_archive(const Session& session, const QString& ar_name);
/// L$YYYYZ: what the second PC hands the main PC for closing `year`.
QString closing_archive(const Session& session, int year);

}  // namespace kriostor
