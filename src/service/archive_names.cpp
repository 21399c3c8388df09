/*
 * Builds archive paths by joining text to the parfile setting, which holds the folder, the letter
 * and a closing "_". Dated names for new archives go through first_free, which looks on the disk
 * for an unused counter, while names made of a year alone are fixed. No file is created or
 * reserved here, so a name counts as free only until something is written under it.
 */
#include "service/archive_names.h"

#include "foundation/texts.h"

namespace kriostor {
namespace {

/// The folder and the letter, with `mark` in place of the "_".
QString marked_prefix(const Session& session, QChar mark) {
    // "D:\Archive\L_" with "$" gives "D:\Archive\L$". A setting that is only a folder has no "_"
    // to give up, so the mark goes after its backslash.
    const QString& parfile = session.settings.parfile;
    return (parfile.endsWith('\\') ? parfile : parfile.left(parfile.size() - 1)) + mark;
}

QString own_prefix(const Session& session) {
    return session.pbase == BaseRole::second ? marked_prefix(session, '$') : session.settings.parfile;
}

QString dated(const Session& session, const QString& prefix, int counter, const QString& suffix = {}) {
    return prefix + session.today().toString("yyyy_MM_dd_") + p00(counter, 2) + suffix + ".ZIP";
}

QString first_free(const Session& session, const QString& prefix, const QString& suffix = {}) {
    // The lowest gap is filled first: with 01 and 03 present the next name has 02, so counters
    // need not follow the order of making.
    for (int counter = 1; counter <= 99; ++counter) {
        const QString path = dated(session, prefix, counter, suffix);
        if (!session.host.exists(path)) return path;
    }
    throw Error(QString("У папці %1 вже є 99 архівів за сьогодні.").arg(archive_folder(session)));
}

}  // namespace

QString archive_folder(const Session& session) {
    const QString& parfile = session.settings.parfile;
    return parfile.left(parfile.lastIndexOf('\\') + 1);
}

QString archive_letter(const Session& session) {
    // What follows the folder is "L_", whose last two characters begin with the letter; a bare
    // folder gives an empty string.
    return session.settings.parfile.mid(archive_folder(session).size()).right(2).left(1).toUpper();
}

QString archive_stem(const QString& path) {
    const QString name = path.section('\\', -1);
    return name.left(name.lastIndexOf('.'));
}

QString next_archive(const Session& session) {
    if (session.old_year()) return own_prefix(session) + QString::number(session.nyear) + ".ZIP";
    return first_free(session, own_prefix(session));
}

QString first_archive_of_day(const Session& session) {
    return dated(session, own_prefix(session), 1);
}

QString next_partial_archive(const Session& session) {
    return first_free(session, marked_prefix(session, '@'));
}

QString next_safety_archive(const Session& session, const QString& ar_name) {
    return first_free(session, archive_folder(session) + "V_", "(" + archive_stem(ar_name) + ")");
}

QString closing_archive(const Session& session, int year) {
    return marked_prefix(session, '$') + QString::number(year) + "Z.ZIP";
}

}  // namespace kriostor
