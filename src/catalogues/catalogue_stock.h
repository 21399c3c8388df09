#pragma once

// The store's side of the catalogues: which bulls they take, with their doses.

#include "platform/report/report.h"
#include "platform/store/tables.h"

namespace kriostor {

enum class Direction { dairy, beef };

/// A bull with its stock.
struct KrsFields {
    TextField bull{"bull", 5};          ///< code
    TextField nom{"nom", 13};           ///< the bull's number
    TextField klich{"klich", 30};       ///< name
    TextField klichd{"klichd", 30};     ///< name for sorting
    TextField porname{"porname", 50};   ///< breed
    TextField id_cou{"id_cou", 2};      ///< country of the identification code
    TextField id_kod{"id_kod", 15};     ///< identification code
    WholeField doz3{"doz3", 9};         ///< doses in straws
    WholeField doz1{"doz1", 9};         ///< doses in every other packaging
    TextField d_dot{"d_dot", 3};        ///< subsidy category
    WholeField doz{"doz", 9};           ///< doses of one of its stock rows
    TextField fas{"fas", 4};            ///< packaging of that row
    TextField gsp{"gsp", 4};            ///< owner
    NumberField cena0{"cena0", 12, 3};  ///< price without VAT
};
inline constexpr Declared<KrsFields> KRS{"KRS", Home::nowhere};

struct StockFilter {
    bool admitted_only = true;
    bool start_of_year = true;  ///< also the stock rows that had doses on 1 January and have none now
    bool with_kept_out = false;
};

/// KRS in the order of the bulls' codes.
WorkTable catalogue_stock(Tables& tables, Direction direction, StockFilter filter);

/// The bulls that are kept out, with all their doses.
Report kat_no(Tables& tables);

}  // namespace kriostor
