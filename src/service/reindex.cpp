/*
 * Packs the tables that RE_IND lists, empties NRECT and sets the counters of NREC, all in one
 * Transaction committed at the end. A table whose work throws Error is noted by name and does not
 * stop the others. On such names cdx shows a message, while require_reindex throws; only cdx
 * checks the entry ban first, so callers of the other two answer for that themselves.
 */
#include "service/reindex.h"

#include "foundation/free_codes.h"
#include "foundation/markers.h"
#include "platform/transfer/progress_line.h"
#include "schema/foundation_tables.h"
#include "schema/service_tables.h"
#include "service/table_tools.h"

namespace kriostor {
namespace {

// The key names both a table and the column in it that holds the numbers; fname1 may name a second
// table with the same column. The larger maximum wins: 17 in one and 23 in the other give 23. When
// neither table exists with that column, valn stays as it is.
void reset_counters(Transaction& change) {
    if (!change[NREC].has(NREC.fname1)) change.set_column(NREC, NREC.fname1);
    for (const Row& counter : change[NREC]) {
        const QString key = listed_name(counter, NREC.fname);
        std::optional<int> highest;
        for (const QString& name : {key, listed_name(counter, NREC.fname1)}) {
            const TableRef table(name);
            if (name.isEmpty() || !change.tables().exists(table) || !change[table].has(key)) continue;
            highest = std::max(highest.value_or(0), highest_number(change[table], key));
        }
        if (highest) change.update(counter, {{NREC.valn, *highest}});
    }
}

QString failure_text(const QStringList& left_out) {
    return "Не переіндексовано таблиці: " + left_out.join(", ") +
           ".\nВони відкриті в іншому вікні чи на іншому ПК або пошкоджені.";
}

}  // namespace

bool has_monopoly(Session& session) {
    if (!lacks_entry_ban(session)) return true;
    session.dialogs.stop(
        "Включіть, будь ласка, заборону на вхід до програми!\nПереіндексація можлива лише в монопольному режимі!");
    return false;
}

QStringList reindex(Session& session) {
    ProgressLine progress(session.dialogs, "Переіндексація");
    Transaction change(session.tables);
    QStringList left_out;
    // A missing table is passed over without being reported, since an installation need not have
    // them all.
    const auto attempt = [&](const QString& name, const std::function<void(const TableRef&)>& work) {
        if (!session.tables.exists(TableRef(name))) return;
        try {
            work(TableRef(name));
        } catch (const Error&) {
            left_out << name;
        }
    };
    const QStringList names = listed_names(change[RE_IND].rows(), RE_IND.filename);
    for (qsizetype done = 0; done < names.size(); ++done) {
        progress.show(done, names.size());
        attempt(names[done], [&](const TableRef& table) { change.pack(table); });
    }
    attempt("NRECT", [&](const TableRef& table) { change.clear(table); });
    attempt("NREC", [&](const TableRef&) { reset_counters(change); });
    change.commit();
    // NREC or NRECT may be listed in RE_IND as well, and would then be noted twice.
    left_out.removeDuplicates();
    return left_out;
}

void require_reindex(Session& session) {
    if (const QStringList left_out = reindex(session); !left_out.isEmpty()) throw Error(failure_text(left_out));
}

void cdx(Session& session) {
    if (!has_monopoly(session)) return;
    const QStringList left_out = reindex(session);
    left_out.isEmpty() ? session.dialogs.inform(reindex_done) : session.dialogs.stop(failure_text(left_out));
}

}  // namespace kriostor
