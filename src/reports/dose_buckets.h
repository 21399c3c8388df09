#pragma once

// Doses split by their bull's admission, subsidy category, rate and breeding indices, as the state breeding body asks
// for them. The buckets overlap and need not add up; their rates are fixed by its forms.

#include "directories/tree_filter.h"

namespace kriostor {

/// A bull with its breed, and what the buckets ask about it.
struct BullTraits {
    BullTraits(Row bull, Row breed);

    Row bull;
    Row breed;
    bool admitted = bull[BULL.dopusk] == 1;
    bool with_category;
    bool has_lpi;
    bool has_pi;
    bool paid_in_full = bull[BULL.prc_dot] == 100;
    Decimal rate = bull[BULL.dot_a];
    int napr = breed[POR.napr];
};

/// One document, or stock row, that is being counted.
struct CountedDoses {
    const Row& document;
    const BullTraits& bull;
    const Place& place;  ///< no rows for a table without points
};
using DoseTest = std::function<bool(const CountedDoses&)>;
DoseTest both(DoseTest first, DoseTest second);

/// A column, and the doses that belong in it.
struct Bucket {
    WholeField column;
    DoseTest holds;

    /// The same column under a further condition.
    Bucket only(DoseTest also) const { return {column, both(holds, std::move(also))}; }
};

/// The standard buckets of these names, in this order: doz, dozd, dozdot, dozdot_pot, dozdot_15, dozdot_9, dozdot_4,
/// dozdot_0, dozdot_poh, dozdot_p0, dt_beef and dt_beef9.
std::vector<Bucket> dose_buckets(const std::vector<FieldName>& names);
/// Puts a further condition on those of these names.
void narrow_buckets(std::vector<Bucket>& buckets, const std::vector<FieldName>& names, const DoseTest& also);

/// A table of buckets. Its other columns take the fields of the same name from the place, the breed and the bull of a
/// group's first document; `sum` totals the documents' money.
struct BucketSheet {
    QString name;
    std::vector<Column> before;
    std::vector<Bucket> buckets;
    std::vector<Column> after;
    std::vector<Column> key;  ///< texts of the place and the breed, by which the rows are grouped and sorted
    DoseTest counts;
};

/// Counts the rows of `documents` whose bull and breed are known. Those that have a point are joined to the tree.
WorkTable count_doses(Tables& tables, const TableRef& documents, const Scope& scope, const BucketSheet& sheet);
/// The same in one pass for several sheets, each of which counts only the doses that also pass its section's test.
std::vector<WorkTable> count_doses(Tables& tables, const TableRef& documents, const Scope& scope,
                                   const BucketSheet& sheet, const std::vector<DoseTest>& sections);

inline constexpr NumberField prc{"prc", 8, 2};        ///< admitted doses, per cent of all
inline constexpr NumberField prcdot{"prcdot", 8, 2};  ///< subsidised doses, per cent of `prcdot_base`
/// A percentage of nothing is 0.
void set_percentages(WorkTable& table, FieldName prcdot_base);

}  // namespace kriostor
