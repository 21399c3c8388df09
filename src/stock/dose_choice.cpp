/*
 * Builds the list of the dose chooser: it adds up a bull's BANK rows per packaging, then gives
 * back the doses that the stored document has already taken.
 */
#include "stock/dose_choice.h"

#include "foundation/lookup.h"

namespace kriostor {

WorkTable available_doses(Tables& tables, const QString& bull, const Row& held, DoseLimit limit) {
    WorkTable doses(tDOZ);
    const auto row_of = [&](const Row& packaging) -> Row& {
        const auto found = std::ranges::find(doses, packaging[FAS.fas], [](const Row& row) { return row[tDOZ.fas]; });
        return found != doses.end() ? *found : doses.append_copy(packaging).set(tDOZ.bull, bull);
    };

    for (const Row& stock : tables[BANK].find_all(BANK.bull, bull)) {
        if (const Row packaging = entry_of(tables, FAS, stock[BANK.fas]))
            row_of(packaging).add(tDOZ.doz, stock[BANK.doz]);
    }
    // The stock row may be gone: a recount drops it when this document has taken its last doses.
    if (const Row packaging = entry_of(tables, FAS, held[ORD.fas]); packaging && held[ORD.bull] == bull) {
        // With 30 doses left in stock and 10 held by the document, the row shows 40 available and
        // 10 chosen.
        row_of(packaging).add(tDOZ.doz, held[ORD.doz]).set(tDOZ.dozn, held[ORD.doz]);
    }
    doses.sort({tDOZ.fas});
    if (limit == DoseLimit::none) {
        // Called for its side effect: a packaging not yet listed gets a row.
        for (const Row& packaging : tables[FAS]) row_of(packaging);
    }
    return doses;
}

}  // namespace kriostor
