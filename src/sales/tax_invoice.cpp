/*
 * Builds a farm's tax invoice for one day out of the orders, semen invoices and vet-goods invoices
 * already entered. `recompute_tax_invoice` gathers those documents, sums them into the invoice row
 * and refreshes the customer's details. `tax_invoice_report` gathers them again for the printed
 * lines but takes the totals from the row it is given, so that row has to be recomputed first. The
 * stored `sp_vet` runs through it all: it decides which documents count, how VAT is found and
 * which number sequence applies.
 */
#include "sales/tax_invoice.h"

#include <set>

#include "directories/customer.h"
#include "foundation/charges.h"
#include "foundation/lookup.h"
#include "foundation/numbering.h"
#include "platform/text/dates.h"
#include "platform/text/strings.h"
#include "sales/semen_invoice.h"

namespace kriostor {
namespace {

// Stands in for a blank `pod_nom`, so that `copy_customer` never leaves that field empty.
constexpr const char* tax_number_of_none = "400000000000";

// Numbers already taken in the invoice's month by others with the same stored `sp_vet`. The set
// keeps them ascending and without repeats, which `next_number` depends on; zero and negative
// numbers are left out.
std::set<int> other_numbers_of_month(Tables& tables, const Row& invoice) {
    const QDate dat = invoice[P_NAKL.dat];
    const DateRange month = DateRange::month(dat.year(), dat.month());
    std::set<int> numbers;
    for (const Row& other : tables[P_NAKL]) {
        // The invoice itself is passed over by its record number, so that saving it again under
        // its own number is no clash.
        if (!month.contains(other[P_NAKL.dat]) || other.recno() == invoice.recno()) continue;
        const int number = number_of(other, P_NAKL.pnom);
        if (number > 0 && other[P_NAKL.sp_vet] == invoice[P_NAKL.sp_vet]) numbers.insert(number);
    }
    return numbers;
}

// Walks the ascending numbers beside a counter from 1. The first number that runs ahead of the
// counter ends a gap, and the one just below it is free: 3 and 7 give 2. Without a gap the next
// one follows, so 1, 2, 3 give 4 and an empty month gives 1.
int next_number(Session& session, const Row& invoice) {
    int position = 1;
    for (const int number : other_numbers_of_month(session.tables, invoice)) {
        if (number != position) return number - 1;
        ++position;
    }
    return position;
}

// A number of zero or less never clashes, because the set holds only positive ones.
bool number_clashes(Session& session, const Row& invoice, bool) {
    return other_numbers_of_month(session.tables, invoice).contains(number_of(invoice, P_NAKL.pnom));
}

/// Orders with the semen invoice that covers them, if one does.
struct SemenPart {
    Row nakls;
    std::vector<Row> orders;
};

/// The farm's orders of the day, each in one part. A farm that is invoiced per point has a part per semen invoice.
std::vector<SemenPart> semen_parts(Tables& tables, const Row& invoice) {
    if (kind_of(invoice) == TaxKind::vet) return {};
    const Table bulls = tables[BULL];
    const bool per_point = place_of(tables, invoice[P_NAKL.pkt]).farm[GOSP.nakl_pkt];
    const std::vector<Row> invoices = documents_of(tables, NAKLS, day_of(invoice), Customers::farm);

    std::vector<SemenPart> parts;
    for (const Row& order : documents_of(tables, ORD, day_of(invoice), Customers::farm)) {
        // An order whose bull is not in BULL joins no part, so it enters neither the sums nor the
        // printed lines.
        if (!bulls.find(BULL.bull, order[ORD.bull])) continue;
        // Without `per_point` the test holds for any invoice, so the first semen invoice of the
        // day covers every order. With it, an order is covered only by an invoice for its own
        // point.
        const auto covering = std::ranges::find_if(
            invoices, [&](const Row& each) { return !per_point || each[NAKLS.pkt] == order[ORD.pkt]; });
        const Row nakls = covering == invoices.end() ? Row() : *covering;
        // Uncovered orders all carry an empty row and so share one part, whatever their points.
        // `insert` may move the elements, which is why `part` is taken anew from its result.
        auto part = std::ranges::find(parts, nakls.recno(), [](const SemenPart& each) { return each.nakls.recno(); });
        if (part == parts.end()) part = parts.insert(part, {nakls, {}});
        part->orders.push_back(order);
    }
    return parts;
}

std::vector<Row> vet_invoices_of(Tables& tables, const Row& invoice) {
    if (kind_of(invoice) == TaxKind::semen) return {};
    return documents_of(tables, NAKLV, day_of(invoice), Customers::farm);
}

/// The rows whose VAT and total count for a part: its semen invoice, brought up to date, or else its orders.
std::vector<Row> taxed_documents(Transaction& change, const Settings& settings, SemenPart part) {
    if (!part.nakls) return part.orders;
    // When the amounts agree the semen invoice is left alone. If it says 900 and its orders now
    // give 1000, it is totalled again for 1000 and saved through `change`, so that the caller sums
    // the new VAT and not the old.
    if (const Decimal razom = total(part.orders, ORD.razom); razom != part.nakls[NAKLS.razom]) {
        total_semen_invoice(settings, part.nakls, razom);
        if (part.nakls.has(NAKLS.razomx)) part.nakls.set(NAKLS.razomx, razom);
        save_semen_invoice(change, settings, part.nakls);
    }
    return {part.nakls};
}

void copy_customer(Tables& tables, Row& invoice) {
    const Place place = place_of(tables, invoice[P_NAKL.pkt]);
    place.copy_to(invoice);
    invoice.set(P_NAKL.address, place.farm[GOSP.adr]);
    if (is_blank(invoice[P_NAKL.pod_nom])) invoice.set(P_NAKL.pod_nom, tax_number_of_none);
}

/// Makes the lines of a vet tax invoice add up to `razom`, which includes the transport. The price printed beside a
/// line is then worked out from its amount.
void spread_transport(WorkTable& lines, Decimal razom, Decimal ppr_trans) {
    // Lines of 100 and 300 under a `razom` of 440 leave 40 to spread in proportion to the amounts:
    // 10 and 30, making 110 and 330. Nothing is done when the setting is 0, when there are no
    // lines or when they already add up.
    if (ppr_trans == 0 || lines.empty() || total(lines, aNAKL.vsum) == razom) return;
    std::vector<Decimal> amounts;
    for (const Row& line : lines) amounts.push_back(line[aNAKL.vsum]);
    const std::vector<Decimal> transport = spread(razom - total(lines, aNAKL.vsum), amounts);
    for (size_t line = 0; line < lines.rows.size(); ++line) lines.rows[line].add(aNAKL.vsum, transport[line]);
}

WorkTable invoice_lines(Session& session, const Row& invoice, const std::vector<SemenPart>& parts) {
    const Settings& settings = session.settings;
    WorkTable lines(aNAKL);
    for (const auto& [nakls, orders] : parts) {
        const QString snom = nakls[NAKLS.snom].trimmed();
        for (const Row& order : orders) {
            // An order may yield no line, and then there is nothing to label. The pointer is used
            // only within this pass, before another line is added.
            Row* line = add_order_line(session.tables, lines, order);
            if (!line) continue;
            const Row bull = entry_of(session.tables, BULL, order[ORD.bull]);
            line->set(aNAKL.name, semen_name(settings.is_qoz ? "Запліднення ВРХ: " : "Сперма: ", bull));
            line->set(aNAKL.nom, bull[BULL.nom]).set(aNAKL.num, bull[BULL.num]).set(aNAKL.sht, settings.doz_sht1);
            if (!snom.isEmpty()) line->set(aNAKL.snom, snom).set(aNAKL.txt, "Накл № " + snom);
        }
    }
    add_vet_lines(session.tables, lines, vet_invoices_of(session.tables, invoice), "Накл № ");
    // Only a vet invoice has its transport worked into the lines; a combined one keeps the amounts
    // as they were added.
    if (kind_of(invoice) == TaxKind::vet) spread_transport(lines, invoice[P_NAKL.razom], settings.ppr_trans);
    return lines;
}

/// 0 unless all the semen has one and the same.
Decimal common_discount(const std::vector<SemenPart>& parts) {
    // Parts at 5 and 5 give 5, while 5 and 0 give 0, as does an invoice with no semen at all.
    std::set<Decimal> percents;
    for (const SemenPart& part : parts) percents.insert(part.nakls[NAKLS.znpr]);
    return percents.size() == 1 ? *percents.begin() : 0;
}

QString address_line(const Place& place, bool without_point) {
    QStringList pieces = {place.farm[GOSP.village].trimmed(),
                          without_point || place.is_in_centre() ? "" : place.point[PKT.pktname].trimmed(),
                          place.district_address(), place.farm[GOSP.ind].trimmed()};
    // Trimmed fields that were blank are now empty; dropping them keeps stray commas out of the
    // address.
    pieces.removeAll("");
    return pieces.join(", ");
}

}  // namespace

const Numbering tax_numbering{P_NAKL.pnom, next_number, number_clashes};

TaxKind kind_of(const Row& invoice) {
    const int sp_vet = invoice[P_NAKL.sp_vet];
    // Only 1 and 2 are cast as they stand, so a stored 0 or 7 comes out as combined and never as
    // an enum value without a name.
    return sp_vet == 1 || sp_vet == 2 ? TaxKind(sp_vet) : TaxKind::combined;
}

QString kind_name(TaxKind kind) {
    return kind == TaxKind::semen ? "Сперма" : kind == TaxKind::vet ? "Веттовари" : "Зведена";
}

TaxKind kind_for(Session& session, const HandOver& hand_over) {
    if (session.settings.ppnakl_zved) return TaxKind::combined;
    // The combined setting has already overruled the source. A hand-over from `f_zero` does not
    // tell the kind, so the day's vet goods decide below: a positive sum gives vet, even if the
    // farm also took semen.
    if (hand_over.from != HandOver::f_zero) return hand_over.from == HandOver::f_ord ? TaxKind::semen : TaxKind::vet;
    const std::vector<Row> vet = documents_of(session.tables, NAKLV, {hand_over.pkt, hand_over.dat}, Customers::farm);
    return total(vet, NAKLV.sum) > 0 ? TaxKind::vet : TaxKind::semen;
}

TableRef tax_invoices(Tables& tables) {
    Transaction change(tables);
    const Table before = change[P_NAKL];
    for (const Column& column :
         std::initializer_list<Column>{P_NAKL.umovy, P_NAKL.frozr, P_NAKL.dogt, P_NAKL.dogd, P_NAKL.orzal, P_NAKL.erpn,
                                       P_NAKL.dogn, P_NAKL.sp_vet, P_NAKL.razomx}) {
        if (!before.has(column)) change.set_column(P_NAKL, column);
    }
    // Rows are filled only for a column that `before` lacked, so values already stored in an
    // existing column are not overwritten.
    if (!before.has(P_NAKL.umovy) || !before.has(P_NAKL.razomx)) {
        for (Row& row : change[P_NAKL].rows()) {
            if (!before.has(P_NAKL.umovy)) row.set(P_NAKL.umovy, "Контракт");
            if (!before.has(P_NAKL.razomx)) row.set(P_NAKL.razomx, row[P_NAKL.razom] + row[P_NAKL.trans]);
            change.save(row);
        }
    }
    change.commit();
    return P_NAKL;
}

Row find_tax_invoice(Tables& tables, const CustomerDay& day, TaxKind kind) {
    for (const Row& invoice : documents_of(tables, P_NAKL, day, Customers::farm)) {
        if (invoice[P_NAKL.sp_vet] == static_cast<int>(kind)) return invoice;
    }
    return {};
}

void require_unissued(Tables& tables, const Row& invoice) {
    if (const Row issued = find_tax_invoice(tables, day_of(invoice), kind_of(invoice))) {
        // Both texts go into one `arg` call, so a percent sign within the first could not be taken
        // for a placeholder of the second.
        throw Error(QString("цьому господарству на %1 уже виписано податкову накладну № %2.")
                        .arg(date_text(issued[P_NAKL.dat]), issued[P_NAKL.pnom].trimmed()));
    }
}

bool recompute_tax_invoice(Transaction& change, const Settings& settings, Row& invoice) {
    Tables& tables = change.tables();
    const std::vector<SemenPart> parts = semen_parts(tables, invoice);
    const std::vector<Row> vet = vet_invoices_of(tables, invoice);
    // This test comes ahead of the first `set`, which is what leaves the invoice as it was when
    // false is returned.
    if (parts.empty() && vet.empty()) return false;

    Decimal ssum;
    for (const SemenPart& part : parts) ssum += total(part.orders, ORD.razom);
    const Decimal trans = total(vet, NAKLV.trans);
    // Transport counts as part of the vet amount: orders of 1000, vet goods of 500 and transport
    // of 20 give `vsum` 520 and `razom` 1520.
    const Decimal vsum = total(vet, NAKLV.razom) + trans;
    const Decimal razom = ssum + vsum;
    invoice.set(P_NAKL.ssum, ssum).set(P_NAKL.razom_sper, ssum).set(P_NAKL.vsum, vsum);
    invoice.set(P_NAKL.trans, trans).set(P_NAKL.razom, razom).set(P_NAKL.razomx, razom + trans);

    // A combined invoice reckons VAT on its whole amount at one rate and does not touch the semen
    // invoices. The other kinds sum the VAT and totals of their documents, so any discount in
    // those carries over.
    if (kind_of(invoice) == TaxKind::combined) {
        const Decimal pdv = percent_of(razom, consolidated_vat);
        invoice.set(P_NAKL.pdv, pdv).set(P_NAKL.sum, razom + pdv);
    } else {
        std::vector<Row> taxed = vet;
        for (const SemenPart& part : parts) {
            std::ranges::copy(taxed_documents(change, settings, part), std::back_inserter(taxed));
        }
        // The fields of P_NAKL are read here from rows of other tables, so `pdv` and `sum` must
        // keep the same names in all of them.
        invoice.set(P_NAKL.pdv, total(taxed, P_NAKL.pdv)).set(P_NAKL.sum, total(taxed, P_NAKL.sum));
    }
    copy_customer(tables, invoice);
    invoice.set(P_NAKL.mp_l, tables[PNAKLX].first()[PNAKLX.mp_l]);
    return true;
}

// Dates are tried from the newest edition down, and the first that fits wins. A narrow invoice of
// 15 December 2014 gets P_NAKLD_20141201. A specification has only two forms and ignores `narrow`.
QString tax_layout(QDate dat, bool narrow, bool specification) {
    const QString edition = dat >= QDate(2015, 1, 1)    ? "_20150101"
                            : dat >= QDate(2014, 12, 1) ? "_20141201"
                            : dat >= QDate(2014, 3, 1)  ? "_2014"
                                                        : "";
    if (specification) return edition.isEmpty() ? "SPEC" : "SPEC_2014";
    return (narrow ? "P_NAKLD" : "P_NAKL") + edition;
}

// With `razom` 1000, `pdv` 190 and `sum` 1140, the discount printed through `pnznyzh` is 50.
Report tax_invoice_report(Session& session, const Row& invoice, const Row& pnaklx, const TaxPrinting& printing) {
    const std::vector<SemenPart> parts = semen_parts(session.tables, invoice);
    const WorkTable lines = invoice_lines(session, invoice, parts);
    // The paper has at least `courow` rows, so a short invoice can also reach `courowd` and switch
    // to the narrow form.
    const int cou_row = std::max(lines.size(), pnaklx[PNAKLX.courow]);
    WorkTable head = paper_head(session.tables, "tNAKL", invoice);
    head.rows.front().copy_from(invoice);
    return {
        .layout = tax_layout(invoice[P_NAKL.dat], printing.narrow || cou_row >= pnaklx[PNAKLX.courowd],
                             printing.specification),
        .rows = numbered_copies("aNAKL", lines, pnaklx),
        .variables = {{"pcaddr", address_line(place_of(session.tables, invoice[P_NAKL.pkt]), printing.without_point)},
                      {"pnznpr", common_discount(parts)},
                      // Taken from the totals, so that the paper adds up whichever documents carry the discount.
                      {"pnznyzh", invoice[P_NAKL.razom] + invoice[P_NAKL.pdv] - invoice[P_NAKL.sum]},
                      {"plnds", pnaklx[PNAKLX.nds]}},
        .more_tables = {std::move(head)},
    };
}

}  // namespace kriostor
