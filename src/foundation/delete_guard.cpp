/*
 * Finds in CTD which tables hold a field and counts the rows there that use the code, so which
 * tables are checked is decided by data and not by this code. The uses in all the tables are
 * gathered before a single message is shown; when there are none, it returns true without a
 * message.
 */
#include "foundation/delete_guard.h"

#include "foundation/texts.h"
#include "schema/foundation_tables.h"

namespace kriostor {

bool ctd(Session& session, FieldName field, const Value& code, int variant) {
    const QString new_line = "\n" + QString(10, ' ');
    QStringList uses;
    for (const Row& use : session.tables[CTD].find_all(CTD.par, variant)) {
        if (FieldName(use[CTD.fl]) != field) continue;
        const QString name = use[CTD.tbl].trimmed();
        // An installation may lack a whole line of work, and then nothing there uses the code.
        if (!session.tables.exists(TableRef(name))) continue;
        // Only tables with at least one matching row reach the message, each with its own count.
        const qint64 count = std::ssize(session.tables[TableRef(name)].find_all(field, code));
        if (count == 0) continue;
        uses << new_line + '"' + name + "\" - " + use[CTD.comments].trimmed() + " - " +
                    Decimal(count).to_grouped_text(0) + Noun{" запис", " записи", " записів"}.after(count);
    }
    if (uses.isEmpty()) return true;
    session.dialogs.stop("Неможливо вилучити запис, оскільки він задіяний в програмі!" + new_line + "а саме:\n" +
                         uses.join(','));
    return false;
}

}  // namespace kriostor
