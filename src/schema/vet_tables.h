#pragma once

// Veterinary goods, their stock and documents.

#include "platform/store/field.h"

namespace kriostor {

/// Vet goods and their stock.
struct MatFields {
    TextField mat{"mat", 4};           ///< code; "  17" is liquid nitrogen
    TextField matname{"matname", 40};  ///< name
    TextField sht{"sht", 5};           ///< unit
    WholeField kod{"kod", 3};          ///< sort code; 99 by default
    NumberField cen{"cen", 11, 3};     ///< price shown on the card; documents use CENA_VET
    WholeField kol{"kol", 9};          ///< stock now
    WholeField ostkol{"ostkol", 9};    ///< stock on 1 January of the working year
    TextField tovar1c{"tovar1c", 11};  ///< item code in 1С
    TextField num{"num", 20};          ///< commodity code (УКТ ЗЕД)
};
inline constexpr Declared<MatFields> MAT{"MAT"};

/// What the lines of all vet documents hold.
struct VetLineFields {
    TextField mat{"mat", 4};          ///< good
    WholeField kol{"kol", 9};         ///< quantity
    NumberField cena{"cena", 12, 3};  ///< price of a unit, without VAT
    NumberField vsum{"vsum", 15, 2};  ///< amount
};

/// Vet-goods invoices.
struct NaklvFields {
    TextField naklv{"naklv", 5};         ///< key of the lines, right-aligned
    TextField nom{"nom", 8};             ///< printed number, left-aligned
    DateField dat{"dat"};                ///< date
    TextField pkt{"pkt", 4};             ///< the customer's point
    NumberField razom{"razom", 15, 2};   ///< total of the lines
    NumberField trans{"trans", 15, 2};   ///< transport surcharge
    NumberField pdv{"pdv", 15, 2};       ///< VAT
    NumberField sum{"sum", 15, 2};       ///< total
    FlagField no_trans{"no_trans"};      ///< no transport surcharge
    TextField d_ser{"d_ser", 3};         ///< power of attorney: series
    WholeField d_nom{"d_nom", 6};        ///< its number
    TextField cherez_k{"cherez_k", 30};  ///< who receives the goods
    DateField d_dat{"d_dat"};            ///< its date
    TextField dogt{"dogt", 30};          ///< contract number
    DateField dogd{"dogd"};              ///< contract date
};
inline constexpr Declared<NaklvFields> NAKLV{"NAKLV"};

/// Lines of vet-goods invoices.
struct NakldFields : VetLineFields {
    TextField naklv{"naklv", 5};  ///< the invoice's key
};
inline constexpr Declared<NakldFields> NAKLD{"NAKLD"};

/// One row: options of the vet-goods invoice.
struct VetxFields {
    WholeField s1{"s1", 2};        ///< copies to print
    FlagField double_{"double"};   ///< a new invoice takes the point of the one shown
    FlagField new_nom{"new_nom"};  ///< number after the year's highest
    FlagField min_nom{"min_nom"};  ///< take the smallest free number
};
inline constexpr Declared<VetxFields> VETX{"VETX"};

/// Purchases of vet goods.
struct NaklpvFields {
    TextField naklpv{"naklpv", 5};       ///< key of the lines, right-aligned
    TextField nom{"nom", 12};            ///< the supplier's number
    DateField dat{"dat"};                ///< date
    TextField pkt{"pkt", 4};             ///< the supplier's point
    NumberField razom{"razom", 15, 2};   ///< total of the lines
    NumberField pdv{"pdv", 15, 2};       ///< VAT
    NumberField sum{"sum", 15, 2};       ///< total
    TextField comments{"comments", 20};  ///< unused
};
inline constexpr Declared<NaklpvFields> NAKLPV{"NAKLPV"};

/// Lines of purchases.
struct NaklpdFields : VetLineFields {
    TextField naklpv{"naklpv", 5};  ///< the purchase's key
};
inline constexpr Declared<NaklpdFields> NAKLPD{"NAKLPD"};

/// One row: options of the purchase window.
struct VetpxFields {
    WholeField s1{"s1", 2};  ///< copies to print
};
inline constexpr Declared<VetpxFields> VETPX{"VETPX", Home::alldat};

/// Write-offs of vet goods.
struct NakluvFields {
    TextField nakluv{"nakluv", 5};  ///< key of the lines, right-aligned
    TextField nom{"nom", 12};       ///< act number
    DateField dat{"dat"};           ///< date
};
inline constexpr Declared<NakluvFields> NAKLUV{"NAKLUV"};

/// Lines of write-offs.
struct NakludFields : VetLineFields {
    TextField nakluv{"nakluv", 5};  ///< the write-off's key
};
inline constexpr Declared<NakludFields> NAKLUD{"NAKLUD"};

}  // namespace kriostor
