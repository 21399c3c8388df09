#pragma once

#include "foundation/session.h"

namespace kriostor {

/// Moves documents to the point `target` and deletes the points that had them: `source` alone when both belong to
/// one farm, else every point of its farm, and then the farm's subsidised doses go with them. Opening balances stay.
/// Throws Error for a refusal too.
void perenos(Session& session, const QString& source, const QString& target);

}  // namespace kriostor
