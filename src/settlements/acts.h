#pragma once

// The reconciliation acts, one for each farm that has a balance or a document, and the letter that demands payment.
// They count the doubtful and hopeless debts with the ordinary ones.

#include "foundation/session.h"
#include "platform/report/report.h"
#include "settlements/farm_ledger.h"

namespace kriostor {

struct ActWithLetters {
    Report act;
    Report letters;  ///< without rows unless they were asked for and a farm owes
};

/// The act by kind of document, with each family of farms in one.
ActWithLetters act_p(Session& session, const TreeFilter& filter, const Period& period, const ActOptions& options);
/// The act in date order, with a balance after each month.
Report act_sp(Session& session, const TreeFilter& filter, const Period& period);
/// The same without the technicians' money.
Report act_s(Session& session, const TreeFilter& filter, const Period& period);
/// Every document before the period's end, by kind, for the layout ACT or ACT_RP.
Report act(Session& session, const TreeFilter& filter, const Period& period, const char* layout);

}  // namespace kriostor
