/*
 * Fills in sellers first and origins second, in one transaction, so a bull that gets its seller in
 * the first pass has its origin set in the second.
 */
#include "reports/bull_origin.h"

#include "directories/bulls.h"
#include "platform/text/strings.h"
#include "schema/stock_tables.h"

namespace kriostor {

void post_bull(Session& session) {
    const Hold alone = session.tables.use_exclusively(BULL);
    Transaction change(session.tables);
    if (!change[BULL].has(BULL.kod_e)) change.set_column(BULL, BULL.kod_e);
    for (const Row& purchase : change[POST]) {
        const Row bull = change[BULL].find(BULL.bull, purchase[POST.bull]);
        // Once a seller is filled in, later purchases of the same bull leave it alone.
        if (bull && is_blank(bull[BULL.pkt])) change.update(bull, {{BULL.pkt, purchase[POST.pkt]}});
    }
    for (const Row& bull : change[BULL].rows()) {
        if (is_blank(bull[BULL.pkt])) continue;
        change.update(bull, {{BULL.kod_e, origin_of(place_of(session.tables, bull[BULL.pkt]), session.settings)}});
    }
    change.commit();
}

}  // namespace kriostor
