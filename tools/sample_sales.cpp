// Contracts, invoices of every kind, certificates and product dispatches over the sample's orders and vet goods.

#include "directories/customer.h"
#include "directories/prices.h"
#include "foundation/texts.h"
#include "platform/text/strings.h"
#include "sales/consolidated_invoice.h"
#include "sales/payment_invoice.h"
#include "sales/semen_invoice.h"
#include "sales/tax_invoice.h"
#include "sample.h"

namespace kriostor {
namespace {

/// Keeps a large sample quick to make. Earlier documents stay without invoices.
constexpr int most_invoiced_documents = 30000;

// Builds the sales papers of the working year from orders and vet goods dispatches that must
// already be in the transaction. The invoice methods share a pattern: pick sales, start a row with
// header(), compute it, then save it with the next number.
class SalesSample {
public:
    explicit SalesSample(Sample& sample)
        : sample_(sample), session_(sample.session), change_(sample.change), random_(sample.random) {}

    void contracts();
    void semen_invoices();
    void tax_invoices(const TableRef& sales, TaxKind kind);
    void consolidated_invoices();
    void payment_invoices();
    void certificates_and_products();

private:
    /// The first document of each customer and day of the working year.
    std::vector<Row> first_of_each_day(const TableRef& sales, Customers scope);
    Row header(const TableRef& table, const Row& sale);
    /// `count` of the orders, spread over the year.
    std::vector<Row> some_orders(int count);

    Sample& sample_;
    Session& session_;
    Transaction& change_;
    Random& random_;
};

// A daily invoice covers the whole day of a customer, so one document must stand for the day. A
// sale is kept if it is the first that documents_of() returns for its day and scope. ORD.dat is
// read for either sales table, so both must name their date alike.
std::vector<Row> SalesSample::first_of_each_day(const TableRef& sales, Customers scope) {
    const Table documents = change_[sales];
    std::vector<Row> first;
    for (const Row& sale : documents) {
        // With 100,000 records, numbers up to 70,000 are passed over. This test and the year come
        // before documents_of(), which spares a lookup for each sale they reject.
        if (sale.recno() <= documents.record_count() - most_invoiced_documents) continue;
        if (sale[ORD.dat].year() != sample_.year) continue;
        const std::vector<Row> day = documents_of(session_.tables, sales, day_of(sale), scope);
        if (!day.empty() && day.front().recno() == sale.recno()) first.push_back(sale);
    }
    return first;
}

// Fields are given by name because the sale and the invoice may each come from different tables.
// The date and point are set before take_latest_contract() gets the row. The row is not saved
// here; the caller does that.
Row SalesSample::header(const TableRef& table, const Row& sale) {
    Row row = change_[table].new_row({{"dat", sale["dat"]}, {"pkt", sale["pkt"]}});
    take_latest_contract(session_.tables, row);
    return row;
}

std::vector<Row> SalesSample::some_orders(int count) {
    std::vector<Row> orders = change_[ORD].rows();
    std::erase_if(orders, [&](const Row& order) { return order[ORD.dat].year() != sample_.year; });
    std::vector<Row> some;
    // With 1,001 orders and a count of 4 this takes indexes 250, 500, 750 and 1000. With fewer
    // orders than the count, some are taken more than once. The year must have at least one order,
    // since size() - 1 is unsigned.
    for (int i = 1; i <= count; ++i) some.push_back(orders[(orders.size() - 1) * i / count]);
    return some;
}

void SalesSample::contracts() {
    for (int number = 0; const Row& farm : change_[GOSP].rows()) {
        // Farms that already have a contract keep it, and no chance is drawn for them.
        if (change_[DOG].find(DOG.gosp, farm[GOSP.gosp]) || !random_.chance(90)) continue;
        // Dates fall in the two years before the working year, so a contract made here is older
        // than the sales it serves.
        const QDate dat = random_.day_in(sample_.year - 2, sample_.year - 1);
        // The number rises only for contracts made here: the seventh, dated 2023, becomes "7/23".
        change_.append(DOG, {{DOG.gosp, farm[GOSP.gosp]},
                             {DOG.dat, dat},
                             {DOG.dog_nom, QString("%1/%2").arg(++number).arg(dat.year() % 100)}});
    }
}

void SalesSample::semen_invoices() {
    for (int number = 0; const Row& order : first_of_each_day(ORD, Customers::invoice)) {
        Row invoice = header(NAKLS, order).set(NAKLS.snom, right_aligned(++number, NAKLS.snom.width));
        invoice.set(NAKLS.d_ser, "ЯПА").set(NAKLS.d_nom, random_.between(100, 99999));
        // The power of attorney fields are made up, with a date one day before the order.
        invoice.set(NAKLS.d_dat, order[ORD.dat].addDays(-1)).set(NAKLS.cherez_k, random_.short_name());
        if (random_.chance(10)) invoice.set(NAKLS.znpr, random_.one_of({3, 5, 7}));
        recompute_semen_invoice(session_, invoice);
        save_semen_invoice(change_, session_.settings, invoice);
    }
}

void SalesSample::tax_invoices(const TableRef& sales, TaxKind kind) {
    const Row pnaklx = change_[PNAKLX].first();
    // Numbering starts again each month, as a missing month begins at 0 and is raised before use.
    // Each call has its own map, so semen and vet invoices are numbered apart.
    std::map<int, int> numbers;
    for (const Row& sale : first_of_each_day(sales, Customers::farm)) {
        const int month = sale[ORD.dat].month();
        // Some are left for the list of missing ones.
        if (month == 12 && random_.chance(5)) continue;
        Row invoice = header(P_NAKL, sale).set(P_NAKL.sp_vet, static_cast<int>(kind));
        invoice.set(P_NAKL.umovy, pnaklx[PNAKLX.d_umovy]).set(P_NAKL.frozr, pnaklx[PNAKLX.d_frozr]);
        // A number is taken only after the invoice has been computed, so a sale skipped here
        // leaves no gap in its month.
        if (!recompute_tax_invoice(change_, session_.settings, invoice)) continue;
        change_.save(
            invoice.set(P_NAKL.pnom, right_aligned(++numbers[month], P_NAKL.pnom.width)).set(P_NAKL.erpn, true));
    }
}

void SalesSample::consolidated_invoices() {
    for (int number = 0; const Row& sale : first_of_each_day(NAKLV, Customers::invoice)) {
        Row invoice = header(V_NAKL, sale);
        // Invoices that cannot be computed or come to 0 are dropped before the number rises.
        if (!recompute_consolidated_invoice(session_, invoice) || invoice[V_NAKL.ssum] == 0) continue;
        change_.save(invoice.set(V_NAKL.pnom, right_aligned(++number, V_NAKL.pnom.width)));
    }
}

void SalesSample::payment_invoices() {
    const std::vector<Row> goods = change_[MAT].rows();
    for (int number = 0; const Row& order : some_orders(std::min(sample_.scaled(300), 3000))) {
        const QDate dat = order[ORD.dat];
        Row invoice = header(RFAKT, order).set(RFAKT.bankm, change_[RFX].first()[RFX.bankm]).set(RFAKT.wpdv, 2);
        ++number;
        invoice.set(RFAKT.nomrf, number).set(RFAKT.rfakt, right_aligned(number, RFAKT.rfakt.width));
        invoice.set(RFAKT.dat_opl, dat.addDays(5)).set(RFAKT.dat_rs, dat.addDays(7));
        // The key includes a time that is moved on by one second for each invoice, which tells
        // apart invoices of the same day and point. The cap of 3,000 keeps the last at 09:50:00.
        invoice.set(RFAKT.rf, fnp(dat, QTime(9, 0).addSecs(number), order[ORD.pkt], "1"));

        WorkTable lines = payment_lines(session_, invoice);
        // The order's fields are copied first and the invoice line's own values set afterwards, so
        // that the copy cannot overwrite them.
        add_semen_line(lines, semen_name("Сперма ", order)).copy_from(order).set(RVKLAD.mat, order[ORD.bull]);
        lines.rows.back().set(RVKLAD.kol, order[ORD.doz]).set(RVKLAD.sum, order[ORD.razom]).set(RVKLAD.od_vim, "доз");
        // A one-row table that joins goods fields with those of a dispatch line, the form in which
        // add_goods_line() takes a sold item.
        WorkTable sold("cNAKLD", {MAT.mat, MAT.matname, MAT.sht, NAKLD.kol, NAKLD.cena, NAKLD.vsum});
        Row& good = sold.append_copy(random_.one_of(goods)).set(NAKLD.kol, random_.between(1, 10) * 5);
        // The price is looked up for this point and date, and must be set before vsum multiplies
        // it by the quantity.
        good.set(NAKLD.cena, cina_vet(session_.tables, order[ORD.pkt], good[MAT.mat], dat));
        add_goods_line(lines, good.set(NAKLD.vsum, good[NAKLD.kol] * good[NAKLD.cena]));
        total_payment_invoice(session_.settings, invoice, lines);
        // The namespace is spelled out because the method of the same name hides payment_invoices
        // here.
        save_with_lines(change_, kriostor::payment_invoices, invoice, lines);
    }
}

void SalesSample::certificates_and_products() {
    for (const Row& order : some_orders(sample_.scaled(400))) {
        const QString gosp = place_of(session_.tables, order[ORD.pkt]).point[PKT.gosp];
        // The certificate starts as a copy of the order, then the update replaces or adds the farm
        // and the certificate's own number and date.
        change_.update(change_.append_copy(SVID_P, order),
                       {{SVID_P.gosp, gosp}, {SVID_P.plem_sv, random_.digits(6)}, {SVID_P.plem_dat, order[ORD.dat]}});
        change_.append(SVID_V, {{SVID_V.gosp, gosp},
                                {SVID_V.dat, order[ORD.dat]},
                                {SVID_V.vet_sv, "ЧН-" + random_.digits(6)},
                                {SVID_V.vet_dat, order[ORD.dat]}});
    }
    const std::vector<Row> products = change_[PR].rows();
    for (int number = 0; const Row& order : some_orders(sample_.scaled(60))) {
        Row row = change_[NAKLP].new_row({{NAKLP.dat, order[ORD.dat]}, {NAKLP.pkt, order[ORD.pkt]}});
        row.set(NAKLP.nom, QString::number(++number)).set(NAKLP.pr, random_.one_of(products)[PR.pr]);
        row.set(NAKLP.kol, random_.between(1, 20)).set(NAKLP.cena, random_.amount(40, 400));
        const Decimal amount = row[NAKLP.kol] * row[NAKLP.cena];
        // For 10 units at 50 and a rate of 20 percent, the amount is 500, pdv 100 and sum 600.
        row.set(NAKLP.pdv, percent_of(amount, session_.settings.ppr_pdv));
        change_.save(row.set(NAKLP.sum, amount + row[NAKLP.pdv]));
    }
}

}  // namespace

void sample_sales(Sample& sample) {
    SalesSample sales(sample);
    // Contracts come first, because header() looks for them when the invoices are made.
    sales.contracts();
    sales.semen_invoices();
    sales.tax_invoices(ORD, TaxKind::semen);
    sales.tax_invoices(NAKLV, TaxKind::vet);
    sales.consolidated_invoices();
    sales.payment_invoices();
    sales.certificates_and_products();
}

}  // namespace kriostor
