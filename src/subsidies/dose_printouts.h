#pragma once

// What is printed from the compensated portions of the per-dose subsidy. `llg1` asks for the denser layout.

#include "foundation/session.h"
#include "platform/report/report.h"

namespace kriostor {

/// One portion as it was claimed; `line` is its line in the manager.
Report archived_dose_portion(Session& session, const Row& line, bool llg1);

enum class Buyers { ordinary, breeding_enterprises };
/// All portions per farm, bull and rate.
Report reimbursement_list(Session& session, Buyers buyers, const QString& ptitle, bool llg1);
/// Per category, with the sums as they were saved.
Report category_summary(Session& session);
Report reimbursement_by_bull(Session& session, const QString& ptitle);
/// Each sale with its contract and certificates as they are recorded now.
Report dog_vet(Session& session, const QString& ptitle);
/// The year's movement of each compensated bull's semen; with `plprn_dd`, also its sales by contract.
Report movement_statement(Session& session, bool plprn_dd);

}  // namespace kriostor
