/*
 * Works out from a document's point and date which contract, power of attorney and bank account
 * belong to it, and builds the tables its paper is printed from. The point leads to the farm, and
 * contracts and attorneys are looked up by that farm. The setters and fill_attorney change only
 * the document row in memory, while remember_attorney and forget_attorney write to DORUCH. Empty
 * rows and empty texts stand for "none" throughout.
 */
#include "directories/customer.h"

#include "foundation/lookup.h"
#include "schema/sales_tables.h"

namespace kriostor {
namespace {

constexpr TextField pcaddr{"pcaddr", 100};
constexpr TextField pcaddr1{"pcaddr1", 254};
constexpr TextField pcaddr0{"pcaddr0", 254};
constexpr WholeField enom{"enom", 3};
// Both the copying between document and DORUCH and the test for completeness go through this list,
// so a field added here is remembered and also becomes required.
constexpr std::array<FieldName, 4> attorney_fields = {DORUCH.d_ser, DORUCH.d_nom, DORUCH.cherez_k, DORUCH.d_dat};

QString farm_of(Tables& tables, const Row& document) {
    return place_of(tables, document[PKT.pkt]).point[PKT.gosp];
}

/// The stored row, else a new one; no row when the document lacks a farm or a date.
Row attorney_row(Tables& tables, const Row& document) {
    const QString gosp = farm_of(tables, document);
    // Farm and year make up the key, so without either there is nothing to look up.
    if (gosp.isEmpty() || document[DOG.dat].isNull()) return {};
    const FieldValues key = {{DORUCH.year, document[DOG.dat].year()}, {DORUCH.gosp, gosp}};
    const Row stored = tables[DORUCH].find(key);
    // The new row is not stored yet but has its key filled in. Callers that want only a remembered
    // attorney tell it apart with is_new().
    return stored ? stored : tables[DORUCH].new_row(key);
}

void copy_attorney(const Row& from, Row& to) {
    for (const FieldName& name : attorney_fields) to.set(name, from[name]);
}

QString joined(QStringList parts) {
    // Drops empty parts, so no doubled commas appear: "", "вул. Миру", "" gives just "вул. Миру".
    // A part of blanks would stay, which is why callers trim theirs.
    parts.removeAll("");
    return parts.join(", ");
}

QString locality(const Place& place) {
    return joined({place.is_in_centre() ? "" : place.point[PKT.pktname].trimmed(),
                   place.district ? place.district_address() : ""});
}

Row account_for(Tables& tables, const Row& document) {
    // The choice goes by whether the document has the column, not by its value. Otherwise the
    // first row of RFX names the bank, if that table exists.
    const Row names_it = document.has(BANKM.bankm) ? document : tables.exists(RFX) ? tables[RFX].first() : Row();
    return entry_of(tables, BANKM, names_it[BANKM.bankm]);
}

}  // namespace

std::vector<Row> contracts_in_force(Tables& tables, const Row& document) {
    const QString gosp = farm_of(tables, document);
    if (gosp.isEmpty()) return {};
    std::vector<Row> contracts = tables[DOG].find_all(DOG.gosp, gosp);
    // A contract dated the same day as the document stays.
    std::erase_if(contracts, [&](const Row& contract) { return contract[DOG.dat] > document[DOG.dat]; });
    sort_rows(contracts, {DOG.dat, DOG.dog_nom});
    return contracts;
}

void set_contract(Row& document, const Row& contract) {
    document.set(NAKLS.dogt, contract[DOG.dog_nom]).set(NAKLS.dogd, contract[DOG.dat]);
}

void take_latest_contract(Tables& tables, Row& document) {
    const std::vector<Row> contracts = contracts_in_force(tables, document);
    // The list is sorted by date and then number, so the last is the latest, and of two from one
    // day the one with the later number. The empty row blanks a contract that was set before.
    set_contract(document, contracts.empty() ? Row() : contracts.back());
}

void fill_attorney(Tables& tables, Row& document) {
    // When nothing is remembered, the fields already on the document are left alone.
    if (const Row stored = attorney_row(tables, document); !stored.is_new()) copy_attorney(stored, document);
}

void remember_attorney(Tables& tables, const Row& document) {
    Transaction change(tables);
    Row row = attorney_row(tables, document);
    // Leaves without a commit, so nothing is written.
    if (!row) return;
    copy_attorney(document, row);
    // There is one row per farm and year, so a later document's attorney replaces the earlier one.
    change.save(row);
    change.commit();
}

void forget_attorney(Tables& tables, const Row& document) {
    if (const Row stored = attorney_row(tables, document); !stored.is_new()) tables.remove(stored);
}

bool has_whole_attorney(const Row& document) {
    return std::ranges::none_of(attorney_fields, [&](FieldName name) { return document[name].is_empty(); });
}

QString contact_line(const Place& place) {
    const QString tel = place.farm[GOSP.tel].trimmed();
    // An empty telephone is passed on empty so that joined() drops it; with the label added it
    // would print a bare "Тел.: ".
    return joined({tel.isEmpty() ? tel : "Тел.: " + tel, place.farm[GOSP.adr].trimmed(), locality(place),
                   place.farm[GOSP.ind].trimmed()});
}

QString settlement_line(const Place& place) {
    return ", " + joined({place.farm[GOSP.village].trimmed(), locality(place)});
}

WorkTable paper_head(Tables& tables, const QString& name, const Row& document) {
    WorkTable head(name, {PKT.pktname,     GOSP.gospname, RAI.rainame, OBL.oblname,  COUNTRY.countrynam, GOSP.raicentr,
                          GOSP.oblcentr,   GOSP.village,  GOSP.ind,    GOSP.tel,     GOSP.adr,           GOSP.zkpo,
                          GOSP.pod_nom,    GOSP.svid,     GOSP.pp,     BANKM.rrax,   BANKM.mfo,          BANKM.drax,
                          BANKM.bankname,  NAKLS.dogt,    NAKLS.dogd,  DORUCH.d_ser, DORUCH.d_nom,       DORUCH.d_dat,
                          DORUCH.cherez_k, pcaddr,        pcaddr1,     pcaddr0});
    for (const Column& column : document.structure().columns()) head.add_column(column);

    const Place place = place_of(tables, document[PKT.pkt]);
    // `row` refers into `head`, so the columns are added before it and no other row may be
    // appended while it is in use.
    Row& row = head.append_copy(document);
    place.copy_to(row);
    if (const Row account = account_for(tables, document)) row.copy_from(account);
    row.set(pcaddr, place.farm[GOSP.gospname].trimmed());
    row.set(pcaddr1, contact_line(place)).set(pcaddr0, settlement_line(place));
    return head;
}

WorkTable paper_lines(const QString& name, WorkTable lines, int least, int copies) {
    lines.rename(name);
    lines.add_column(enom);
    while (lines.size() < least) lines.append();
    if (copies <= 1) return lines;
    // Takes the rows out but keeps the table's name and columns for the copies.
    const std::vector<Row> one_copy = std::exchange(lines.rows, {});
    for (int copy = 1; copy <= copies; ++copy) {
        for (const Row& line : one_copy) lines.append_copy(line).set(enom, copy);
    }
    return lines;
}

void require_unused_bank(Tables& tables, const QString& bankm, const QString& default_bank) {
    // Both uses are gathered before refusing, so the message lists them together.
    QStringList uses;
    if (tables.exists(RFAKT) && tables[RFAKT].find(RFAKT.bankm, bankm)) uses << "Рахунок-фактура";
    if (bankm == default_bank) uses << "Банк по замовчуванню";
    if (uses.isEmpty()) return;
    throw Error("Неможливо вилучити запис, оскільки він задіяний в програмі!\nа саме:\n" + uses.join("; "));
}

}  // namespace kriostor
