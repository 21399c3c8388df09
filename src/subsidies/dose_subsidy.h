#pragma once

// The subsidy per dose of catalogue bulls' semen.

#include "subsidies/dose_sales.h"
#include "subsidies/lists.h"

namespace kriostor {

/// What either manager asks of a run.
struct RunRequest {
    DateRange period;
    QString ptitle;
    bool llvd = true;  ///< the dates are ignored, as far as that subsidy ignores them
    Decimal lndsum;    ///< the target sum; 0 for the whole
};

/// What a run gives.
struct SubsidyRun {
    WorkTable portion;  ///< what saving it stores
    Report report;

    Decimal pnsumdot() const { return total(report.rows, DT_PORTION.sumdot); }
};

struct DoseOptions {
    bool lnpp = false;                   ///< without the private sector
    bool lnno_svd = false;               ///< only sales without a breeding certificate, in place of those with one
    bool lnprc = false;                  ///< "40/60": breeding enterprises at 60 %, and bulls that are not paid in full
    bool llpr_os = false;                ///< without private persons
    bool llexcl_dot = false;             ///< only the farms marked `only_dot`
    bool llg1 = false;                   ///< the denser layout
    bool llx = false;                    ///< only the farms marked `not_dot`, with their prices
    bool pljh = false;                   ///< the summary keeps only the farm of the JH edition
    const PlaceIndex* places = nullptr;  ///< as in SalesChoice
    RowTest farm;                        ///< only the farms that this takes as well; absent for all
};

/// The period of a per-dose run: with `llvd` it ends 29 days after today.
DateRange dose_period(const Session& session, const RunRequest& request);

/// The priced sales that qualify, before anything is subtracted. With `by_day` they carry their papers. `also` sees
/// each qualifying sale, before it is priced, and may change it or drop it.
WorkTable qualifying_sales(Session& session, DateRange period, const DoseOptions& options, bool by_day,
                           const std::function<bool(Row&)>& also = {});
/// DOTR: priced rows per farm and bull, by category and bull.
WorkTable dose_summary(Tables& tables, const WorkTable& sales, bool pljh = false);
/// The same a sale at a time, for sales too many to hold, such as a saved portion's.
class DoseSummary {
public:
    DoseSummary();
    void add(const Row& sale);
    WorkTable result(Tables& tables) &&;

private:
    Row blank_;
    Gathering groups_;
};
QString dose_layout(const DoseOptions& options);

/// What is due for a period beyond the compensated portions, per farm, bull and day, priced. A day's rows are the same
/// whatever period around it is asked for.
WorkTable due_by_day(Session& session, DateRange period, const DoseOptions& options);
/// The rows of due_by_day that the JH edition's summary can keep: those of its farm and of the farms that bear its
/// names. Nothing else is made into rows.
WorkTable edition_due_by_day(Session& session, DateRange period, const DoseOptions& options);
/// What is due for a period beyond the compensated portions, cut to the target. Its portion is DOTRD.
SubsidyRun dot_gd(Session& session, const RunRequest& request, const DoseOptions& options = {});
/// The sales of bulls that have no subsidy category.
Report dot_00(Session& session, const RunRequest& request, bool lnpp);

}  // namespace kriostor
