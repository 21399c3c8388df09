#pragma once

// The accounts of insemination technicians. A name that ends in 1 counts granules, one in 3 straws.

#include "platform/store/field.h"

namespace kriostor {

/// Technicians' monthly reports.
struct TsoFields {
    WholeField tso{"tso", 7};               ///< report number, the key of the lines
    TextField gosp{"gosp", 4};              ///< technician
    DateField dat1{"dat1"};                 ///< first day of the period
    DateField dat2{"dat2"};                 ///< its last day
    DateField kdat{"kdat"};                 ///< date of the receipt for the money
    TextField kord{"kord", 10};             ///< number of that receipt
    TextField rek{"rek", 4};                ///< who took the money
    TextField talon{"talon", 200};          ///< talons used, as "101-150;157;"
    WholeField ost1{"ost1", 9};             ///< granules held at the start
    WholeField ost3{"ost3", 9};             ///< straws held at the start
    WholeField new1{"new1", 9};             ///< granules received
    WholeField new3{"new3", 9};             ///< straws received
    WholeField sp1{"sp1", 9};               ///< granules written off
    WholeField sp3{"sp3", 9};               ///< straws written off
    WholeField doz1_1{"doz1_1", 9};         ///< granules used for first inseminations
    WholeField doz1_3{"doz1_3", 9};         ///< straws used for first inseminations
    WholeField doz2_1{"doz2_1", 9};         ///< granules used for second inseminations
    WholeField doz2_3{"doz2_3", 9};         ///< straws used for second inseminations
    WholeField spis1{"spis1", 9};           ///< granules used in all
    WholeField spis3{"spis3", 9};           ///< straws used in all
    WholeField gol1{"gol1", 5};             ///< heads inseminated for the first time
    WholeField gol2{"gol2", 5};             ///< heads inseminated again
    WholeField gol22{"gol22", 5};           ///< those of `gol2` paid at `zpgol22`
    NumberField zpgol{"zpgol", 10, 2};      ///< pay per head of `gol1`
    NumberField zpgol2{"zpgol2", 10, 2};    ///< pay per head for the rest of `gol2`
    NumberField zpgol22{"zpgol22", 10, 2};  ///< pay per head of `gol22`
    NumberField zp{"zp", 15, 2};            ///< net pay
    NumberField sum1{"sum1", 15, 2};        ///< money taken for first inseminations
    NumberField sum2{"sum2", 15, 2};        ///< money taken for second inseminations
    NumberField sum{"sum", 15, 2};          ///< shown by the search; never written
    WholeField zvmis{"zvmis", 2};           ///< month in which the report is booked
    WholeField year{"year", 4};             ///< year of that month
    WholeField mis{"mis", 2};               ///< month for which the pay accrues
};
inline constexpr Declared<TsoFields> TSO{"TSO"};

/// Lines of the reports: the semen of one bull, or one vet good.
struct TsodFields {
    WholeField tso{"tso", 7};        ///< report number
    WholeField sp_vet{"sp_vet", 2};  ///< 1 semen, 2 vet good
    TextField mat{"mat", 4};         ///< the good; on a semen line, the start of the bull's code
    TextField bull{"bull", 5};       ///< bull of a semen line
    TextField nom{"nom", 13};        ///< its number
    TextField klich{"klich", 30};    ///< its name
    TextField fas{"fas", 4};         ///< packaging of a semen line
    TextField namep{"namep", 60};    ///< text of the line
    TextField od_vim{"od_vim", 5};   ///< unit
    WholeField kol{"kol", 9};        ///< quantity used
    WholeField gol{"gol", 7};        ///< heads inseminated with this bull
};
inline constexpr Declared<TsodFields> TSOD{"TSOD"};

/// Agents who take the technicians' money.
struct RekFields {
    TextField rek{"rek", 4};           ///< code
    TextField rekname{"rekname", 40};  ///< name
};
inline constexpr Declared<RekFields> REK{"REK"};

/// The vet goods that go with each dose of a packaging.
struct NewVetFields {
    TextField mat{"mat", 4};           ///< good
    TextField fas{"fas", 4};           ///< packaging
    TextField matname{"matname", 18};  ///< copy of the good's name
    TextField fasname{"fasname", 20};  ///< copy of the packaging's name
};
inline constexpr Declared<NewVetFields> NEW_VET{"NEW_VET", Home::data};

/// One row: what the semen-line dialogs remember.
struct XtsobFields {
    TextField fas{"fas", 4};  ///< the packaging last chosen
};
inline constexpr Declared<XtsobFields> XTSOB{"XTSOB", Home::rob};

/// Doses that technicians held on 1 January.
struct OtsoFields {
    TextField gosp{"gosp", 4};      ///< technician
    WholeField ost1{"ost1", 9};     ///< granules
    WholeField ost3{"ost3", 9};     ///< straws
    TextField gname{"gname", 100};  ///< copy of the technician's name
    TextField rname{"rname", 40};   ///< of the district's
    TextField oname{"oname", 40};   ///< of the region's
    TextField cname{"cname", 40};   ///< of the country's
};
inline constexpr Declared<OtsoFields> OTSO{"OTSO"};

/// What technicians held on 1 January, by vet good and by bull.
struct OtsodFields {
    TextField gosp{"gosp", 4};         ///< technician
    TextField mat{"mat", 4};           ///< the good; on a semen line, the start of the bull's code
    WholeField kol{"kol", 9};          ///< quantity held
    TextField matname{"matname", 40};  ///< the good's name, as the year closing writes it
    TextField sht{"sht", 5};           ///< its unit, likewise
    WholeField sp_vet{"sp_vet", 2};    ///< 1 semen, 2 vet good
    TextField bull{"bull", 5};         ///< bull of a semen line
    TextField klich{"klich", 15};      ///< its name
    TextField nom{"nom", 12};          ///< its number
    TextField fas{"fas", 5};           ///< packaging of a semen line
    TextField namep{"namep", 50};      ///< text of the line
    TextField od_vim{"od_vim", 5};     ///< unit
};
inline constexpr Declared<OtsodFields> OTSOD{"OTSOD"};

/// Talons that technicians held on 1 January. A long list takes several rows.
struct OtalonFields {
    TextField gosp{"gosp", 4};     ///< technician
    TextField talon{"talon", 70};  ///< numbers and ranges, as "101-150;157;"
};
inline constexpr Declared<OtalonFields> OTALON{"OTALON"};

/// Write-offs from a technician's stock.
struct SpisFields {
    TextField spis{"spis", 5};     ///< number, right-aligned; the key of the lines
    TextField gosp{"gosp", 4};     ///< technician
    DateField dat{"dat"};          ///< date
    WholeField spis1{"spis1", 9};  ///< granules written off
    WholeField spis3{"spis3", 9};  ///< straws written off
};
inline constexpr Declared<SpisFields> SPIS{"SPIS"};

/// Lines of the write-offs.
struct SpisdFields : OtsodFields {
    TextField spis{"spis", 5};  ///< the write-off's number
};
inline constexpr Declared<SpisdFields> SPISD{"SPISD"};

/// Issues of talons.
struct TalonFields {
    TextField gosp{"gosp", 4};     ///< technician
    DateField dat{"dat"};          ///< date
    TextField talon{"talon", 56};  ///< numbers and ranges, as "101-150;157;"
};
inline constexpr Declared<TalonFields> TALON{"TALON"};

/// The minimum wage, by period.
struct PrMinFields {
    WholeField year{"year", 4};         ///< year
    WholeField mis1{"mis1", 2};         ///< first month
    WholeField mis2{"mis2", 2};         ///< last month
    NumberField sum{"sum", 10, 2};      ///< the minimum wage
    NumberField obmej{"obmej", 13, 2};  ///< ceiling of the contribution base
};
inline constexpr Declared<PrMinFields> PR_MIN{"PR_MIN"};

/// The pay history of all years, one row per technician, processing month and accrual month.
struct NtsozpFields {
    TextField gospname{"gospname", 100};  ///< the technician's name
    WholeField mis{"mis", 2};             ///< accrual month
    TextField gosp{"gosp", 4};            ///< technician
    NumberField zp0{"zp0", 15, 2};        ///< net pay
    NumberField pod{"pod", 10, 2};        ///< copied from GOSP, as are the next eight
    WholeField dit{"dit", 2};             ///< children
    WholeField podatok{"podatok", 1};     ///< tax benefit
    FlagField dit3{"dit3"};               ///< the benefit is per child
    WholeField soc{"soc", 1};             ///< social insurance is deducted
    WholeField prof{"prof", 1};           ///< union dues are deducted
    WholeField zayn{"zayn", 1};           ///< unemployment insurance is deducted
    WholeField pens{"pens", 1};           ///< the pension contribution is deducted
    TextField tabn{"tabn", 6};            ///< personnel number
    NumberField zp{"zp", 10, 2};          ///< gross pay
    WholeField gol1{"gol1", 7};           ///< heads inseminated for the first time
    NumberField zpx{"zpx", 10, 2};        ///< always 0
    WholeField vo{"vo", 2};               ///< always 10
    WholeField dn{"dn", 3};               ///< always 0
    NumberField zpy{"zpy", 11, 2};        ///< always 0
    NumberField obmej{"obmej", 13, 2};    ///< ceiling of the contribution base in the accrual month
    NumberField prmin{"prmin", 10, 2};    ///< minimum wage in the accrual month
    WholeField year{"year", 4};           ///< processing year
    WholeField zvmis{"zvmis", 2};         ///< processing month
};
inline constexpr Declared<NtsozpFields> NTSOZP{"NTSOZP", Home::data};

}  // namespace kriostor
