#pragma once

// The reports of vet goods sold. Each invoice's transport and VAT, as it was issued, are spread over its amounts of a
// good, so that every row, point, district and month adds up to the invoices it covers, to the kopeck.

#include <array>

#include "foundation/periods.h"
#include "foundation/session.h"
#include "platform/report/report.h"

namespace kriostor {

struct VetSalesVariant {
    enum class Asks { dates, dates_from_year, month };

    const char* name;  ///< of its command and, in capitals, of its layout
    Asks asks;
    const char* dimensions;         ///< what a row stands for, in printing order
    const char* finer_detail = "";  ///< what else parts the lines of one invoice before they are charged
};

inline constexpr VetSalesVariant z_vet{"z_vet", VetSalesVariant::Asks::dates, "kod, matname", "mat"};
inline constexpr VetSalesVariant z_vetm{"z_vetm", VetSalesVariant::Asks::dates_from_year, "kod, matname, rik, mis"};
inline constexpr VetSalesVariant z_vetx{"z_vetx", VetSalesVariant::Asks::dates,
                                        "countrynam, oblname, rainame, gospname, pktname, rik, mis, kod, matname"};
inline constexpr VetSalesVariant z_vetg{"z_vetg", VetSalesVariant::Asks::month,
                                        "countrynam, oblname, rainame, gospname, pktname, mis, kod, matname"};
inline constexpr VetSalesVariant z_vetr{"z_vetr", VetSalesVariant::Asks::month,
                                        "countrynam, oblname, rainame, mis, kod, matname"};
inline constexpr VetSalesVariant z_vetv{"z_vetv", VetSalesVariant::Asks::month, "kod, matname, mis"};
inline constexpr std::array vet_sales_variants = {z_vet, z_vetm, z_vetx, z_vetg, z_vetr, z_vetv};

/// Its rows are ZVET: the dimensions with `kol`, `vsum`, `trans`, `pdv` and `sum`.
Report vet_sales_report(Session& session, const VetSalesVariant& variant, DateRange period, Sector sector);

}  // namespace kriostor
