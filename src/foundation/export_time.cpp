/*
 * Reports how long an export took by the host's clock, then opens the workbook.
 */
#include "foundation/export_time.h"

namespace kriostor {

void time_xls(Session& session, const QDateTime& time_to1, const QString& path) {
    if (time_to1.isValid()) {
        const qint64 seconds = time_to1.secsTo(session.host.now());
        // 125 seconds read as "2 хв 5 сек"; below a minute the minutes are left out.
        const QString minutes = seconds >= 60 ? QString::number(seconds / 60) + " хв " : "";
        session.dialogs.show({.text = "Тривалість \n\nТривалість: " + minutes + QString::number(seconds % 60) + " сек",
                              .timeout_ms = 3000});
    }
    if (!path.isEmpty()) session.dialogs.open_outside(session.host.host_path(path));
}

}  // namespace kriostor
