#pragma once

// Receipts and opening balances. A positive balance means that the farm owes.

#include "platform/store/field.h"

namespace kriostor {

/// Receipts of money and products.
struct NadpFields {
    TextField nom{"nom", 12};       ///< number of the payment document
    DateField dat{"dat"};           ///< date
    TextField pkt{"pkt", 4};        ///< the payer's point
    TextField np{"np", 3};          ///< what was received
    TextField pr{"pr", 3};          ///< what it pays for
    WholeField kol{"kol", 9};       ///< quantity
    NumberField sum{"sum", 15, 2};  ///< amount
    TextField mem{"mem", 100};      ///< note
    TextField prov{"prov", 6};      ///< posting account
    TextField nadp{"nadp", 19};     ///< document key, made once
};
inline constexpr Declared<NadpFields> NADP{"NADP"};
/// Repayments of doubtful debts.
inline constexpr Declared<NadpFields> NADPSB{"NADPSB"};
/// Repayments of hopeless debts.
inline constexpr Declared<NadpFields> NADPBB{"NADPBB"};

/// Allocations of receipts to invoices for payment, one row per pair.
struct NadpRfFields {
    TextField pkt{"pkt", 4};                ///< the receipt's point
    DateField dat{"dat"};                   ///< its date
    NumberField sum{"sum", 13, 2};          ///< its amount
    DateField dat_rf{"dat_rf"};             ///< the invoice's date
    NumberField sum_rf{"sum_rf", 13, 2};    ///< its total
    NumberField sum_vrf{"sum_vrf", 15, 2};  ///< the part of the receipt allocated to it
    TextField nadp{"nadp", 19};             ///< the receipt's key
    TextField rf{"rf", 19};                 ///< the invoice's key
};
inline constexpr Declared<NadpRfFields> NADP_RF{"NADP_RF"};

/// One row: defaults of a new receipt.
struct NadpxFields {
    TextField np{"np", 4};  ///< what is received
    TextField pr{"pr", 4};  ///< what it pays for
};
inline constexpr Declared<NadpxFields> NADPX{"NADPX", Home::alldat};

/// A farm's balance on 1 January of the working year.
struct OpeningBalanceFields {
    TextField gosp{"gosp", 4};      ///< farm
    TextField gname{"gname", 100};  ///< copy of the farm's name
    TextField rname{"rname", 40};   ///< of the district's
    TextField oname{"oname", 40};   ///< of the region's
    TextField cname{"cname", 40};   ///< of the country's
    NumberField ost{"ost", 17, 2};  ///< the balance
};
/// Doubtful debts.
inline constexpr Declared<OpeningBalanceFields> OB_SB{"OB_SB"};
/// Hopeless debts.
inline constexpr Declared<OpeningBalanceFields> OB_BB{"OB_BB"};

/// Ordinary opening balances.
struct ObFields : OpeningBalanceFields {
    FlagField o1{"o1"};  ///< its presence tells start-up that `ost` has been widened
};
inline constexpr Declared<ObFields> OB{"OB"};

/// One row: options of the export to 1С.
struct Def1cFields {
    WholeField opt{"opt", 2};       ///< numbering: 1 none, 2 letter and number, 3 number alone
    TextField prf{"prf", 1};        ///< the letter
    NumberField nom{"nom", 10, 0};  ///< the first number
};
inline constexpr Declared<Def1cFields> DEF1C{"DEF1C", Home::data};

}  // namespace kriostor
