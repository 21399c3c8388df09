#pragma once

// The dose stock and the documents that move it.

#include "platform/store/field.h"

namespace kriostor {

/// The dose stock, one row per bull and packaging.
struct BankFields {
    TextField bull{"bull", 5};       ///< bull
    TextField fas{"fas", 4};         ///< packaging
    TextField klich{"klich", 30};    ///< copy of the bull's name
    TextField nom{"nom", 13};        ///< copy of the bull's number
    WholeField ostdoz{"ostdoz", 9};  ///< doses on 1 January of the working year
    WholeField doz{"doz", 9};        ///< doses now; may be negative
    TextField gsp{"gsp", 4};         ///< owner
};
inline constexpr Declared<BankFields> BANK{"BANK"};

/// Dispatch orders, each of one bull and packaging.
struct OrdFields {
    TextField nord{"nord", 6};              ///< number within the year, right-aligned
    DateField dat{"dat"};                   ///< date
    TextField pkt{"pkt", 4};                ///< the customer's point
    TextField bull{"bull", 5};              ///< bull
    TextField nom{"nom", 13};               ///< copy of the bull's number
    TextField klich{"klich", 30};           ///< copy of the bull's name
    TextField fas{"fas", 4};                ///< packaging
    WholeField doz{"doz", 9};               ///< doses sent
    NumberField cena{"cena", 12, 3};        ///< price of a dose
    NumberField razom{"razom", 15, 2};      ///< amount before discount and VAT
    NumberField pdv{"pdv", 15, 2};          ///< VAT
    NumberField sum{"sum", 15, 2};          ///< total
    DateField datv{"datv"};                 ///< day the semen was collected
    TextField life{"life", 6};              ///< survival of the semen
    TextField ocenv{"ocenv", 6};            ///< assessment after thawing
    TextField bal{"bal", 6};                ///< score
    WholeField vidord{"vidord", 1};         ///< 1 dispatch, 2 sale, 3 handed over under a contract
    NumberField cena_zn{"cena_zn", 11, 2};  ///< unused
    NumberField znpr_o{"znpr_o", 6, 2};     ///< discount per cent, set by the semen invoice
    NumberField znyzh_o{"znyzh_o", 11, 2};  ///< discount amount
    FlagField no_dot{"no_dot"};             ///< left out of subsidy lists
};
inline constexpr Declared<OrdFields> ORD{"ORD"};
/// Deleted orders, whose doses went back to the stock.
inline constexpr Declared<OrdFields> POVERN{"POVERN"};

/// One row: options of the order window.
struct OrdxFields {
    FlagField new_nom{"new_nom"};    ///< number new orders automatically
    FlagField double_{"double"};     ///< a new order takes the point of the one shown
    WholeField s1{"s1", 2};          ///< copies to print
    FlagField cop_smt{"cop_smt"};    ///< the farm's sector decides the copies
    TextField life{"life", 6};       ///< default survival
    TextField ocenv{"ocenv", 6};     ///< default assessment
    TextField bal{"bal", 6};         ///< default score
    WholeField vidord{"vidord", 1};  ///< default kind of order
};
inline constexpr Declared<OrdxFields> ORDX{"ORDX"};

/// Collections of semen at the laboratory.
struct SperFields {
    DateField dat{"dat"};                ///< date
    TextField bull{"bull", 5};           ///< bull
    TextField nom{"nom", 13};            ///< copy of the bull's number
    TextField klich{"klich", 30};        ///< copy of the bull's name
    TextField fas{"fas", 4};             ///< packaging
    TextField skotn{"skotn", 4};         ///< keeper
    TextField tehn{"tehn", 4};           ///< laboratory technician
    WholeField ksad{"ksad", 1};          ///< ejaculates, 1 or 2
    NumberField obek1{"obek1", 4, 1};    ///< volume of the first, ml
    NumberField obek2{"obek2", 4, 1};    ///< volume of the second, ml
    WholeField contr{"contr", 2};        ///< volume taken for control, ml
    NumberField obek{"obek", 5, 1};      ///< total volume, ml
    WholeField brakek{"brakek", 1};      ///< ejaculates culled
    NumberField brakml{"brakml", 4, 1};  ///< volume culled, ml
    TextField vibrn{"vibrn", 4};         ///< reason for culling
    NumberField conc1{"conc1", 3, 1};    ///< concentration of the first ejaculate
    NumberField conc2{"conc2", 3, 1};    ///< of the second
    WholeField actek1{"actek1", 1};      ///< activity of the first ejaculate
    WholeField actek2{"actek2", 1};      ///< of the second
    WholeField rozb1{"rozb1", 3};        ///< diluted volume of the first ejaculate
    WholeField rozb2{"rozb2", 3};        ///< of the second
    TextField a24{"a24", 1};             ///< activity after 24 hours; 2 or less culls all doses
    WholeField pdoz{"pdoz", 9};          ///< doses prepared
    WholeField bdoz{"bdoz", 9};          ///< doses culled
    WholeField kcdoz{"kcdoz", 9};        ///< doses kept for control
    WholeField doz{"doz", 9};            ///< doses passed to the stock
};
inline constexpr Declared<SperFields> SPER{"SPER"};

/// One row: defaults of a new collection.
struct SperxFields {
    TextField fas{"fas", 4};      ///< packaging
    TextField tehn{"tehn", 4};    ///< laboratory technician
    TextField skotn{"skotn", 4};  ///< keeper
};
inline constexpr Declared<SperxFields> SPERX{"SPERX"};

/// The state of the laboratory's report for each day.
struct LabSpFields {
    DateField dat{"dat"};            ///< the day
    WholeField doz{"doz", 10};       ///< doses stored, as when the table was built
    WholeField kol{"kol", 5};        ///< collections, likewise
    DateField dat_add{"dat_add"};    ///< unused
    DateField dat_edit{"dat_edit"};  ///< unused
    FlagField zvt{"zvt"};            ///< the report is sent and the day closed
};
inline constexpr Declared<LabSpFields> LAB_SP{"LAB_SP"};

/// Laboratory technicians.
struct TehnFields {
    TextField tehn{"tehn", 4};           ///< code
    TextField tehnname{"tehnname", 40};  ///< name
};
inline constexpr Declared<TehnFields> TEHN{"TEHN"};

/// Reasons for culling an ejaculate.
struct VibrnFields {
    TextField vibrn{"vibrn", 4};           ///< code
    TextField vibrnname{"vibrnname", 50};  ///< name
};
inline constexpr Declared<VibrnFields> VIBRN{"VIBRN"};

/// Cullings of stored semen.
struct BrakFields {
    TextField anom{"anom", 4};     ///< act number within the year, right-aligned
    DateField dat{"dat"};          ///< date
    TextField bull{"bull", 5};     ///< bull
    TextField nom{"nom", 13};      ///< copy of the bull's number
    TextField klich{"klich", 30};  ///< copy of the bull's name
    TextField fas{"fas", 4};       ///< packaging
    WholeField doz{"doz", 9};      ///< doses culled
    DateField datv{"datv"};        ///< day the semen was collected
    TextField vibrz{"vibrz", 4};   ///< reason
};
inline constexpr Declared<BrakFields> BRAK{"BRAK"};

/// One row: options of the culling window.
struct BrakxFields {
    TextField vibrz{"vibrz", 4};  ///< default reason
    TextField fas{"fas", 4};      ///< default packaging
    FlagField util{"util"};       ///< the act says "утилізація"
    WholeField s1{"s1", 2};       ///< copies to print
};
inline constexpr Declared<BrakxFields> BRAKX{"BRAKX"};

/// Reasons for culling stored semen.
struct VibrzFields {
    TextField vibrz{"vibrz", 4};           ///< code; "  15" means used for control
    TextField vibrzname{"vibrzname", 50};  ///< name
};
inline constexpr Declared<VibrzFields> VIBRZ{"VIBRZ"};

/// Purchases of semen.
struct PostFields {
    TextField anom{"anom", 4};          ///< act number within the year, right-aligned
    DateField dat{"dat"};               ///< date
    TextField pkt{"pkt", 4};            ///< the seller's point; may be blank
    TextField bull{"bull", 5};          ///< bull
    TextField nom{"nom", 13};           ///< copy of the bull's number
    TextField klich{"klich", 30};       ///< copy of the bull's name
    NumberField cen{"cen", 12, 3};      ///< price of a dose, without VAT
    TextField fas{"fas", 4};            ///< packaging
    WholeField doz{"doz", 9};           ///< doses received
    DateField datv{"datv"};             ///< day the semen was collected
    NumberField sum{"sum", 15, 2};      ///< total owed to the seller
    FlagField nw{"nw"};                 ///< the row is older than the columns `razom` and `pdv`
    NumberField razom{"razom", 14, 2};  ///< amount without VAT
    NumberField pdv{"pdv", 14, 2};      ///< VAT
};
inline constexpr Declared<PostFields> POST{"POST"};

/// One row: options of the purchase window.
struct PostxFields {
    WholeField s1{"s1", 2};       ///< copies to print
    FlagField double_{"double"};  ///< a new purchase takes the seller of the one shown
    TextField fas{"fas", 4};      ///< default packaging
};
inline constexpr Declared<PostxFields> POSTX{"POSTX"};

/// Those who sign an act.
struct CommissionFields {
    WholeField kod{"kod", 2};          ///< place in the list
    TextField comment{"comment", 60};  ///< post
    TextField name{"name", 40};        ///< surname and initials
};
/// Signs the culling act.
inline constexpr Declared<CommissionFields> ACT_BRAK{"ACT_BRAK"};
/// The second commission of the culling act.
inline constexpr Declared<CommissionFields> ACT_BRA{"ACT_BRA", Home::data};
/// Signs the stock-taking act.
inline constexpr Declared<CommissionFields> ACT_INV{"ACT_INV", Home::data};
/// Signs the act of handing over: 1 hands over, 2 receives, 3 is the head, the rest are members.
inline constexpr Declared<CommissionFields> ACT_VIB{"ACT_VIB"};
/// Signs the act of culling at collection.
inline constexpr Declared<CommissionFields> ACT_VBB{"ACT_VBB"};
/// The template of ACT_VIB.
inline constexpr Declared<CommissionFields> ACT_V{"ACT_V", Home::tem};
/// The template of ACT_VBB.
inline constexpr Declared<CommissionFields> ACT_VB{"ACT_VB", Home::tem};

}  // namespace kriostor
