#pragma once

#include "foundation/session.h"
#include "platform/report/report.h"
#include "settlements/farm_ledger.h"

namespace kriostor {

/// The turnover sheet: a row per farm that has a balance or a movement, with its branches folded in. Of the opening
/// pair, and of the closing pair, at most one is not zero.
struct ObmFields {
    TextField countrynam = COUNTRY.countrynam;
    TextField oblname = OBL.oblname;
    TextField rainame = RAI.rainame;
    TextField gospname = GOSP.gospname;
    NumberField dt0{"dt0", 17, 2};  ///< opening debit
    NumberField kt0{"kt0", 17, 2};  ///< opening credit
    TextField gosp = GOSP.gosp;
    NumberField dt{"dt", 17, 2};  ///< debit turnover
    NumberField kt{"kt", 17, 2};  ///< credit turnover
    TextField kdo = OBL.kdo;
    TextField kdr = RAI.kdr;
    WholeField kdc = COUNTRY.kdc;
    NumberField dt1{"dt1", 17, 2};    ///< closing debit
    NumberField kt1{"kt1", 17, 2};    ///< closing credit
    NumberField ost1{"ost1", 17, 2};  ///< closing balance, signed
    TextField obl = OBL.obl;
    TextField rai = RAI.rai;
    TextField gosp1 = GOSP.gosp1;
    FlagField filiya = GOSP.filiya;  ///< true only for a branch whose head has no row to take it
    TextField prym{"prym", 20};      ///< note
};
inline constexpr Declared<ObmFields> OBM{"OBM", Home::nowhere};

WorkTable turnover_sheet(Tables& tables, DateRange period, Sector sector, bool ptso_ob);

/// The silent run: the sheet of all sectors for the working year or, with `lldat`, from its start through today.
/// It only reads, and may be called inside a Transaction.
WorkTable obm(Session& session, bool lldat = false);

enum class SheetKind { by_farms, totals, repayments };
Report obm_report(Session& session, SheetKind kind, const Period& period, Sector sector);

/// `pcgspn`: the sector is named only where the technicians count in the settlements.
QString sector_caption(const Session& session, Sector sector);

}  // namespace kriostor
