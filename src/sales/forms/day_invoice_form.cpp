/*
 * Runs the life of an invoice that heads one customer's documents of a day. `hand_over` keeps a
 * request until no edit is open, then passes it to the derived window's `serve`. `rz` recomputes
 * through the virtual `recompute` and stores through `store`, both within one transaction.
 * `drawn_` remembers the number given during the edit, which lets `settle_number` and `write` tell
 * it from a typed one.
 */
#include "sales/forms/day_invoice_form.h"

#include "directories/customer.h"
#include "foundation/numbering.h"
#include "platform/text/dates.h"
#include "platform/text/strings.h"

namespace kriostor {

QDate dat0(const DocumentForm& form) {
    const QDate shown = form.previous()[ORD.dat];
    return shown.isNull() ? form.session.today() : shown;
}

// `numbering` is kept by reference, so it must outlive the window.
DayInvoiceForm::DayInvoiceForm(Desktop& desktop, const QString& caption, const TableRef& invoices,
                               const Numbering& numbering, const QString& previous_tip)
    : DocumentForm(desktop, caption, invoices),
      point(*this, desktop, {.taken = [this] { point_taken(); }, .previous_tip = previous_tip}),
      contract(*this),
      numbering_(numbering) {}

Box& DayInvoiceForm::date_box() {
    Box& date = date_field("Дата", NAKLS.dat).on_enter([this] { date_entered(); }).on_leave([this] { date_left(); });
    start_in(date);
    return date;
}

Box& DayInvoiceForm::number_box() {
    return field("Номер накладної", numbering_.number).on_leave([this] { settle_number(); });
}

Item DayInvoiceForm::copy_range(const Options& options) {
    const auto spinner = [&](const QString& label, const WholeField& own, const WholeField& other) -> Spin& {
        return spin(label, option(options, own), 1, 2).when(When::browsing).on_change([&options, own, other] {
            // The spinner just moved wins. Raising `s1` to 2 while `s2` is 1 sets `s2` to 2, and
            // lowering `s2` back to 1 pulls `s1` down to 1. `options` is captured by reference and
            // must live as long as the spinners.
            if (options[PNAKLX.s1] > options[PNAKLX.s2]) options.set(other, options[own]);
        });
    };
    return row({spinner("Екземпляри", PNAKLX.s1, PNAKLX.s2), spinner("по", PNAKLX.s2, PNAKLX.s1)});
}

Spin& DayInvoiceForm::least_rows_field(const Options& options, int most) {
    return spin("К-ть рядків", option(options, PNAKLX.courow), 1, most)
        .when(When::browsing)
        .tip("Кількість рядків, що будуть відображатись в звіті");
}

void DayInvoiceForm::hand_over(const HandOver& from) {
    // A second request made before the first is served replaces it.
    pending_ = from;
    act([this] { serve_pending(); });
}

void DayInvoiceForm::serve_pending() {
    // `pending_` is emptied before `serve` runs, so an activation in the meantime does not serve
    // the request again.
    if (pending_ && !editing()) serve(*std::exchange(pending_, {}));
}

void DayInvoiceForm::activated() {
    DocumentForm::activated();
    serve_pending();
    if (contract.is_back()) date_left();
}

void DayInvoiceForm::start_for(const HandOver& from, const FieldValues& more) {
    add();
    // `add` may not lead to a new record, and then the fields of the record shown must not be
    // overwritten.
    if (!adding()) return;
    record.set(NAKLS.dat, from.dat).set(NAKLS.pkt, from.pkt);
    for (const auto& [name, value] : more) record.set(name, value);
    // The date and point must be set by now, as the documents are looked up by them. The window is
    // adding, so the result stays in the edit and is not stored.
    rz();
}

Row DayInvoiceForm::rz() {
    {
        // The inner block ends the transaction before the message below is shown, so it is not
        // held open while the user reads.
        Transaction change(tables);
        // An open edit is recomputed as it stands. Otherwise the row is read again, since another
        // user may have changed or deleted it.
        Row invoice = editing() ? record : tables.reread(record);
        if (!invoice || invoice.is_deleted()) throw Error("Накладну вилучено іншим користувачем.");
        if (recompute(change, invoice)) {
            if (!editing()) store(change, invoice);
            change.commit();
            // The window takes over the new row after the commit, so a commit that throws leaves
            // `record` as it was.
            record = invoice;
            reload();
            if (!editing()) committed();
            return invoice;
        }
    }
    dialogs.show({.text = QString("На дату %1\nна господарство <%2>\nнакладних немає!")
                              .arg(date_text(record[NAKLS.dat]), point.place().farm[GOSP.gospname].trimmed()),
                  .icon = Icon::none});
    return {};
}

void DayInvoiceForm::store(Transaction& change, Row& invoice) {
    if (invoice[NAKLS.sum] != 0) change.save(invoice);
}

void DayInvoiceForm::date_entered() {
    if (record[NAKLS.dat].isNull()) record.set(NAKLS.dat, dat0(*this));
}

void DayInvoiceForm::date_left() {
    give_number();
    take_latest_contract(tables, record);
}

void DayInvoiceForm::give_number() {
    if (is_blank(record[numbering_.number])) settle_number();
}

void DayInvoiceForm::settle_number() {
    // Equality with `drawn_` marks the number as drawn. If 12 was drawn and the user types 15, the
    // numbering is told that 15 was typed.
    if (numbering_.settle(session, record, record[numbering_.number] == drawn_)) drawn_ = record[numbering_.number];
}

void DayInvoiceForm::write(Transaction& change) {
    if (has_new_number(record, numbering_.number)) {
        // Must come before `store`, so that a replaced number is the one saved.
        numbering_.settle(session, record, record[numbering_.number] == drawn_);
    }
    store(change, record);
}

}  // namespace kriostor
