#pragma once

// A small organisations tree and two bulls, for the tests of whatever rests on the directories.
//
//     Україна
//       Чернігівська (service zone)
//         Ніжинський
//           ТОВ "Зоря"        Ферма 1, Ферма 2
//           Петренко І.І.     Пункт              private sector
//       Київська
//         Броварський
//           ПСП "Колос"       Центральна         price policy 2

#include "platform/store/tables.h"

namespace kriostor {
namespace known {

inline const QString ukraine = "   1";
inline const QString chernihiv = "   1", kyiv = "   2";
inline const QString nizhyn = "   1", brovary = "   2";
inline const QString zoria = "  11", petrenko = "  12", kolos = "  13";
inline const QString zoria_1 = "   1", zoria_2 = "   2", petrenko_1 = "   3", kolos_1 = "   4";

/// Грім, number 4711: black-and-white Holstein, admitted, subsidised by 9.00 in category 4. A dose costs 50.00 from
/// 01/01/2024 and 60.00 from 01/06/2024; under policy 2 it costs 45.00.
inline const QString thunder = "    1";
/// Барон, number 5820: Aberdeen Angus (beef), neither admitted nor subsidised. A dose costs 80.00 from 01/01/2024.
inline const QString baron = "    2";
inline const QString holstein = "   1", angus = "   3";
inline const QString granules = "   1", straws = "   3";

}  // namespace known

/// Adds them to a new installation. There is no stock.
void add_small_directories(Tables& tables);

}  // namespace kriostor
