#pragma once

// The organisations tree, bulls, prices, banks and products. A text code is a right-aligned number.

#include "platform/store/field.h"

namespace kriostor {

/// Countries: the top of the organisations tree.
struct CountryFields {
    TextField country{"country", 4};         ///< code; "   1" is Ukraine
    TextField countrynam{"countrynam", 40};  ///< name
    WholeField kdc{"kdc", 3};                ///< sort key
};
inline constexpr Declared<CountryFields> COUNTRY{"COUNTRY"};

/// Regions.
struct OblFields {
    TextField obl{"obl", 4};           ///< code
    TextField oblname{"oblname", 40};  ///< name
    TextField country{"country", 4};   ///< its country
    TextField kdo{"kdo", 3};           ///< sort key
    FlagField zo{"zo"};                ///< lies in the enterprise's service zone
};
inline constexpr Declared<OblFields> OBL{"OBL"};

/// Districts.
struct RaiFields {
    TextField rai{"rai", 4};           ///< code
    TextField rainame{"rainame", 40};  ///< name
    TextField obl{"obl", 4};           ///< its region
    TextField kdr{"kdr", 3};           ///< sort key
};
inline constexpr Declared<RaiFields> RAI{"RAI"};

/// Farms. An insemination technician is a farm of the private sector.
struct GospFields {
    TextField gosp{"gosp", 4};            ///< code
    TextField gospname{"gospname", 100};  ///< full name
    TextField rai{"rai", 4};              ///< its district
    TextField sname{"sname", 50};         ///< short name
    TextField zkpo{"zkpo", 12};           ///< identification code (ЄДРПОУ)
    TextField pod_nom{"pod_nom", 15};     ///< tax number
    TextField svid{"svid", 15};           ///< number of the VAT certificate
    TextField adr{"adr", 100};            ///< address
    TextField tel{"tel", 50};             ///< telephones
    TextField ind{"ind", 6};              ///< postal code
    TextField village{"village", 40};     ///< settlement
    TextField sts{"sts", 50};             ///< status, printed in subsidy lists
    FlagField raicentr{"raicentr"};       ///< lies in its district's centre
    FlagField oblcentr{"oblcentr"};       ///< lies in its region's centre
    FlagField plem{"plem"};               ///< a breeding enterprise
    FlagField pg{"pg"};                   ///< a breeding farm
    FlagField plem_z{"plem_z"};           ///< a breeding plant
    FlagField plem_r{"plem_r"};           ///< a breeding reproducer
    FlagField pr_os{"pr_os"};             ///< a private person
    FlagField not_dot{"not_dot"};         ///< left out of subsidy lists
    FlagField only_dot{"only_dot"};       ///< takes part in the exclusive subsidy run
    WholeField pp{"pp", 1};               ///< 1 for the private sector
    WholeField hold{"hold", 5};           ///< price policy
    FlagField filiya{"filiya"};           ///< a branch, whose balance goes to its head farm
    TextField gosp1{"gosp1", 4};          ///< the head farm of a branch
    TextField kerivn{"kerivn", 50};       ///< manager's full name
    WholeField dd{"dd", 2};               ///< manager's day of birth; 0 when unknown
    WholeField mm{"mm", 2};               ///< month of birth
    WholeField yyyy{"yyyy", 4};           ///< year of birth
    WholeField cows{"cows", 7};           ///< cows, for the semen need
    WholeField tels{"tels", 7};           ///< heifers, likewise
    WholeField sp_kv1{"sp_kv1", 7};       ///< doses needed in the first quarter
    WholeField sp_kv2{"sp_kv2", 7};       ///< in the second
    WholeField sp_kv3{"sp_kv3", 7};       ///< in the third
    WholeField sp_kv4{"sp_kv4", 7};       ///< in the fourth
    WholeField podatok{"podatok", 1};     ///< technician's tax benefit, 0 to 3
    WholeField dit{"dit", 2};             ///< technician's children
    FlagField dit3{"dit3"};               ///< the benefit is per child
    WholeField pens{"pens", 1};           ///< 1 when the pension contribution is deducted
    WholeField soc{"soc", 1};             ///< not 0 when social insurance is deducted
    WholeField zayn{"zayn", 1};           ///< not 0 when unemployment insurance is deducted
    WholeField prof{"prof", 1};           ///< 1 when union dues are deducted
    TextField tabn{"tabn", 6};            ///< personnel number
    NumberField pod{"pod", 10, 2};        ///< carried into the pay list; no sum depends on it
    MomentField dtime{"dtime"};           ///< last save of the farm card
    FlagField nakl_pkt{"nakl_pkt"};       ///< semen is invoiced per point
    FlagField l1c{"l1c"};                 ///< sales are exported to 1С
    TextField gosp1c{"gosp1c", 10};       ///< counterparty code in 1С
};
inline constexpr Declared<GospFields> GOSP{"GOSP"};

/// Delivery points. A document names a point, and through it a farm.
struct PktFields {
    TextField pkt{"pkt", 4};           ///< code
    TextField pktname{"pktname", 50};  ///< name
    TextField gosp{"gosp", 4};         ///< its farm
};
inline constexpr Declared<PktFields> PKT{"PKT"};

/// The log of changes to the organisations tree.
struct GeditFields {
    WholeField kod{"kod", 1};            ///< level, from 1 (country) to 5 (point)
    TextField comments{"comments", 20};  ///< the level in words
    DateField dat{"dat"};                ///< day of the change
    TextField oldname{"oldname", 100};   ///< name before; empty for an addition
    TextField newname{"newname", 100};   ///< name after; empty for a deletion
    TextField field{"field", 10};        ///< the table changed
    TextField zn{"zn", 4};               ///< the item's code
    TextField us{"us", 50};              ///< the user's name
    WholeField oper{"oper", 1};          ///< 1 added, 2 renamed, 3 deleted
};
inline constexpr Declared<GeditFields> GEDIT{"GEDIT"};

/// One row: where the organisations tree opens.
struct CorgpxFields {
    TextField country{"country", 4};  ///< country
    TextField obl{"obl", 4};          ///< region
    TextField rai{"rai", 4};          ///< district
    TextField gosp{"gosp", 4};        ///< farm
    TextField pkt{"pkt", 4};          ///< point
};
inline constexpr Declared<CorgpxFields> CORGPX{"CORGPX"};

/// A farm's herd, by breed and year.
struct CowsFields {
    TextField gosp{"gosp", 4};            ///< farm
    TextField por{"por", 4};              ///< breed
    WholeField year{"year", 4};           ///< year of the count
    WholeField cow{"cow", 10};            ///< cows
    WholeField cow_z{"cow_z", 10};        ///< cows covered by assigned bulls
    WholeField cow_r{"cow_r", 10};        ///< cows not covered
    WholeField heifer{"heifer", 10};      ///< heifers
    WholeField heifer_z{"heifer_z", 10};  ///< heifers covered
    WholeField heifer_r{"heifer_r", 10};  ///< heifers not covered
    DateField dat{"dat"};                 ///< day of the count
    FlagField not_need{"not_need"};       ///< unused
};
inline constexpr Declared<CowsFields> COWS{"COWS"};

/// Bulls assigned to a farm for a year.
struct ZakrFields {
    TextField gosp{"gosp", 4};          ///< farm
    TextField bull{"bull", 5};          ///< bull
    TextField nom{"nom", 13};           ///< copy of the bull's number
    TextField klich{"klich", 30};       ///< copy of the bull's name
    WholeField doz0{"doz0", 15};        ///< head of animals covered
    NumberField koef{"koef", 10, 4};    ///< doses per head
    WholeField doz{"doz", 15};          ///< doses assigned
    WholeField ch{"ch", 2};             ///< animal group, a code of CH
    TextField por{"por", 4};            ///< breed of the animals
    WholeField year{"year", 4};         ///< year
    TextField por_bull{"por_bull", 4};  ///< breed of the bull
};
inline constexpr Declared<ZakrFields> ZAKR{"ZAKR"};

/// Animal groups of an assignment.
struct ChFields {
    WholeField ch{"ch", 2};          ///< 1 cows, 2 heifers
    TextField chname{"chname", 10};  ///< name
};
inline constexpr Declared<ChFields> CH{"CH", Home::alldat};

/// The enterprise's own bank accounts.
struct BankmFields {
    TextField bankm{"bankm", 4};         ///< code
    TextField bankname{"bankname", 80};  ///< the bank's name
    TextField rrax{"rrax", 29};          ///< current account
    TextField mfo{"mfo", 10};            ///< the bank's code (МФО)
    TextField drax{"drax", 29};          ///< account for subsidies
};
inline constexpr Declared<BankmFields> BANKM{"BANKM"};

/// What a receipt can consist of: money, goods, a service.
struct NpFields {
    TextField np{"np", 3};           ///< code
    TextField npname{"npname", 50};  ///< name
};
inline constexpr Declared<NpFields> NP{"NP"};

/// Products and services that the enterprise sells.
struct PrFields {
    TextField pr{"pr", 3};           ///< code; " 12" is semen, " 13" nitrogen, "  4" vet goods
    TextField prname{"prname", 50};  ///< name
    TextField sh{"sh", 6};           ///< posting account
    TextField sht{"sht", 10};        ///< unit
};
inline constexpr Declared<PrFields> PR{"PR"};

/// Bulls.
struct BullFields {
    TextField bull{"bull", 5};             ///< code
    TextField nom{"nom", 13};              ///< the bull's number
    TextField klich{"klich", 30};          ///< name
    TextField klichd{"klichd", 30};        ///< name for sorting, without leading abbreviations
    TextField por{"por", 4};               ///< breed
    TextField klas{"klas", 4};             ///< class
    TextField line{"line", 4};             ///< line
    TextField ocen{"ocen", 4};             ///< evaluation by progeny
    TextField blood{"blood", 4};           ///< breed purity
    TextField mast{"mast", 4};             ///< coat colour
    TextField skotn{"skotn", 4};           ///< keeper
    TextField gsp{"gsp", 4};               ///< owner
    WholeField konc{"konc", 2};            ///< concentration, 10 to 25
    WholeField god_ocen{"god_ocen", 4};    ///< year of evaluation
    TextField id_cou{"id_cou", 2};         ///< country prefix of the identification code
    TextField id_kod{"id_kod", 15};        ///< identification code
    TextField lpi{"lpi", 10};              ///< selection index; empty for none
    TextField pi{"pi", 10};                ///< pedigree index; empty for none
    TextField plem_sv{"plem_sv", 20};      ///< breeding certificate
    TextField st_kat{"st_kat", 6};         ///< page in the catalogue
    WholeField dopusk{"dopusk", 1};        ///< 1 when admitted to use
    TextField d_dot{"d_dot", 3};           ///< subsidy category; blank for none
    NumberField dot_a{"dot_a", 9, 2};      ///< the category's rate per dose
    NumberField prc_dot{"prc_dot", 9, 2};  ///< per cent of that rate granted to this bull
    NumberField dot{"dot", 9, 2};          ///< subsidy per dose
    WholeField r_dot{"r_dot", 3};          ///< older subsidy class
    WholeField intbull{"intbull", 1};      ///< 1 when imported
    NumberField cena{"cena", 12, 3};       ///< base price of a dose, without VAT
    TextField pkt{"pkt", 4};               ///< the point it was bought from
    WholeField kod_e{"kod_e", 2};          ///< origin: 1 abroad, 2 the enterprise's own farm, else 0
    FlagField kat_no{"kat_no"};            ///< kept out of the catalogue
    TextField vetobr{"vetobr", 254};       ///< veterinary treatments
    TextField tovar1c{"tovar1c", 11};      ///< item code in 1С
    TextField nakaz{"nakaz", 30};          ///< the order that admitted it to reproduction
    TextField num{"num", 20};              ///< commodity code (УКТ ЗЕД)
};
inline constexpr Declared<BullFields> BULL{"BULL"};

/// Breeds.
struct PorFields {
    TextField por{"por", 4};           ///< code
    TextField porname{"porname", 50};  ///< name
    WholeField napr{"napr", 1};        ///< 1 dairy, 2 beef
};
inline constexpr Declared<PorFields> POR{"POR"};

/// Classes of bulls.
struct KlasFields {
    TextField klas{"klas", 4};           ///< code
    TextField klasname{"klasname", 40};  ///< name
};
inline constexpr Declared<KlasFields> KLAS{"KLAS"};

/// Lines of bulls.
struct LineFields {
    TextField line{"line", 4};           ///< code
    TextField linename{"linename", 50};  ///< name
};
inline constexpr Declared<LineFields> LINE{"LINE"};

/// Evaluations by progeny.
struct OcenFields {
    TextField ocen{"ocen", 4};           ///< code
    TextField ocenname{"ocenname", 50};  ///< name
};
inline constexpr Declared<OcenFields> OCEN{"OCEN"};

/// Degrees of breed purity.
struct BloodFields {
    TextField blood{"blood", 4};           ///< code
    TextField bloodname{"bloodname", 40};  ///< name; one that begins with "Ч" is purebred
};
inline constexpr Declared<BloodFields> BLOOD{"BLOOD"};

/// Coat colours.
struct MastFields {
    TextField mast{"mast", 4};           ///< code
    TextField mastname{"mastname", 40};  ///< name
};
inline constexpr Declared<MastFields> MAST{"MAST"};

/// Keepers, each with a group of bulls.
struct SkotnFields {
    TextField skotn{"skotn", 4};           ///< code
    TextField skotnname{"skotnname", 40};  ///< name
};
inline constexpr Declared<SkotnFields> SKOTN{"SKOTN"};

/// Owners of bulls.
struct GspFields {
    TextField gsp{"gsp", 4};           ///< code
    TextField gspname{"gspname", 60};  ///< name
};
inline constexpr Declared<GspFields> GSP{"GSP"};

/// Packagings of semen.
struct FasFields {
    TextField fas{"fas", 4};           ///< code; "   1" is granules, "   3" straws
    TextField fasname{"fasname", 30};  ///< name
    TextField fas_sn{"fas_sn", 5};     ///< short name
};
inline constexpr Declared<FasFields> FAS{"FAS"};

/// The tables searched before a bull may be deleted.
struct BullDelFields {
    TextField f_name{"f_name", 10};      ///< table
    TextField comments{"comments", 50};  ///< the word shown in the refusal
};
inline constexpr Declared<BullDelFields> BULL_DEL{"BULL_DEL", Home::alldat};

/// Price policies.
struct HoldFields {
    WholeField hold{"hold", 5};           ///< code; 1 is the default
    TextField holdname{"holdname", 70};   ///< name
    TextField comments{"comments", 120};  ///< comment
};
inline constexpr Declared<HoldFields> HOLD{"HOLD"};

/// Dated prices of semen.
struct CenaBullFields {
    TextField bull{"bull", 5};        ///< bull
    TextField kl{"kl", 30};           ///< copy of the bull's name
    TextField nm{"nm", 13};           ///< copy of the bull's number
    NumberField cena{"cena", 12, 3};  ///< price of a dose, without VAT
    DateField dat{"dat"};             ///< first day of the price
    WholeField hold{"hold", 6};       ///< price policy
};
inline constexpr Declared<CenaBullFields> CENA_BULL{"CENA_BULL"};

/// Dated prices of vet goods.
struct CenaVetFields {
    TextField mat{"mat", 4};          ///< good
    TextField matn{"matn", 40};       ///< copy of the good's name
    NumberField cena{"cena", 12, 3};  ///< price of a unit, without VAT
    DateField dat{"dat"};             ///< first day of the price
    WholeField hold{"hold", 6};       ///< price policy
};
inline constexpr Declared<CenaVetFields> CENA_VET{"CENA_VET"};

/// Commodity codes (УКТ ЗЕД).
struct ZedFields {
    TextField name{"name", 100};  ///< the commodity
    TextField num{"num", 20};     ///< its code
};
inline constexpr Declared<ZedFields> ZED{"ZED", Home::data};
/// The template that a missing ZED is copied from.
inline constexpr Declared<ZedFields> FZED{"FZED", Home::tem};

}  // namespace kriostor
