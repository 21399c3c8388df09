#pragma once

// The laboratory's sheets and acts. A collection drops out when a directory that is joined does not know its code.

#include "foundation/periods.h"
#include "foundation/session.h"
#include "platform/report/report.h"

namespace kriostor {

/// The output indicators of one day, by packaging and bull.
Report out_spd(Session& session, QDate pddat_sper);
/// The same for a period.
Report out_spb(Tables& tables, const Period& period);
/// The same by keeper first.
Report out_sp(Tables& tables, const Period& period);

/// The collection sheet by days. It first mends the total volume of every collection, of whatever date.
Report zabir(Tables& tables, const Period& period);
/// The collections one by one, by bull.
Report zabir_b(Tables& tables, const Period& period);
/// The act of handing the semen over to the store, signed by ACT_VIB.
Report zabir_bb(Tables& tables, const Period& period);
/// The act of culling at collection, signed by ACT_VBB.
Report brak_a(Tables& tables, const Period& period);

}  // namespace kriostor
