#include "service/closing_steps.h"

#include "service/archive_names.h"
#include "service/reindex.h"
#include "service/restore.h"
#include "stock/dose_stock.h"

namespace kriostor {
namespace {

std::vector<ClosingStep> followed_by_closing(Session& session, const ClosingHooks& hooks,
                                             std::vector<ClosingStep> steps) {
    const int year = session.nyear;
    const auto archive = [&session, hooks] { require_archive(session, hooks.archiving); };
    steps.push_back({QString("Закриття %1 року").arg(year), hooks.close_year});
    steps.push_back({QString("Архівація %1 року").arg(year + 1), archive});
    steps.push_back({QString("Архівація %1 року").arg(year), [&session, hooks, year] {
                         // The server holds one archive, and the main PC has no use for this one.
                         visit_year(session, closed_year_folder(year), hooks.reload, [&] { require_archive(session); });
                     }});
    return steps;
}

}  // namespace

std::vector<ClosingStep> zakl_dt_steps(Session& session, const ClosingHooks& hooks, QString& pcnamf) {
    return followed_by_closing(session, hooks,
                               {
                                   {"Переіндексація", [&session] { require_reindex(session); }},
                                   {"Перерозрахунок залишків сперми в банку", [&session] { doz_new(session.tables); }},
                                   {"Архівація", [&session, &pcnamf] { pcnamf = arch_zkl(session); }},
                               });
}

std::vector<ClosingStep> zakl_kt_steps(Session& session, const ClosingHooks& hooks) {
    const QString handed_over = closing_archive(session, session.nyear);
    const auto begin = [&session, handed_over] {
        if (!session.host.exists(handed_over))
            throw Error("Відсутній файл" + handed_over + "!\nЗакриття року НЕМОЖЛИВЕ!");
        require_reindex(session);
    };
    const auto archive = [&session, hooks] { require_archive(session, hooks.archiving); };
    // The merge replaces what the archive before it holds: a document saved between the two would be in neither, so
    // nobody saves from the start of that archive until the merge has committed.
    const auto still = std::make_shared<Hold>();
    const auto archive_still = [&session, hooks, still] {
        Hold held = session.tables.hold_still();
        require_archive(session, hooks.archiving);
        *still = std::move(held);
    };
    const auto merge = [&session, hooks, handed_over, still] {
        {
            const Hold held = std::exchange(*still, Hold());
            vidnovl(session, handed_over);
        }
        hooks.reload();
    };
    return followed_by_closing(session, hooks,
                               {
                                   {"Переіндексація", begin},
                                   {"Архівація", archive_still},
                                   {"Відновлення даних з ПК-Дт (для закриття)", merge},
                                   {"Переіндексація", [&session] { require_reindex(session); }},
                                   {"Архівація", archive},
                               });
}

}  // namespace kriostor
