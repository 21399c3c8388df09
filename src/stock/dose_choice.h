#pragma once

#include "platform/store/tables.h"
#include "schema/directories_tables.h"
#include "schema/stock_tables.h"

namespace kriostor {

/// What the dose chooser lists, one row per packaging.
struct TdozFields {
    TextField fas = FAS.fas;
    TextField fasname = FAS.fasname;
    WholeField doz = BANK.doz;   ///< doses available
    WholeField dozn{"dozn", 6};  ///< doses chosen
    TextField bull = BANK.bull;
};
inline constexpr Declared<TdozFields> tDOZ{"tDOZ", Home::nowhere};

/// An invoice for payment takes nothing from the stock, so it may name any packaging and any amount.
enum class DoseLimit { stock, none };

/// The stock of a bull per packaging. `held` is the document as stored, if any: the doses that it has taken of this
/// bull count as available, and as chosen.
WorkTable available_doses(Tables& tables, const QString& bull, const Row& held, DoseLimit limit);

}  // namespace kriostor
