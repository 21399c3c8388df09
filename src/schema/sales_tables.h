#pragma once

// Invoices of every kind, contracts and certificates.

#include "platform/store/field.h"

namespace kriostor {

/// Semen invoices, each over a farm's orders of one day.
struct NaklsFields {
    TextField snom{"snom", 8};            ///< number within the year, right-aligned
    DateField dat{"dat"};                 ///< date of the orders
    TextField pkt{"pkt", 4};              ///< the customer's point
    NumberField razom{"razom", 15, 2};    ///< amount before discount and VAT
    NumberField razomx{"razomx", 15, 2};  ///< the same, as the tax invoice last saw it
    NumberField pdv{"pdv", 15, 2};        ///< VAT
    NumberField sum{"sum", 15, 2};        ///< total
    TextField d_ser{"d_ser", 3};          ///< power of attorney: series
    WholeField d_nom{"d_nom", 6};         ///< its number
    TextField cherez_k{"cherez_k", 30};   ///< who receives the goods
    DateField d_dat{"d_dat"};             ///< its date
    NumberField znyzh{"znyzh", 11, 2};    ///< discount amount
    NumberField znpr{"znpr", 4, 2};       ///< discount per cent
    TextField dogt{"dogt", 30};           ///< contract number
    DateField dogd{"dogd"};               ///< contract date
};
inline constexpr Declared<NaklsFields> NAKLS{"NAKLS"};

/// One row: options of the semen invoice.
struct NaklsxFields {
    WholeField s1{"s1", 2};  ///< copies to print
};
inline constexpr Declared<NaklsxFields> NAKLSX{"NAKLSX"};

/// The power of attorney remembered for a farm and year.
struct DoruchFields {
    WholeField year{"year", 4};          ///< year
    TextField gosp{"gosp", 4};           ///< farm
    TextField d_ser{"d_ser", 3};         ///< series
    WholeField d_nom{"d_nom", 6};        ///< number
    TextField cherez_k{"cherez_k", 30};  ///< who receives the goods
    DateField d_dat{"d_dat"};            ///< date
};
inline constexpr Declared<DoruchFields> DORUCH{"DORUCH"};

/// Consolidated invoices, each over a farm's semen and vet goods of one day.
struct VNaklFields {
    TextField pnom{"pnom", 8};           ///< number
    DateField dat{"dat"};                ///< date of the documents
    TextField pkt{"pkt", 4};             ///< the customer's point
    NumberField ssum{"ssum", 15, 2};     ///< semen, without VAT
    NumberField vsum{"vsum", 15, 2};     ///< vet goods, without VAT
    NumberField razom{"razom", 15, 2};   ///< both together
    NumberField trans{"trans", 15, 2};   ///< transport surcharge
    NumberField pdv{"pdv", 15, 2};       ///< VAT
    NumberField sum{"sum", 15, 2};       ///< total
    TextField d_ser{"d_ser", 3};         ///< power of attorney: series
    WholeField d_nom{"d_nom", 6};        ///< its number
    TextField cherez_k{"cherez_k", 30};  ///< who receives the goods
    DateField d_dat{"d_dat"};            ///< its date
    TextField dogt{"dogt", 30};          ///< contract number
    DateField dogd{"dogd"};              ///< contract date
};
inline constexpr Declared<VNaklFields> V_NAKL{"V_NAKL"};
/// The template that a missing V_NAKL is copied from.
inline constexpr Declared<VNaklFields> F_NAKL{"F_NAKL", Home::tem};

/// One row: options of the consolidated invoice.
struct VnaklxFields {
    WholeField s1{"s1", 2};          ///< first copy to print
    WholeField s2{"s2", 2};          ///< last copy to print
    WholeField courow{"courow", 2};  ///< least number of printed lines
};
inline constexpr Declared<VnaklxFields> VNAKLX{"VNAKLX"};

/// Tax invoices. The customer's names and details are copies, renewed at every recomputation.
struct PNaklFields {
    TextField pnom{"pnom", 8};                    ///< number within the month and kind, right-aligned
    DateField dat{"dat"};                         ///< date of the documents
    TextField pkt{"pkt", 4};                      ///< the customer's point
    WholeField sp_vet{"sp_vet", 2};               ///< 1 semen, 2 vet goods, 3 both
    NumberField razom{"razom", 15, 2};            ///< amount without VAT, transport included
    NumberField trans{"trans", 15, 2};            ///< transport surcharge
    NumberField razomx{"razomx", 13, 2};          ///< `razom` and `trans` together
    NumberField ssum{"ssum", 15, 2};              ///< the semen's part of `razom`
    NumberField razom_sper{"razom_sper", 15, 2};  ///< equal to `ssum`
    NumberField vsum{"vsum", 15, 2};              ///< the vet goods' part of `razom`
    NumberField pdv{"pdv", 15, 2};                ///< VAT
    NumberField sum{"sum", 15, 2};                ///< total
    TextField umovy{"umovy", 40};                 ///< conditions of sale
    TextField frozr{"frozr", 40};                 ///< form of payment
    TextField dogt{"dogt", 30};                   ///< contract number
    DateField dogd{"dogd"};                       ///< contract date
    TextField dogn{"dogn", 8};                    ///< free text printed with the contract
    TextField orzal{"orzal", 2};                  ///< why the original stays with the seller
    FlagField erpn{"erpn"};                       ///< entered in the state register (ЄРПН)
    FlagField mp_l{"mp_l"};                       ///< the seal goes on the left
    TextField pktname{"pktname", 50};             ///< point
    TextField gospname{"gospname", 100};          ///< farm
    TextField rainame{"rainame", 40};             ///< district
    TextField oblname{"oblname", 40};             ///< region
    TextField countrynam{"countrynam", 40};       ///< country
    FlagField raicentr{"raicentr"};               ///< the farm lies in its district's centre
    FlagField oblcentr{"oblcentr"};               ///< the farm lies in its region's centre
    TextField svid{"svid", 15};                   ///< number of its VAT certificate
    TextField village{"village", 40};             ///< its settlement
    TextField ind{"ind", 6};                      ///< its postal code
    TextField address{"address", 100};            ///< its address
    WholeField pp{"pp", 1};                       ///< 1 for the private sector
    TextField pod_nom{"pod_nom", 15};             ///< its tax number
    TextField tel{"tel", 50};                     ///< its telephones
};
inline constexpr Declared<PNaklFields> P_NAKL{"P_NAKL"};

/// One row: options of the tax invoice.
struct PnaklxFields {
    WholeField s1{"s1", 2};            ///< first copy to print
    WholeField s2{"s2", 2};            ///< last copy to print
    WholeField courow{"courow", 2};    ///< least number of printed lines
    WholeField courowd{"courowd", 2};  ///< lines from which the narrow layout is used
    FlagField mp_l{"mp_l"};            ///< the seal goes on the left
    FlagField nds{"nds"};              ///< leave column 11 empty
    TextField d_umovy{"d_umovy", 40};  ///< default conditions of sale
    TextField d_frozr{"d_frozr", 40};  ///< default form of payment
};
inline constexpr Declared<PnaklxFields> PNAKLX{"PNAKLX"};

/// Reasons for the original of a tax invoice to stay with the seller.
struct OrzalFields {
    TextField orzal{"orzal", 2};            ///< code
    TextField orzalname{"orzalname", 200};  ///< the reason
};
inline constexpr Declared<OrzalFields> ORZAL{"ORZAL"};

/// Sales that lack a tax invoice, one row per farm, day and source. Kept up to date by its list.
struct PZeroFields {
    TextField gosp{"gosp", 4};      ///< farm
    DateField dat{"dat"};           ///< day
    TextField pkt{"pkt", 4};        ///< one of the farm's points with documents that day
    TextField gd{"gd", 14};         ///< the farm's code followed by the day
    NumberField sum{"sum", 15, 2};  ///< total of those documents
};
inline constexpr Declared<PZeroFields> P_ZERO{"P_ZERO", Home::data};

/// Dispatches of other products and services.
struct NaklpFields {
    TextField nom{"nom", 8};          ///< number, typed freely
    DateField dat{"dat"};             ///< date
    TextField pkt{"pkt", 4};          ///< the customer's point
    TextField pr{"pr", 3};            ///< product
    NumberField kol{"kol", 12, 3};    ///< quantity
    NumberField cena{"cena", 12, 2};  ///< price
    NumberField pdv{"pdv", 15, 2};    ///< VAT
    NumberField sum{"sum", 15, 2};    ///< total
};
inline constexpr Declared<NaklpFields> NAKLP{"NAKLP"};

/// One row: options of the product dispatch.
struct NaklpxFields {
    TextField pr{"pr", 4};  ///< default product
};
inline constexpr Declared<NaklpxFields> NAKLPX{"NAKLPX", Home::alldat};

/// Invoices for payment.
struct RfaktFields {
    TextField rfakt{"rfakt", 4};              ///< key of the lines, right-aligned
    WholeField nomrf{"nomrf", 7};             ///< number within the year
    DateField dat{"dat"};                     ///< date
    TextField pkt{"pkt", 4};                  ///< the customer's point
    TextField bankm{"bankm", 4};              ///< the account to pay into
    DateField dat_rs{"dat_rs"};               ///< day the delivery is planned for
    DateField dat_opl{"dat_opl"};             ///< day to pay by
    NumberField sumb{"sumb", 15, 2};          ///< total of the lines
    NumberField sumt{"sumt", 15, 2};          ///< transport surcharge
    NumberField sump{"sump", 15, 2};          ///< VAT
    NumberField suma{"suma", 15, 2};          ///< total
    FlagField no_trans{"no_trans"};           ///< no transport surcharge
    WholeField wpdv{"wpdv", 1};               ///< 2 on every new invoice; for the layouts
    DateField dtb{"dtb"};                     ///< day at which the farm's debt is stated
    NumberField b_s{"b_s", 15, 2};            ///< that debt
    NumberField znyzh{"znyzh", 11, 2};        ///< discount amount
    NumberField znpr{"znpr", 4, 2};           ///< discount per cent
    TextField dogt{"dogt", 30};               ///< contract number
    DateField dogd{"dogd"};                   ///< contract date
    NumberField sum_nadp{"sum_nadp", 15, 2};  ///< amount received against it
    NumberField sum_no{"sum_no", 15, 2};      ///< unused
    NumberField sum_r{"sum_r", 15, 2};        ///< unused
    DateField dat_np{"dat_np"};               ///< date of the linked receipt
    TextField rf{"rf", 19};                   ///< document key, made at the first save
    TextField nadp{"nadp", 19};               ///< key of the linked receipt
};
inline constexpr Declared<RfaktFields> RFAKT{"RFAKT"};

/// Lines of invoices for payment.
struct RvkladFields {
    TextField rfakt{"rfakt", 4};      ///< the invoice's key
    TextField namep{"namep", 80};     ///< text of the line
    TextField od_vim{"od_vim", 10};   ///< unit
    NumberField kol{"kol", 12, 3};    ///< quantity, which may be a part of a unit
    NumberField cena{"cena", 12, 3};  ///< price, without VAT
    NumberField sum{"sum", 15, 2};    ///< amount
    WholeField sp_vet{"sp_vet", 2};   ///< 1 semen, 2 vet goods
    TextField mat{"mat", 5};          ///< the good; on a semen line, the bull
    TextField bull{"bull", 5};        ///< bull of a semen line
    TextField nom{"nom", 13};         ///< its number
    TextField klich{"klich", 30};     ///< its name
    TextField fas{"fas", 4};          ///< packaging of a semen line
};
inline constexpr Declared<RvkladFields> RVKLAD{"RVKLAD"};

/// One row: options of the invoice for payment.
struct RfxFields {
    TextField bankm{"bankm", 4};     ///< default bank account
    FlagField double_{"double"};     ///< a new invoice takes the point of the one shown
    WholeField s1{"s1", 2};          ///< copies to print
    WholeField courow{"courow", 2};  ///< least number of printed lines
};
inline constexpr Declared<RfxFields> RFX{"RFX"};

/// Breeding certificates given with sold semen.
struct SvidPFields {
    TextField gosp{"gosp", 4};         ///< farm
    DateField dat{"dat"};              ///< date of the sale
    TextField bull{"bull", 5};         ///< bull
    TextField nom{"nom", 13};          ///< copy of the bull's number
    TextField klich{"klich", 30};      ///< copy of the bull's name
    TextField plem_sv{"plem_sv", 20};  ///< the certificate's number
    DateField plem_dat{"plem_dat"};    ///< its date
};
inline constexpr Declared<SvidPFields> SVID_P{"SVID_P"};

/// Veterinary certificates given with sold semen.
struct SvidVFields {
    TextField gosp{"gosp", 4};       ///< farm
    DateField dat{"dat"};            ///< date of the sale
    TextField vet_sv{"vet_sv", 20};  ///< the certificate's number
    DateField vet_dat{"vet_dat"};    ///< its date
};
inline constexpr Declared<SvidVFields> SVID_V{"SVID_V"};

/// Contracts with farms.
struct DogFields {
    TextField gosp{"gosp", 4};         ///< farm
    TextField dog_nom{"dog_nom", 20};  ///< number
    DateField dat{"dat"};              ///< date
};
inline constexpr Declared<DogFields> DOG{"DOG"};

}  // namespace kriostor
