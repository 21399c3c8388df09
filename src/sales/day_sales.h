#pragma once

// What one customer got on one day: the ground of the semen, the consolidated and the tax invoice.

#include "foundation/session.h"
#include "schema/directories_tables.h"
#include "schema/sales_tables.h"
#include "schema/stock_tables.h"
#include "schema/vet_tables.h"

namespace kriostor {

/// The VAT of whatever is consolidated, per cent. It does not follow the setting.
inline constexpr int consolidated_vat = 20;

/// Whose documents of the day go together.
enum class Customers {
    invoice,  ///< the point alone when its farm is invoiced per point, else the farm
    farm,     ///< every point of the farm
};

struct CustomerDay {
    QString pkt;
    QDate dat;
};
inline CustomerDay day_of(const Row& document) {
    return {document[ORD.pkt], document[ORD.dat]};
}

/// The rows of `table` that bear the date and a point of the scope, in stored order.
std::vector<Row> documents_of(Tables& tables, const TableRef& table, const CustomerDay& day, Customers scope);

/// A printed line of the consolidated and the tax invoice.
struct SoldLineFields : VetLineFields {
    TextField naklv{"naklv", 5};    ///< key of the vet-goods invoice
    TextField nom{"nom", 13};       ///< number of the bull, or of the vet-goods invoice
    TextField name{"name", 80};     ///< what was sold
    TextField sht{"sht", 10};       ///< unit
    TextField nord{"nord", 6};      ///< order number
    WholeField kod{"kod", 1};       ///< 1 semen, 2 vet goods; 0 on a blank line
    TextField fas_sn{"fas_sn", 5};  ///< packaging, by its letters
    TextField fasname = FAS.fasname;
    TextField txt{"txt", 30};   ///< the document that the line comes from
    DateField dat{"dat"};       ///< its date
    TextField pkt{"pkt", 4};    ///< its point
    TextField snom{"snom", 8};  ///< number of the semen invoice
    TextField num{"num", 20};   ///< commodity code (УКТ ЗЕД)
};
inline constexpr Declared<SoldLineFields> aNAKL{"aNAKL", Home::nowhere};

/// "Сперма: Грім №4711". `bull` is any row with `klich` and `nom`.
QString semen_name(const QString& prefix, const Row& bull);
/// Appends the order's line and returns it; null when its packaging is not in the directory.
Row* add_order_line(Tables& tables, WorkTable& lines, const Row& order);
/// Appends the lines of these vet-goods invoices, by invoice key. `txt` is `source` and the invoice's number.
void add_vet_lines(Tables& tables, WorkTable& lines, std::vector<Row> invoices, const QString& source);

/// The lines filled up to `courow` and repeated for the copies `s1` to `s2` of an options row.
WorkTable numbered_copies(const QString& name, WorkTable lines, const Row& options);

/// How one kind of invoice is numbered. A drawn number is not reserved, so a save checks it again.
struct Numbering {
    TextField number;
    int (*next)(Session& session, const Row& invoice);
    /// Whether the number cannot stay. `drawn` is false for one that was typed.
    bool (*clashes)(Session& session, const Row& invoice, bool drawn);

    /// Gives the next number in place of a blank or a clashing one. True when it has.
    bool settle(Session& session, Row& invoice, bool drawn) const;
};

}  // namespace kriostor
