#pragma once

// The one way in which a report joins its documents to the organisations tree and narrows them by branch, sector and
// period. A document whose point does not lead up to a country is left out.

#include "directories/levels.h"
#include "foundation/periods.h"
#include "platform/query/query.h"

namespace kriostor {

/// The branch of the tree that a report covers; as it is made, all of it.
struct TreeFilter {
    std::optional<Level> level;
    QString code;
    QString pcZ_C_NAME = "По країні: Bсi країни";  ///< the branch in words, for a subtitle or a message

    /// The branch under a row of that level.
    static TreeFilter of(Level level, const Row& item);

    bool includes(const Place& place) const { return !level || code_at(place, *level) == code; }
};

/// How far up the tree a farm's chain must lead for its documents to count.
enum class Reach { country, region };

/// The places of a branch and a sector by their codes, for a pass over many documents. Look-ups allocate nothing.
class PlaceIndex {
public:
    explicit PlaceIndex(Tables& tables, const TreeFilter& filter = {}, Sector sector = {},
                        Reach reach = Reach::country);

    /// Null for one that is unknown or outside. A farm's place has no point.
    const Place* of_point(Code pkt) const { return find(points_, pkt); }
    const Place* of_farm(Code gosp) const { return find(farms_, gosp); }

    const QHash<Code, Place>& points() const { return points_; }
    const QHash<Code, Place>& farms() const { return farms_; }

private:
    static const Place* find(const QHash<Code, Place>& places, Code code) {
        const auto found = places.constFind(code);
        return found == places.constEnd() ? nullptr : &*found;
    }

    QHash<Code, Place> points_;
    QHash<Code, Place> farms_;
};

/// Which documents a report covers, for a query or for a typed pass:
///
///     const Scope scope{filter, period.range, sector};
///     scope.query(tables, "SELECT gospname, sum(doz) AS doz FROM " + scope.joined("ORD") + " GROUP BY
///     gospname").run(); scope.for_each(tables, ORD, [&](const Row& order, const Place& place) { ... });
struct Scope {
    TreeFilter filter;
    std::optional<DateRange> period;  ///< of the documents' `dat`
    Sector sector;
    Reach reach = Reach::country;  ///< for a typed pass; the joins always reach the country

    /// For FROM: a table with `pkt`, joined to PKT, GOSP, RAI, OBL and COUNTRY and narrowed to the scope.
    QString joined(const QString& documents) const;
    /// For FROM: GOSP joined to RAI, OBL and COUNTRY and narrowed to the branch and the sector.
    QString farms() const;
    /// A query that uses those, with :tree_code, :from and :to bound.
    Query query(Tables& tables, QString sql) const;

    /// Visits the documents in stored order. A Place lives as long as the pass, so copy what must outlive it.
    template <class Visit>
    void for_each(Tables& tables, const TableRef& documents, Visit visit) const {
        static constexpr DateField dat{"dat"};
        const PlaceIndex places(tables, filter, sector, reach);
        for (const Row& document : tables[documents]) {
            if (period && !period->contains(document[dat])) continue;
            if (const Place* place = places.of_point(document.code(PKT.pkt))) visit(document, *place);
        }
    }
};

/// What the user has ticked for the reconciliation act by product kind.
struct ActOptions {
    bool plBold_Text = false;  ///< bold text
    bool plLetter = false;     ///< with a covering letter
    bool plPRN_PAR = false;    ///< print through the printer dialog
    bool plPRN_RF = false;     ///< print the invoices for payment
    bool plBANK_D = true;      ///< the letter names the default bank
    bool plBLIND = false;      ///< large type
};

}  // namespace kriostor
