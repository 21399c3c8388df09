#pragma once

// The dispatch order: doses of one bull, in one packaging, sent to one delivery point.

#include "foundation/session.h"
#include "platform/report/report.h"
#include "schema/stock_tables.h"

namespace kriostor {

/// The wording of `vidord`; "" for anything but 1 to 3.
QString order_kind(int vidord);

/// Gives an order without a number the next one of its year, if the option "Авто. номер" is on.
void number_order(Tables& tables, Row& order);
/// Drops a number that another order of the year has, and numbers the order anew.
void check_order_number(Tables& tables, Row& order);

/// The amount, VAT and total from the doses and the price. A discount that an invoice has applied drops out of them.
void total_order(const Settings& settings, Row& order);
/// The same with the price of the order's point, bull and date.
void price_order(Session& session, Row& order);

/// The doses leave the stock with it. Another PC may have drawn its number meanwhile, so it is checked again.
void save_order(Transaction& change, Row& order);
/// Its doses return to the stock and a copy stays in POVERN.
void delete_order(Transaction& change, const Row& order);

/// The orders that are printed together with this one: those of its number, date and bull.
std::vector<Row> orders_printed_with(Tables& tables, const Row& order);
/// The layout ORD, or ORD_ZN when `discounted`, over the table ORDPR with one set of rows per copy. An order whose
/// bull, packaging, breed, class, evaluation or place is missing from the directories is left out.
Report order_report(Tables& tables, const std::vector<Row>& orders, bool discounted, int copies);

}  // namespace kriostor
