#pragma once

// Fitting a priced list to the sum that the state will pay. A target of 0 asks for nothing; one above the list's total
// is refused with a message. A fitted total is never below the target, and may exceed it by up to one rate.

#include "foundation/session.h"

namespace kriostor {

/// Removes doses from the first row on.
void cut_to_target(Dialogs& dialogs, WorkTable& rows, Decimal target);

/// What one dose or head of a row brings.
using RateOf = std::function<Decimal(const Row&)>;

/// Scales every row's `count`, then settles the difference on the last rows, or on the first when the scaled total
/// falls short. The result goes into `count` and `fitted`, its price into `sumdot` and `sumdot1`.
void scale_to_target(Dialogs& dialogs, WorkTable& rows, const WholeField& count, const WholeField& fitted,
                     Decimal target, RateOf rate_of = {});

}  // namespace kriostor
