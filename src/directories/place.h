#pragma once

#include "platform/store/tables.h"
#include "schema/directories_tables.h"

namespace kriostor {

/// A point with the rows above it in the organisations tree. From the first that is missing on, they are no rows.
struct Place {
    Row point;
    Row farm;
    Row district;
    Row region;
    Row country;

    /// Whether the chain reaches a country. Most lists leave out a document whose chain does not.
    bool is_whole() const { return static_cast<bool>(country); }
    bool is_private_sector() const { return farm[GOSP.pp] == 1; }
    bool is_in_centre() const { return farm[GOSP.raicentr] || farm[GOSP.oblcentr]; }

    /// Fills whichever columns of the five rows `row` has: pktname, gospname, rainame and so on.
    void copy_to(Row& row) const;
    /// "Ніжинський р-н., Чернігівська обл. , Україна"; a centre is named after its district, as "м.Ніжин".
    QString district_address() const;
};

Place place_of(Tables& tables, const QString& pkt);
/// Without a point.
Place place_of_farm(Tables& tables, const QString& gosp);

/// The districts, regions and countries by their codes, for a pass that places many farms without searching the
/// directories for each.
class PlaceLevels {
public:
    explicit PlaceLevels(Tables& tables);

    /// As `place_of_farm` gives it for this farm's row.
    Place of(const Row& farm) const;

private:
    QHash<Code, Row> districts_;
    QHash<Code, Row> regions_;
    QHash<Code, Row> countries_;
};

}  // namespace kriostor
