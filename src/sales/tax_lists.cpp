/*
 * Finds the farm days with sales but no tax invoice, keeps the shared list of them in step, and
 * draws up the monthly register of issued invoices. For the list, `farms_of` numbers the farms,
 * `sales_without_tax_invoice` compares documents with invoices by farm and day, and
 * `renew_missing_tax_invoices` writes only the differences. Both rest on sorted data: the list is
 * matched by binary search, and the register's daily totals need its rows in date order.
 */
#include "sales/tax_lists.h"

#include <QSet>

#include "directories/place.h"
#include "foundation/charges.h"
#include "foundation/numbering.h"
#include "platform/store/field_reader.h"

namespace kriostor {
namespace {

/// A farm's day as a number that orders as the day, then the farm's code: the day's number above, the farm's place
/// among the farms below, 0 being no farm.
using FarmDay = quint64;

// Farms are numbered by their position in the sorted `codes`, so a number means something only
// together with the `Farms` that gave it and must not be stored.
struct Farms {
    static FarmDay of(QDate day, quint32 farm) {
        // The shift binds before the `|`. Day 2457024 (1 January 2015) with farm 3 puts 2457024 in
        // the upper 32 bits and 3 in the lower, so comparing two numbers compares dates first. An
        // invalid date becomes 0 and sorts ahead of all real ones.
        return (day.isValid() ? static_cast<quint64>(day.toJulianDay()) : 0) << 32 | farm;
    }
    /// 0 for none.
    quint32 place_of_farm(Code farm) const {
        // The binary search needs `codes` sorted. With codes A, C, F, farm C gives 2, and
        // `farm_of` takes the 1 off again.
        const auto at = std::ranges::lower_bound(codes, farm);
        return at != codes.end() && *at == farm ? static_cast<quint32>(at - codes.begin() + 1) : 0;
    }
    static bool has_farm(FarmDay day) { return (day & 0xFFFFFFFF) != 0; }
    // Call it only when `has_farm` holds: with no farm, the subtraction would wrap round and index
    // far outside `codes`.
    Code farm_of(FarmDay day) const { return codes[(day & 0xFFFFFFFF) - 1]; }
    QDate date_of(FarmDay day) const {
        return day >> 32 == 0 ? QDate() : QDate::fromJulianDay(static_cast<qint64>(day >> 32));
    }

    QHash<Code, quint32> place;  ///< of each point's farm, from 1
    std::vector<Code> codes;     ///< of the farms, in order
};

Farms farms_of(const Table& points) {
    QHash<Code, Code> farm;
    for (const Row& point : points) farm.insert(point.code(PKT.pkt), point.code(PKT.gosp));
    Farms farms;
    for (const Code& code : farm) {
        if (code != Code()) farms.codes.push_back(code);
    }
    // Sorting comes before `unique`, which drops only neighbouring repeats, and a farm with
    // several points occurs several times. The places are looked up after both, since either step
    // would shift them.
    std::ranges::sort(farms.codes);
    farms.codes.erase(std::ranges::unique(farms.codes).begin(), farms.codes.end());
    for (auto at = farm.cbegin(); at != farm.cend(); ++at) {
        // A point without a farm gets no entry, so looking it up later yields 0, which is no farm.
        if (at.value() == Code()) continue;
        farms.place.insert(at.key(), farms.place_of_farm(at.value()));
    }
    return farms;
}

/// A farm's day with its total and the point that stands for it.
struct Missing {
    FarmDay day;
    Decimal sum;
    Code pkt;

    // Compares day, then sum, then point, in the order the fields are declared. Both the sort and
    // the later search use this order, and two rows are the same only if all three agree.
    auto operator<=>(const Missing&) const = default;
};

/// The farm's day of each document of a table, its point and its sum, read straight from the records.
class DocumentReader {
public:
    // The fields of ORD serve for P_NAKL and NAKLV as well, so `dat`, `pkt` and `sum` must be
    // named alike in all three. `farms` is held by reference and has to outlive the reader.
    DocumentReader(const Table& documents, const Farms& farms)
        : farms_(farms), dat_(documents, ORD.dat), pkt_(documents, ORD.pkt), sum_(documents, ORD.sum) {}

    FarmDay day(const Row& document) const { return Farms::of(dat_(document), farms_.place.value(pkt_(document))); }
    Code pkt(const Row& document) const { return pkt_(document); }
    Decimal sum(const Row& document) const { return sum_(document); }

private:
    const Farms& farms_;
    FieldReader<QDate> dat_;
    FieldReader<Code> pkt_;
    FieldReader<Decimal> sum_;
};

/// In order. Orders and vet goods that would make the same row make one.
std::vector<Missing> sales_without_tax_invoice(Tables& tables, const Farms& farms) {
    QSet<FarmDay> issued;
    const Table invoices = tables[P_NAKL];
    const DocumentReader invoice(invoices, farms);
    for (const Row& row : invoices) issued.insert(invoice.day(row));

    std::vector<Missing> missing;
    for (const Table& documents : {tables[ORD], tables[NAKLV]}) {
        const DocumentReader document(documents, farms);
        // Made anew for each table, so orders of 300 and 200 and vet goods of 100 on one day give
        // rows of 500 and 100.
        QHash<FarmDay, std::pair<Code, Decimal>> days;
        for (const Row& row : documents) {
            const FarmDay day = document.day(row);
            if (!Farms::has_farm(day) || issued.contains(day)) continue;
            const Decimal sum = document.sum(row);
            if (sum <= 0) continue;
            auto sold = days.find(day);
            // The first document met gives the day its point; later ones only add to the sum.
            if (sold == days.end()) sold = days.insert(day, {document.pkt(row), 0});
            sold->second += sum;
        }
        for (auto at = days.cbegin(); at != days.cend(); ++at) {
            missing.push_back({at.key(), at.value().second, at.value().first});
        }
    }
    // A hash yields its entries in no fixed order, so the rows are sorted here, both for `unique`
    // and for the caller's search.
    std::ranges::sort(missing);
    missing.erase(std::ranges::unique(missing).begin(), missing.end());
    return missing;
}

constexpr NumberField rt{"rt", 15, 2};  ///< amount without VAT
constexpr TextField vid{"vid", 10};     ///< the kind, since semen and vet goods are numbered apart

WorkTable register_rows(Session& session, DateRange month, TaxKind pvs) {
    std::vector<Row> invoices;
    for (const Row& invoice : session.tables[P_NAKL]) {
        if (month.contains(invoice[P_NAKL.dat])) invoices.push_back(invoice);
    }
    // A stable sort keeps invoices with equal date and number in the order of the table.
    std::ranges::stable_sort(invoices, {}, [](const Row& invoice) {
        return std::pair(invoice[P_NAKL.dat], number_of(invoice, P_NAKL.pnom));
    });

    WorkTable podn("PODN", {P_NAKL.pnom, P_NAKL.dat, OBL.oblname, RAI.rainame, GOSP.gospname, GOSP.village, GOSP.ind,
                            GOSP.pod_nom, rt, P_NAKL.pdv, P_NAKL.sum, P_NAKL.vsum, P_NAKL.ssum, P_NAKL.trans, vid});
    const Hold still = session.tables.hold_still();
    for (const Row& invoice : invoices) {
        const Decimal part = invoice[pvs == TaxKind::semen ? P_NAKL.ssum : P_NAKL.vsum];
        // The stored amounts decide, not the kind: a combined invoice appears in both the semen
        // and the vet register if it has both parts.
        if (pvs != TaxKind::combined && part == 0) continue;
        Row& row = podn.append_copy(invoice).set(rt, invoice[P_NAKL.razom]);
        row.set(vid, kind_name(kind_of(invoice)).toLower());
        place_of(session.tables, invoice[P_NAKL.pkt]).copy_to(row);
        // When the other part is not positive, the whole invoice belongs to this register and
        // keeps its own amounts.
        if (pvs == TaxKind::combined || invoice[pvs == TaxKind::semen ? P_NAKL.vsum : P_NAKL.ssum] <= 0) continue;
        // The part takes its share of the invoice's own VAT, so that the semen and the vet register add up to it.
        const std::array parts = {invoice[P_NAKL.ssum], invoice[P_NAKL.vsum]};
        // Semen of 300 and vet goods of 100 with VAT of 80 give the semen register 60, so its row
        // shows 300, 60 and 360.
        const Decimal pdv = spread(invoice[P_NAKL.pdv], parts)[pvs == TaxKind::semen ? 0 : 1];
        row.set(rt, part).set(P_NAKL.pdv, pdv).set(P_NAKL.sum, part + pdv);
    }
    return podn;
}

}  // namespace

TableRef missing_tax_invoices(Tables& tables) {
    const TableRef list = in_folder(tables.data_folder(), P_ZERO);
    Transaction change(tables);
    if (!tables.exists(list)) change.create(list);
    change.commit();
    return list;
}

void renew_missing_tax_invoices(Tables& tables) {
    Transaction change(tables);
    const TableRef list = missing_tax_invoices(tables);
    const Farms farms = farms_of(tables[PKT]);
    const std::vector<Missing> missing = sales_without_tax_invoice(tables, farms);
    // One flag for each entry of `missing`. An entry can be claimed by one row only, so a second
    // identical row in the list is removed.
    std::vector<bool> listed(missing.size());
    std::vector<Row> gone;
    for (const Row& row : change[list]) {
        if (const quint32 farm = farms.place_of_farm(row.code(P_ZERO.gosp))) {
            // The whole row has to match: if a day's total grows from 500 to 600, the old row goes
            // and a new one is appended.
            const Missing kept{Farms::of(row[P_ZERO.dat], farm), row[P_ZERO.sum], row.code(P_ZERO.pkt)};
            const auto at = std::ranges::lower_bound(missing, kept);
            if (at != missing.end() && *at == kept && !listed[at - missing.begin()]) {
                listed[at - missing.begin()] = true;
                continue;
            }
        }
        gone.push_back(row);
    }
    // Removal waits until the loop over the list has ended, so that the rows are not changed while
    // they are being read.
    for (const Row& row : gone) change.remove(row);

    // The rows come day by day, and a whole tree's may be many: each farm's and point's code and each day are put
    // into words once.
    std::vector<QString> farm_texts(farms.codes.size());
    QHash<Code, QString> point_texts;
    FarmDay day = 0;
    QString day_text;
    std::size_t next = 0;
    // Called for one row at a time until it returns false; entries already in the list are
    // skipped.
    change.append_all(list, {P_ZERO.gosp, P_ZERO.dat, P_ZERO.pkt, P_ZERO.gd, P_ZERO.sum}, [&](std::vector<Value>& row) {
        while (next < missing.size() && listed[next]) ++next;
        if (next == missing.size()) return false;
        const Missing& sold = missing[next++];
        QString& gosp = farm_texts[(sold.day & 0xFFFFFFFF) - 1];
        if (gosp.isNull()) gosp = farms.farm_of(sold.day).text();
        auto pkt = point_texts.constFind(sold.pkt);
        if (pkt == point_texts.constEnd()) pkt = point_texts.insert(sold.pkt, sold.pkt.text());
        const QDate dat = farms.date_of(sold.day);
        // The rows are sorted by day, so the text changes only when the upper half does. The test
        // for 0 covers the first row, which may have no date and would otherwise look like the day
        // before it.
        if (sold.day >> 32 != day >> 32 || day == 0) day_text = date_text(dat);
        day = sold.day;
        row = {gosp, dat, *pkt, gosp + day_text, sold.sum};
        return true;
    });
    change.commit();
}

TaxRegister tax_register(Session& session, const Period& month, TaxKind pvs) {
    WorkTable podn = register_rows(session, month.range, pvs);
    WorkTable podna("PODNA", {P_NAKL.dat, P_NAKL.sum, rt, P_NAKL.pdv});
    for (const Row& row : podn) {
        // A new row starts whenever the date changes. This gives one row per day only because
        // `register_rows` sorted by date.
        if (podna.empty() || podna.rows.back()[P_NAKL.dat] != row[P_NAKL.dat]) podna.append({{"dat", row["dat"]}});
        for (const NumberField& field : {P_NAKL.sum, rt, P_NAKL.pdv}) podna.rows.back().add(field, row[field]);
    }
    const std::map<QString, Value> variables = {{"pctitle", month.pctitle}, {"pvs", static_cast<int>(pvs)}};
    return {{"R_VETA", std::move(podna), variables}, {"R_VET", std::move(podn), variables}};
}

}  // namespace kriostor
