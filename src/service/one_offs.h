#pragma once

// Routines that each served a single repair or analysis.

#include "foundation/session.h"
#include "platform/text/dates.h"

namespace kriostor {

/// While the working year is 2005: writes its closing balances as the current year's opening ones.
void ost_new(Session& session);

/// Doses sent in the period, by breed, place, bull and packaging.
WorkTable sper_por(Tables& tables, DateRange period);
/// Dairy semen sold within the country in 2006, by breed and subsidy rate.
WorkTable real(Tables& tables);

struct VidspFields {
    TextField file{"file", 12};
    TextField title{"title", 55};
    NumberField zp{"zp", 13, 2};  ///< total pay
    WholeField kol{"kol", 6};     ///< people paid
};
inline constexpr Declared<VidspFields> VIDSP{"VIDSP", Home::nowhere};
/// The pay statements ROB\P_YYMMNN, the newest first.
WorkTable pay_statements(Tables& tables);

/// Copies the report templates into the folder that an installer is built from.
void bet(const Host& host);

}  // namespace kriostor
