#pragma once

#include "platform/store/tables.h"

namespace kriostor {

/// Moves documents to the point `target` and deletes the points that had them: `source` alone when both belong to
/// one farm, else every point of its farm. Opening balances stay. Throws Error for a refusal too.
void perenos(Tables& tables, const QString& source, const QString& target);

}  // namespace kriostor
