#pragma once

#include "foundation/session.h"

namespace kriostor {

/// Letters and digits only: the extensions that may become part of a path.
bool is_plain_extension(const QString& extension);

/// Publishes the seal and the signatures of PIDPYS for the layouts, "pcf_pech" and so on, and keeps a file of each in
/// ROB. A picture without a plain extension counts as not stored.
void pech_db(Session& session);

}  // namespace kriostor
