/*
 * Builds the culling act from one query over BRAK and attaches the commissions that sign it. After
 * the query, repeated reasons are replaced by a ditto mark, which relies on the rows being sorted
 * by fas and reason.
 */
#include "stock/culling.h"

#include "platform/query/query.h"
#include "stock/commission.h"

namespace kriostor {
namespace {

void mark_repeated_reasons(WorkTable& culls) {
    std::optional<std::pair<QString, QString>> above;
    for (Row& cull : culls) {
        const std::pair own(cull[BRAK.fas], cull[VIBRZ.vibrzname]);
        // The comparison uses the texts read before the change, so a longer run works too: reasons
        // A, A, A, B within one fas become A, mark, mark, B. A new fas shows its reason again.
        if (std::exchange(above, own) == own) cull.set(VIBRZ.vibrzname, "       -//-");
    }
}

}  // namespace

Report culling_act(Tables& tables, const CullingAct& act) {
    constexpr const char* sql = R"(
        SELECT BRAK.fas, vibrzname, BULL.klich, BULL.nom, datv, BRAK.dat, BRAK.doz, BRAK.bull, fasname, BULL.gsp,
            BRAK.vibrz
        FROM BRAK JOIN BULL ON BULL.bull = BRAK.bull JOIN VIBRZ ON VIBRZ.vibrz = BRAK.vibrz
            JOIN FAS ON FAS.fas = BRAK.fas
        WHERE BRAK.dat >= :from AND BRAK.dat < :to ORDER BY BRAK.fas, vibrzname, BULL.klich)";
    Report report{act.certified ? "BRAK_2" : "BRAK",
                  Query(tables, sql).bind("from", act.days.from).bind("to", act.days.to).run("P_BRAK"),
                  {{"pddat_akt", act.pddat_akt},
                   {"plutil", act.plutil},
                   {"pddat", act.days.from},
                   {"pddat3", act.days.last_day()}},
                  {commission(tables, ACT_BRAK)}};
    if (act.certified) report.more_tables.push_back(commission(tables, ACT_BRA));
    mark_repeated_reasons(report.rows);
    return report;
}

}  // namespace kriostor
