/*
 * Finds the chain of rows above a point or a farm by following each row's parent code upwards. A
 * level is looked up only if the one below was found, so a broken chain leaves the rest empty.
 * PlaceLevels follows the same steps through maps built in advance.
 */
#include "directories/place.h"

#include "foundation/lookup.h"

namespace kriostor {

// Goes from the country down to the point, passing over missing rows.
void Place::copy_to(Row& row) const {
    for (const Row* level : {&country, &region, &district, &farm, &point}) {
        if (*level) row.copy_from(*level);
    }
}

QString Place::district_address() const {
    const QString name = district[RAI.rainame].trimmed();
    QStringList parts{is_in_centre() ? "м." + name : name + " р-н."};
    // A regional centre gets no region: for district "Чернігів" with `oblcentr` set the result is
    // "м.Чернігів, Україна".
    if (!farm[GOSP.oblcentr]) parts << region[OBL.oblname].trimmed() + " обл. ";
    parts << country[COUNTRY.countrynam].trimmed();
    return parts.join(", ");
}

Place place_of(Tables& tables, const QString& pkt) {
    const Row point = pkt.isEmpty() ? Row() : tables[PKT].find(PKT.pkt, pkt);
    Place place = point ? place_of_farm(tables, point[PKT.gosp]) : Place();
    // Set last, because place_of_farm() returns a whole Place with no point in it.
    place.point = point;
    return place;
}

Place place_of_farm(Tables& tables, const QString& gosp) {
    Place place;
    place.farm = tables[GOSP].find(GOSP.gosp, gosp);
    if (place.farm) place.district = tables[RAI].find(RAI.rai, place.farm[GOSP.rai]);
    if (place.district) place.region = tables[OBL].find(OBL.obl, place.district[RAI.obl]);
    if (place.region) place.country = tables[COUNTRY].find(COUNTRY.country, place.region[OBL.country]);
    return place;
}

// The maps are filled once, here, so directory rows added later are not found through them.
PlaceLevels::PlaceLevels(Tables& tables)
    : districts_(rows_by_code(tables[RAI], RAI.rai)),
      regions_(rows_by_code(tables[OBL], OBL.obl)),
      countries_(rows_by_code(tables[COUNTRY], COUNTRY.country)) {}

Place PlaceLevels::of(const Row& farm) const {
    Place place{.farm = farm, .district = districts_.value(farm.code(GOSP.rai))};
    if (place.district) place.region = regions_.value(place.district.code(RAI.obl));
    if (place.region) place.country = countries_.value(place.region.code(OBL.country));
    return place;
}

}  // namespace kriostor
