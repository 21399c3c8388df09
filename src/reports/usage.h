#pragma once

// How the dose stock of each bull moved over a period.

#include "reports/request.h"

namespace kriostor {

/// The figures of a row of every usage table, in doses unless said otherwise.
struct UsageFields {
    WholeField ostdoz{"ostdoz", 9};    ///< in stock at the start
    WholeField ksad{"ksad", 7};        ///< ejaculates collected
    WholeField obek{"obek", 7};        ///< volume collected, ml
    WholeField pdoz{"pdoz", 9};        ///< prepared by the laboratory
    WholeField brakml{"brakml", 7};    ///< volume culled by the laboratory, ml
    WholeField bdoz{"bdoz", 9};        ///< culled by the laboratory
    WholeField bdoz1{"bdoz1", 9};      ///< culled from storage, for any reason but control
    WholeField kcdoz{"kcdoz", 9};      ///< set aside for control by the laboratory
    WholeField kcdoz1{"kcdoz1", 9};    ///< taken from storage for control
    WholeField doz{"doz", 9};          ///< dispatched; by zone, sent inside the service zone
    WholeField dozpr{"dozpr", 9};      ///< sold; by zone, sent outside it
    WholeField dozpd{"dozpd", 9};      ///< handed over under a contract
    WholeField post{"post", 9};        ///< bought
    WholeField ostdoz1{"ostdoz1", 9};  ///< in stock at the end
    WholeField contr{"contr", 7};      ///< volume taken for control, ml
};
inline constexpr Declared<UsageFields> VIK{"VIK", Home::nowhere};

/// How the movements are summed; as it is made, per bull over all packagings.
struct UsageCut {
    bool per_packaging = false;
    QString pcfas;         ///< only this packaging
    bool by_zone = false;  ///< orders are split by the service zone, and those outside the tree count nowhere
    bool purchases_add_rows = true;
};

/// The accumulator VIKOR, in one pass over the documents: `bull`, `klich`, `nom`, `fas`, `fasname` and the figures,
/// in the order of the codes. Culls alone give a bull no row.
WorkTable usage_accumulator(Tables& tables, DateRange period, const UsageCut& cut = {});

/// The table VIK: `napr`, `porname`, `bl` (1 for a purebred bull), `klichd`, `klich`, `bull`, `nom` and the figures.
/// It leaves out bulls without stock and movement, and those whose breed or purity is unknown.
WorkTable vikor(Tables& tables, DateRange period, const UsageCut& cut = {});

/// Per bull, in the request's packaging if it has one.
Report vikor_report(Session& session, const ReportRequest& request);
/// With the orders inside and outside the service zone.
Report vikor_zo(Session& session, const ReportRequest& request);
/// Summed per direction and line.
Report vikor_l(Session& session, const ReportRequest& request);
/// By evaluation group within the breed.
Report vikor_y(Session& session, const ReportRequest& request);
/// Per bull and packaging; with `llcou2`, only the bulls that have several.
Report vikor_f(Session& session, const ReportRequest& request, bool llcou2 = false);
/// The same without the beef breeds and what is sold out.
Report vikor_fm(Session& session, const ReportRequest& request, bool llcou2 = false);

}  // namespace kriostor
