/*
 * Gathers the table definitions of the schema headers into one constant array and gives two ways
 * into it: the whole list, or one definition found by name. Both read the same array, so they
 * cannot disagree about which tables there are.
 */
#include "schema/all_tables.h"

#include "schema/catalogues_tables.h"
#include "schema/directories_tables.h"
#include "schema/foundation_tables.h"
#include "schema/sales_tables.h"
#include "schema/service_tables.h"
#include "schema/settlements_tables.h"
#include "schema/shell_tables.h"
#include "schema/stock_tables.h"
#include "schema/subsidies_tables.h"
#include "schema/technicians_tables.h"
#include "schema/trips_tables.h"
#include "schema/vet_tables.h"

namespace kriostor {
namespace {

// A new table needs its header included above and an entry here; until it is listed, neither
// function knows it. The array's length follows from the entries.
constexpr TableDef installed[] = {
    // foundation
    NREC,
    CTD,
    PIDPYS,
    LOGO,
    // shell
    OD,
    GLOB,
    PGOSP,
    PATH_ORS,
    USERS,
    LUX_PIC,
    PVCD,
    US_DEF,
    WK,
    CLO,
    DAT_ARCH,
    IND,
    PIDP,
    // directories
    COUNTRY,
    OBL,
    RAI,
    GOSP,
    PKT,
    GEDIT,
    CORGPX,
    COWS,
    ZAKR,
    CH,
    BANKM,
    NP,
    PR,
    BULL,
    POR,
    KLAS,
    LINE,
    OCEN,
    BLOOD,
    MAST,
    SKOTN,
    GSP,
    FAS,
    BULL_DEL,
    HOLD,
    CENA_BULL,
    CENA_VET,
    ZED,
    FZED,
    // stock
    BANK,
    ORD,
    POVERN,
    ORDX,
    SPER,
    SPERX,
    LAB_SP,
    TEHN,
    VIBRN,
    BRAK,
    BRAKX,
    VIBRZ,
    POST,
    POSTX,
    ACT_BRAK,
    ACT_BRA,
    ACT_INV,
    ACT_VIB,
    ACT_VBB,
    ACT_V,
    ACT_VB,
    // vet
    MAT,
    NAKLV,
    NAKLD,
    VETX,
    NAKLPV,
    NAKLPD,
    VETPX,
    NAKLUV,
    NAKLUD,
    // sales
    NAKLS,
    NAKLSX,
    DORUCH,
    V_NAKL,
    F_NAKL,
    VNAKLX,
    P_NAKL,
    PNAKLX,
    ORZAL,
    P_ZERO,
    NAKLP,
    NAKLPX,
    RFAKT,
    RVKLAD,
    RFX,
    SVID_P,
    SVID_V,
    DOG,
    // technicians
    TSO,
    TSOD,
    REK,
    NEW_VET,
    XTSOB,
    OTSO,
    OTSOD,
    OTALON,
    SPIS,
    SPISD,
    TALON,
    PR_MIN,
    NTSOZP,
    // settlements
    NADP,
    NADPSB,
    NADPBB,
    NADP_RF,
    NADPX,
    OB_SB,
    OB_BB,
    OB,
    DEF1C,
    // subsidies
    R_DOT,
    D_DOT,
    // catalogues
    KT_PICT,
    KTB_PICT,
    KLASS,
    // trips
    POS,
    PEOP,
    PRV,
    VIDR,
    RAICE,
    RC,
    RCDAT,
    // service
    RE_IND,
    CP_DOV,
    BASE21,
    CODE_PG,
    COPX,
    COPLS,
    ARCH_P,
    FTP_CONN,
    ARC_1,
};

}  // namespace

// The span owns nothing, but the array lasts as long as the program, so callers may keep it.
std::span<const TableDef> all_tables() {
    return installed;
}

// Only the wanted name is changed to capitals, so " bull " finds BULL, while a table declared in
// small letters would not be found. The result points into the array and must not be deleted.
const TableDef* declared_table(const QString& name) {
    const QString wanted = name.trimmed().toUpper();
    for (const TableDef& table : installed) {
        if (wanted == QLatin1String(table.name)) return &table;
    }
    return nullptr;
}

}  // namespace kriostor
