// Three quarters' portions of each subsidy, the first two of them compensated.

#include "sample.h"
#include "subsidies/head_subsidy.h"
#include "subsidies/portions.h"

namespace kriostor {
namespace {

// Each period starts on 1 January, so the runs are cumulative: quarters 1, 2 and 3 end at the
// first of months 4, 7 and 10. A fourth would ask for month 13, which is no date.
void claim_quarters(Sample& sample, const PortionKind& kind, std::function<SubsidyRun(const RunRequest&)> compute) {
    Portions portions(sample.session, kind);
    for (int quarter = 1; quarter <= 3; ++quarter) {
        const DateRange period{QDate(sample.year, 1, 1), QDate(sample.year, quarter * 3 + 1, 1)};
        const QString title = subsidy_title(period, sample.year, true);
        const SubsidyRun run = compute({.period = period, .ptitle = title, .llvd = false});
        if (run.portion.empty()) continue;
        const QString name = portions.save(run.portion, title).name;
        // The line is looked up by the name that the save has just given, so the save has to come
        // first.
        if (quarter < 3) portions.compensate({portions.line_of(name, period.to)});
    }
}

}  // namespace

void sample_subsidies(Sample& sample) {
    claim_quarters(sample, per_dose, [&](const RunRequest& request) { return dot_gd(sample.session, request); });
    claim_quarters(sample, per_head, [&](const RunRequest& request) { return dot_mps(sample.session, request); });
}

}  // namespace kriostor
