#pragma once

#include "foundation/session.h"

namespace kriostor {

/// What a closing could not carry into the next year, for the operator to see.
struct ClosingRemarks {
    /// For NADPSB and NADPBB: the year's repayments of farms that had no such debt, by farm.
    std::vector<WorkTable> repayments_without_debt;
    QStringList unreadable_talons;
};

/// Closes the working year: its documents go into its own folder, its closing balances become the opening ones of
/// DATA, and the session goes on in January of the next year. It is one Transaction and takes every table
/// exclusively; when it throws Error, nothing has changed.
ClosingRemarks zakl(Session& session);

/// Writes DATA\OB anew from the closing balances of the year in use.
void carry_farm_balances(Session& session, Transaction& change);

}  // namespace kriostor
