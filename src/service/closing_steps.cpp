#include "service/closing_steps.h"

#include "service/archive_names.h"
#include "service/reindex.h"
#include "service/restore.h"
#include "stock/dose_stock.h"

namespace kriostor {
namespace {

/// Holds the writer lock from the start of the archive that a step makes to the end of `release`, which a later step
/// calls: whatever those two steps replace or close, the archive holds as it was, and nothing is saved between.
class HeldAcross {
public:
    explicit HeldAcross(Session& session) : session_(session) {}

    std::function<void()> archiving(std::function<void()> archive) const {
        return [&session = session_, still = still_, archive] {
            Hold held = session.tables.hold_still();
            archive();
            *still = std::move(held);
        };
    }
    void release(const std::function<void()>& work) const {
        const Hold held = std::exchange(*still_, Hold());
        work();
    }

private:
    Session& session_;
    std::shared_ptr<Hold> still_ = std::make_shared<Hold>();
};

std::vector<ClosingStep> followed_by_closing(Session& session, const ClosingHooks& hooks, const HeldAcross& held,
                                             std::vector<ClosingStep> steps) {
    const int year = session.nyear;
    const auto archive = [&session, hooks] { require_archive(session, hooks.archiving); };
    steps.push_back({QString("Закриття %1 року").arg(year), [hooks, held] { held.release(hooks.close_year); }});
    steps.push_back({QString("Архівація %1 року").arg(year + 1), archive});
    steps.push_back({QString("Архівація %1 року").arg(year), [&session, hooks, year] {
                         // The server holds one archive, and the main PC has no use for this one.
                         visit_year(session, closed_year_folder(year), hooks.reload, [&] {
                             const QString made = require_archive(session);
                             return made.isEmpty() ? made : archive_made(made);
                         });
                     }});
    return steps;
}

}  // namespace

std::vector<ClosingStep> zakl_dt_steps(Session& session, const ClosingHooks& hooks, QString& pcnamf) {
    // The main PC closes the year from the archive handed over: what is saved after it is closed here, not there.
    const HeldAcross held(session);
    return followed_by_closing(session, hooks, held,
                               {
                                   {"Переіндексація", [&session] { require_reindex(session); }},
                                   {"Перерозрахунок залишків сперми в банку", [&session] { doz_new(session.tables); }},
                                   {"Архівація", held.archiving([&session, &pcnamf] { pcnamf = arch_zkl(session); })},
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
    // The merge replaces what the archive before it holds: a document saved between the two would be in neither.
    const HeldAcross held(session);
    const auto merge = [&session, hooks, handed_over, held] {
        held.release([&] { vidnovl(session, handed_over); });
        after_done("Дані ПК-Дт відновлено з архіву " + handed_over + ".", hooks.reload);
    };
    return followed_by_closing(session, hooks, held,
                               {
                                   {"Переіндексація", begin},
                                   {"Архівація", held.archiving(archive)},
                                   {"Відновлення даних з ПК-Дт (для закриття)", merge},
                                   {"Переіндексація", [&session] { require_reindex(session); }},
                                   {"Архівація", archive},
                               });
}

}  // namespace kriostor
