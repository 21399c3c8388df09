#pragma once

// Subsidy categories, and the layouts of the files in ROB, whose names carry the year's last two digits.

#include "platform/store/field.h"

namespace kriostor {

/// The older subsidy classes, which the sales report still uses.
struct RDotFields {
    WholeField r_dot{"r_dot", 3};   ///< number
    NumberField dot{"dot", 9, 2};   ///< rate per dose
    TextField name1{"name1", 100};  ///< name
};
inline constexpr Declared<RDotFields> R_DOT{"R_DOT"};

/// Subsidy categories of bulls.
struct DDotFields : RDotFields {
    TextField d_dot{"d_dot", 3};  ///< code: `r_dot`, right-aligned
};
inline constexpr Declared<DDotFields> D_DOT{"D_DOT"};

/// A saved portion of the per-dose subsidy, DT_yy_NN.
struct DtPortionFields {
    TextField oblname{"oblname", 40};       ///< region
    TextField rainame{"rainame", 40};       ///< district
    TextField gospname{"gospname", 100};    ///< the farm's name
    TextField d_dot{"d_dot", 3};            ///< subsidy category
    TextField klich{"klich", 30};           ///< the bull's name
    TextField nom{"nom", 13};               ///< its number
    TextField bull{"bull", 5};              ///< bull
    DateField dat{"dat"};                   ///< date of the sale
    WholeField doz{"doz", 9};               ///< doses
    NumberField dot{"dot", 9, 2};           ///< subsidy per dose
    TextField gsp{"gsp", 4};                ///< the bull's owner
    TextField typ{"typ", 9};                ///< kind of animal, in words
    NumberField sumdot{"sumdot", 15, 2};    ///< the subsidy
    WholeField napr{"napr", 1};             ///< 1 dairy, 2 beef
    TextField lpi{"lpi", 10};               ///< the bull's selection index, or else its pedigree index
    WholeField intbull{"intbull", 1};       ///< 1 when imported
    TextField por{"por", 4};                ///< breed
    WholeField doz1{"doz1", 9};             ///< doses after fitting
    NumberField sumdot1{"sumdot1", 15, 2};  ///< the subsidy after fitting
    TextField gosp{"gosp", 4};              ///< farm
    FlagField plem{"plem"};                 ///< the farm is a breeding enterprise
    TextField porname{"porname", 50};       ///< the breed's name
    TextField id_cou{"id_cou", 2};          ///< country prefix of the identification code
    TextField id_kod{"id_kod", 15};         ///< identification code
    TextField plem_sv{"plem_sv", 20};       ///< breeding certificate of the sale
    NumberField dot_a{"dot_a", 9, 2};       ///< the category's rate
    NumberField prc_dot{"prc_dot", 9, 2};   ///< per cent of it granted to the bull
    TextField sts{"sts", 50};               ///< the farm's status
    DateField dog_dat{"dog_dat"};           ///< contract date
    TextField dog_nom{"dog_nom", 20};       ///< contract number
    TextField vet_sv{"vet_sv", 20};         ///< veterinary certificate of the sale
};
inline constexpr Declared<DtPortionFields> DT_PORTION{"DT_PORTION", Home::nowhere};

/// A saved portion of the per-head subsidy, DP_yy_NN.
struct DpPortionFields {
    WholeField napr{"napr", 1};              ///< 1 dairy, 2 beef
    TextField oblname{"oblname", 40};        ///< region
    TextField rainame{"rainame", 40};        ///< district
    TextField gospname{"gospname", 100};     ///< the technician's name
    TextField klich{"klich", 30};            ///< the bull's name
    TextField bull{"bull", 5};               ///< bull
    TextField pktname{"pktname", 50};        ///< always empty
    WholeField doz{"doz", 9};                ///< doses used
    WholeField gol{"gol", 9};                ///< heads to be paid for
    NumberField dot{"dot", 6, 1};            ///< rate per head
    TextField gsp{"gsp", 4};                 ///< the bull's owner
    NumberField bull_dot{"bull_dot", 9, 2};  ///< the bull's subsidy per dose
    TextField typ{"typ", 12};                ///< kind of cow, in words
    NumberField sumdot{"sumdot", 15, 2};     ///< the subsidy
    WholeField gol1{"gol1", 9};              ///< heads after fitting
    NumberField sumdot1{"sumdot1", 15, 2};   ///< the subsidy after fitting
    TextField nom{"nom", 13};                ///< the bull's number
    TextField id_kod{"id_kod", 15};          ///< identification code
    TextField id_cou{"id_cou", 2};           ///< its country prefix
    TextField por{"por", 4};                 ///< breed
    TextField porname{"porname", 50};        ///< the breed's name
    WholeField dopusk{"dopusk", 1};          ///< 1 when the bull is admitted
    TextField gosp{"gosp", 4};               ///< the technician; older portions lack it
};
inline constexpr Declared<DpPortionFields> DP_PORTION{"DP_PORTION", Home::nowhere};

/// The catalogue of saved portions, DOT_yyC or DPS_yyC.
struct PortionsFields {
    TextField f_name{"f_name", 10};       ///< the portion's file
    TextField comments{"comments", 100};  ///< the user's comment
};
inline constexpr Declared<PortionsFields> PORTIONS{"PORTIONS", Home::nowhere};

/// Per-dose portions that the state has compensated, DOT_yy.
struct DotPaidFields {
    TextField dot{"dot", 8};              ///< the portion's file
    TextField comments{"comments", 100};  ///< unused
    TextField txt{"txt", 200};            ///< the portion's line in the list
    DateField dat{"dat"};                 ///< date of the file
    NumberField sum{"sum", 12, 2};        ///< unused
};
inline constexpr Declared<DotPaidFields> DOT_PAID{"DOT_PAID", Home::nowhere};

/// Per-head portions that the state has compensated, DPS_yy.
struct DpsPaidFields {
    TextField dps{"dps", 8};              ///< the portion's file
    TextField comments{"comments", 100};  ///< unused
    TextField txt{"txt", 200};            ///< the portion's line in the list
    DateField dat{"dat"};                 ///< date of the file
    NumberField sum{"sum", 12, 2};        ///< unused
};
inline constexpr Declared<DpsPaidFields> DPS_PAID{"DPS_PAID", Home::nowhere};

}  // namespace kriostor
