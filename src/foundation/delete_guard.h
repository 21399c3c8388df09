#pragma once

#include "foundation/session.h"

namespace kriostor {

/// Whether a directory's code may be deleted. When the tables that CTD lists for `field` still use the code, it tells
/// the user which and how often, and returns false.
bool ctd(Session& session, FieldName field, const Value& code, int variant = 0);

}  // namespace kriostor
