/*
 * Takes the pictures out of the PIDPYS row, publishes them in the session's printed settings and
 * mirrors those that are present as files in ROB.
 */
#include "foundation/print_images.h"

#include "schema/foundation_tables.h"

namespace kriostor {

bool is_plain_extension(const QString& extension) {
    // The empty text needs its own test, since all_of is true of an empty range.
    return !extension.isEmpty() &&
           std::ranges::all_of(extension, [](QChar letter) { return letter.isLetterOrNumber(); });
}

void pech_db(Session& session) {
    const Row stored = session.tables.exists(PIDPYS) ? session.tables[PIDPYS].first() : Row();
    for (const PictureField& field :
         {PIDPYS.pech, PIDPYS.dyr, PIDPYS.buh, PIDPYS.pech_d, PIDPYS.pech_b, PIDPYS.pech_db}) {
        const QString name = field.name.text();
        const QString extension = stored[FieldName(name + "_t")].text().trimmed();
        const QByteArray picture = is_plain_extension(extension) ? stored[field] : QByteArray();
        // Published even when empty, so a picture removed from the table does not linger in the
        // settings.
        session.settings.printed["pcf_" + name] = picture;
        if (picture.isEmpty()) continue;

        const QString path = "ROB\\" + name.toUpper() + "." + extension;
        // A file that already holds the same bytes is left alone.
        if (!session.host.exists(path) || session.host.read_file(path) != picture)
            session.host.write_file(path, picture);
    }
}

}  // namespace kriostor
