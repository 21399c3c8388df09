#pragma once

// The invoice for payment asks a farm to pay in advance. It moves no stock and is no debt of the farm.

#include "foundation/document_lines.h"
#include "platform/report/report.h"
#include "sales/day_sales.h"

namespace kriostor {

inline constexpr LinedDocument payment_invoices{RFAKT, RVKLAD, RFAKT.rfakt};
/// The line's number in the edit copy.
inline constexpr WholeField line_number{"kod", 3};

/// `cRVKLAD`: semen first, each kind by its text.
WorkTable payment_lines(Session& session, const Row& invoice);
/// Appends a line that bears the semen's transport rate: a bull's doses, semen products or a debt.
Row& add_semen_line(WorkTable& lines, const QString& namep);
/// `good` has `mat`, `matname`, `sht`, `kol`, `cena` and `vsum`.
void add_goods_line(WorkTable& lines, const Row& good);

/// Gives the next number of the year in place of none, or of one that another invoice of the year has.
void check_payment_number(Tables& tables, Row& invoice);
/// `rozr`.
void total_payment_invoice(const Settings& settings, Row& invoice, const WorkTable& lines);
/// An invoice moved to another farm would stay paid by the receipts of the farm it came from.
void require_own_receipts(Tables& tables, const Row& invoice);
/// The first save gives it its keys.
void save_payment_invoice(Transaction& change, const Session& session, Row& invoice, const WorkTable& lines);
/// With its lines, and with the allocations of receipts to it, which would go on naming it as paid.
void delete_payment_invoice(Transaction& change, const Row& invoice);

/// `rz`. `rfx` is the options row.
Report payment_invoice_report(Session& session, const Row& invoice, const Row& rfx);

}  // namespace kriostor
