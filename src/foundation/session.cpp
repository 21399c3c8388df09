#include "foundation/session.h"

#include "schema/shell_tables.h"

namespace kriostor {
namespace {

/// Another PC may have closed the year, or restored an archive of another year, while this one kept an edit on the
/// screen. Its numbers and dates belong to the year it read, so it must not land in the year that is there now.
void require_own_year(Session& session) {
    Tables& tables = session.tables;
    if (session.year_folder.isEmpty() || session.year_folder.compare(tables.data_folder(), Qt::CaseInsensitive) != 0 ||
        !tables.exists(GLOB)) {
        return;
    }
    const Row stored = tables[GLOB].find(GLOB.kod, "year_vv");
    if (!stored || stored[GLOB.znach] == session.nyear) return;
    throw Error(QString("Зміни не збережено: на іншому ПК %1 рік закрито або базу змінено з архіву, і тепер робочий "
                        "рік бази - %2.\nПерепишіть дані з екрана, вийдіть з програми та ввійдіть знову. Документ %1 "
                        "року вносьте, перейшовши на цей рік («Зміна року» в меню «Сервісні програми»).")
                    .arg(session.nyear)
                    .arg(stored[GLOB.znach]));
}

}  // namespace

Session::Session(Host& pc, Dialogs& user_dialogs) : host(pc), dialogs(user_dialogs), tables(pc) {
    tables.set_precondition([this] { require_own_year(*this); });
}

}  // namespace kriostor
