/*
 * Lists the ZIP archives of a folder that suit a given list and the role of this PC, with a
 * readable description of each. Each file's stem and modification date become an `Archive`, whose
 * fixed character positions yield its mark, month, day and counter. `is_offered` then decides
 * whether it belongs, and the accepted rows are sorted for display.
 */
#include "service/archive_lists.h"

#include "foundation/texts.h"
#include "platform/host/paths.h"
#include "service/archive_names.h"

namespace kriostor {
namespace {

// The counter takes positions 13 and 14, so a shorter name can't hold all the dated parts.
constexpr int dated_length = 15;

struct Archive {
    QString name;
    QDate made;

    QChar mark() const { return name.size() > 1 ? name[1] : QChar(); }
    bool is_dated() const { return name.size() >= dated_length; }
    bool is_closing() const { return name.mid(6, 1) == "Z"; }
    // Undated names give empty parts, which leaves their rank empty too.
    QString part(int start) const { return is_dated() ? name.mid(start, 2) : QString(); }
    QString month() const { return part(7); }
    QString day() const { return part(10); }
    QString counter() const { return part(13); }
};

/// What a PC of a pair sends to the other one, or takes from it, beside its own archives.
bool is_exchanged(const Session& session, ArchiveList list, const Archive& archive) {
    if (session.pbase == BaseRole::main) return archive.mark() == (list == ArchiveList::cop ? '@' : '$');
    return session.pbase == BaseRole::second && list == ArchiveList::cop_b && archive.mark() == '@';
}

/// The second PC has closed the year by the time it hands the closing archive over; the main PC has not.
bool is_handed_over(const Session& session, ArchiveList list, const Archive& archive) {
    // If both PCs close 2024, the second already works in 2025 and the main still in 2024, so both
    // look for "2024Z".
    const auto closes = [&](int year) { return archive.name.contains(QString::number(year) + 'Z'); };
    if (list == ArchiveList::cop) return session.pbase == BaseRole::second && closes(session.nyear - 1);
    return list == ArchiveList::cop_b && session.pbase == BaseRole::main && closes(session.nyear);
}

bool is_offered(const Session& session, ArchiveList list, const Archive& archive) {
    if (list == ArchiveList::vidn_b2) return archive.mark() == '@' && archive.is_dated();
    if (is_handed_over(session, list, archive)) return true;

    // `back()` needs a non-empty `parfile`; the second PC never reads it here.
    const bool is_own =
        archive.mark() == (session.pbase == BaseRole::second ? QChar('$') : session.settings.parfile.back());
    // An old year takes only undated names, such as those with "2023" after the two leading
    // characters, and no exchanged ones.
    if (session.old_year()) return is_own && archive.name.mid(2) == QString::number(session.nyear);
    // The file's date counts here, so an archive of this year's work made next January still
    // passes.
    return is_exchanged(session, list, archive) ||
           (is_own && archive.is_dated() && archive.made.year() >= session.nyear);
}

QString describe(const Session& session, ArchiveList list, const Archive& archive) {
    const QString year = QString::number(archive.made.year());
    if (archive.is_closing()) return year + "р. - архів Дт для закриття року";
    const QString text = archive.is_dated() ? archive.day() + ' ' + misname(archive.month().toInt(), 3) + ' ' + year +
                                                  "р. № " + archive.counter()
                                            : archive.name.mid(2) + " рік";
    const bool from_second = session.pbase == BaseRole::main && archive.mark() == '$' && list != ArchiveList::cop;
    return from_second ? text + " - архів Дт" : text;
}

}  // namespace

WorkTable list_archives(const Session& session, ArchiveList list, const QString& folder) {
    WorkTable archives(ARCHIVES);
    if (!session.host.is_folder(folder)) return archives;
    for (const QString& file : session.host.files_in(folder, archive_letter(session) + "*.ZIP")) {
        const auto found = session.host.find(join_path(folder, file));
        if (!found) continue;
        // Upper case lets the tests for 'Z' and the marks work however the file name is written.
        const Archive archive{archive_stem(file).toUpper(), modification_time(found->stamp).date()};
        if (!is_offered(session, list, archive)) continue;
        // The rank is text such as "031502" for 15 March, counter 02. It holds no year, so
        // December outranks the following January.
        archives.append({{ARCHIVES.name, archive.name},
                         {ARCHIVES.description, describe(session, list, archive)},
                         {ARCHIVES.dat, archive.made},
                         {ARCHIVES.rank, archive.month() + archive.day() + archive.counter()}});
    }
    archives.sort({descending(ARCHIVES.rank)});
    if (list == ArchiveList::vidnovl || list == ArchiveList::cop) archives.sort({descending(ARCHIVES.dat)});
    return archives;
}

}  // namespace kriostor
