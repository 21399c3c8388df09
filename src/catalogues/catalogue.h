#pragma once

// The catalogues of dairy and beef bulls: the bulls in stock, each joined to its animal in ОРСЕК.

#include "catalogues/catalogue_stock.h"
#include "catalogues/orsek.h"
#include "foundation/session.h"

namespace kriostor {

/// What an entry of KT or KTB has besides the columns of KRS and those that come from ОРСЕК's K_B as they are.
struct EntryFields {
    NumberField pdv{"pdv", 10, 2};    ///< VAT on a dose
    NumberField cena{"cena", 12, 2};  ///< price with VAT
    TextField ni{"ni", 33};           ///< keys of the animal, its sire and its dam
    TextField nio{"nio", 33};
    TextField nim{"nim", 33};
    TextField nm{"nm", 20};                ///< the name without leading initials
    WholeField sld_n{"sld_n", 7};          ///< always 0
    TextField line_name{"line_name", 30};  ///< line
    TextField islpi{"islpi", 1};           ///< "1" without a selection index, which sorts the bull after the others
    WholeField allpi{"allpi", 6};          ///< the index that ranks it
    TextField txt{"txt", 60};              ///< these three: see ParentLines
    TextField txt1{"txt1", 60};
    TextField txt2{"txt2", 60};
};
inline constexpr Declared<EntryFields> KT{"KT", Home::nowhere};

/// And what only an entry of KTB has.
struct BeefFields {
    WholeField wz_m{"wz_m", 3};            ///< age at the weighing, months
    WholeField jm_r{"jm_r", 5};            ///< weight at birth, kg
    WholeField jm_12{"jm_12", 5};          ///< at twelve months
    WholeField sdp{"sdp", 5};              ///< daily gain between the two, g
    WholeField h_xlk{"h_xlk", 3};          ///< height at the withers
    DateField dat_ocn{"dat_ocn"};          ///< date of that measurement
    WholeField sum_bl{"sum_bl", 3};        ///< its score
    WholeField h_m{"h_m", 5};              ///< age at it, months
    TextField klassname{"klassname", 20};  ///< class
};
inline constexpr Declared<BeefFields> KTB{"KTB", Home::nowhere};

struct CatalogueOptions {
    StockFilter stock;
    bool by_line = false;
    bool mark_866 = false;  ///< first mark the tables of ОРСЕК as code page 866
};

struct Catalogue {
    Direction direction;
    WorkTable entries;    ///< KT or KTB, in the catalogue's order
    WorkTable unmatched;  ///< KT_NL or KTB_NL: the bulls that ОРСЕК does not have

    bool plnl() const { return !unmatched.empty(); }
};

Catalogue kt(Session& session, const CatalogueOptions& options);
Catalogue ktb(Session& session, const CatalogueOptions& options);
/// The dairy catalogue as it used to be: without VAT, with the bulls that are kept out, by ОРСЕК's breed codes.
Catalogue kt_old(Session& session);

/// In the order of the dialog's options.
enum class CatalogueList { catalogue = 1, price_list, prices, unmatched };
Report catalogue_report(Tables& tables, const Catalogue& catalogue, CatalogueList list, bool by_line = false);
Report title_page(Tables& tables, Direction direction);
const TableDef& logo_table(Direction direction);

/// What an entry says of the bull's parents; nothing of one that ОРСЕК does not have.
struct ParentLines {
    QString txt;   ///< the sire's evaluation
    QString txt1;  ///< its fat and protein
    QString txt2;  ///< the dam's lactation
};
ParentLines on_en_kt(const Row& sire, const Row& dam, Direction direction);

}  // namespace kriostor
