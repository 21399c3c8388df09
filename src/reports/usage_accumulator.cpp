/*
 * Adds up stock, collections, orders, purchases and culls into one Movements row per bull, or per
 * bull and packaging, and writes the rows out as VIKOR. Each add_ method reads one table and sends
 * its documents through place(), which picks the row, moves the opening stock by earlier documents
 * and hands the row back for those within the period. The ledger `rows_` is what the passes share.
 * Their order matters, because culls, and purchases if the cut says so, only join rows that
 * earlier passes have made.
 */
#include "platform/store/field_reader.h"
#include "reports/usage.h"
#include "stock/dose_stock.h"

namespace kriostor {
namespace {

struct Movements {
    qint64 ostdoz = 0;
    qint64 ksad = 0;
    // Volumes are summed as Decimal, so that any fractions add up before the total goes into a
    // whole-number column.
    Decimal obek;
    qint64 pdoz = 0;
    Decimal brakml;
    qint64 bdoz = 0;
    qint64 bdoz1 = 0;
    qint64 kcdoz = 0;
    qint64 kcdoz1 = 0;
    // The slots become `doz`, `dozpr` and `dozpd`. By zone, slot 0 is inside, slot 1 outside, and
    // slot 2 stays zero.
    std::array<qint64, 3> sent{};  ///< by the kind of order
    qint64 post = 0;
    qint64 contr = 0;

    // Closing stock in doses; volumes play no part. From 100 at the start, 40 prepared, 10 bought,
    // 30 dispatched, 5 sold, 4 and 1 for control and 2 and 3 culled, 105 are left. Nothing stops
    // the result at zero.
    qint64 ostdoz1() const {
        return ostdoz + pdoz + post - sent[0] - sent[1] - sent[2] - kcdoz - kcdoz1 - bdoz - bdoz1;
    }
};

/// What every kind of document is placed by, found once for its table.
struct DocumentFields {
    // The field definitions of BANK and ORD serve all document tables, so each of these tables
    // must have fields of the same names.
    explicit DocumentFields(const Table& documents)
        : bull(documents, BANK.bull), fas(documents, BANK.fas), dat(documents, ORD.dat), doz(documents, ORD.doz) {}

    FieldReader<Code> bull;
    FieldReader<Code> fas;
    FieldReader<QDate> dat;
    FieldReader<int> doz;
};

class Accumulator {
public:
    Accumulator(Tables& tables, DateRange period, const UsageCut& cut) : tables_(tables), period_(period), cut_(cut) {}

    void add_stock();
    void add_collections();
    void add_orders();
    void add_purchases();
    void add_culls();
    WorkTable table() const;

private:
    bool is_wanted(const Row& row) const { return cut_.pcfas.isEmpty() || row.code(BANK.fas) == only_fas_; }
    StockKey key_of(const Row& row) const {
        return {row.code(BANK.bull), cut_.per_packaging ? row.code(BANK.fas) : Code()};
    }
    /// Moves the opening stock by a document that lies before the period. Gives the row that the document belongs in
    /// when it lies within the period, else null.
    Movements* place(const DocumentFields& fields, const Row& document, Flow flow, bool adds_row = true);

    Tables& tables_;
    const DateRange period_;
    // Held by reference, so the cut must outlive the accumulator.
    const UsageCut& cut_;
    // Initialised from `cut_`, so it must stay declared after it.
    const Code only_fas_{cut_.pcfas};
    StockLedger<Movements> rows_;
};

Movements* Accumulator::place(const DocumentFields& fields, const Row& document, Flow flow, bool adds_row) {
    const bool any_packaging = cut_.pcfas.isEmpty();
    // The packaging is read only if it is needed to filter or to tell rows apart. With `pcfas`
    // alone it filters, and the key still leaves it blank.
    const Code fas = any_packaging && !cut_.per_packaging ? Code() : fields.fas(document);
    if (!any_packaging && fas != only_fas_) return nullptr;
    const StockKey key{fields.bull(document), cut_.per_packaging ? fas : Code()};
    if (!adds_row && !rows_.contains(key)) return nullptr;
    // The row is made before the date is looked at, so even a document after the period creates
    // one. If it stays at zero, usage_table() drops it later.
    Movements& row = rows_[key];
    const QDate day = fields.dat(document);
    // BANK holds the stock from before all documents, so earlier ones roll it forward: 100 there,
    // 30 taken in and 20 sent out before the period give an opening stock of 110.
    if (day < period_.from) row.ostdoz += static_cast<int>(flow) * fields.doz(document);
    return period_.contains(day) ? &row : nullptr;
}

/// Two cards with one name and number are one bull here: the first takes the opening stock of both.
void Accumulator::add_stock() {
    const Table bulls = tables_[BULL];
    std::map<std::tuple<QString, QString, Code>, StockKey> by_name;
    for (const Row& stock : tables_[BANK]) {
        const Row bull = bulls.find(BULL.bull, stock[BANK.bull]);
        if (!bull || !is_wanted(stock)) continue;
        const StockKey own = key_of(stock);
        // try_emplace() leaves an existing entry alone and returns it, so the card met first keeps
        // the name. Stocks of 30 and 20 on two such cards give 50 on the first. The packaging is
        // part of the name, so different ones stay apart when the cut asks for that.
        const StockKey first = by_name.try_emplace({bull[BULL.klich], bull[BULL.nom], own.fas}, own).first->second;
        rows_[first].ostdoz += stock[BANK.ostdoz];
    }
}

void Accumulator::add_collections() {
    const Table collections = tables_[SPER];
    const DocumentFields fields(collections);
    for (const Row& collection : collections) {
        Movements* row = place(fields, collection, Flow::in);
        if (!row) continue;
        row->ksad += collection[SPER.ksad];
        row->obek += collection[SPER.obek];
        // An earlier collection moves the opening stock by its `doz`, while one in the period
        // counts by these parts. One period's closing stock meets the next one's opening stock as
        // long as `doz` equals `pdoz` less `bdoz` and `kcdoz`.
        row->pdoz += collection[SPER.pdoz];
        row->brakml += collection[SPER.brakml];
        row->bdoz += collection[SPER.bdoz];
        row->kcdoz += collection[SPER.kcdoz];
        row->contr += collection[SPER.contr];
    }
}

void Accumulator::add_orders() {
    if (cut_.by_zone) {
        // The zone is the oblast's: a country missing above it takes no order out.
        const DocumentFields fields(tables_[ORD]);
        return Scope{.reach = Reach::region}.for_each(tables_, ORD, [&](const Row& order, const Place& customer) {
            if (Movements* row = place(fields, order, Flow::out)) {
                row->sent[customer.region[OBL.zo] ? 0 : 1] += fields.doz(order);
            }
        });
    }
    const Table orders = tables_[ORD];
    const DocumentFields fields(orders);
    const FieldReader<int> vidord(orders, ORD.vidord);
    for (const Row& order : orders) {
        Movements* row = place(fields, order, Flow::out);
        if (!row) continue;
        // Kinds 1 to 3 go to slots 0 to 2. The check keeps any other kind from indexing outside
        // the array.
        if (const int kind = vidord(order); kind >= 1 && kind <= 3) row->sent[kind - 1] += fields.doz(order);
    }
}

void Accumulator::add_purchases() {
    const Table purchases = tables_[POST];
    const DocumentFields fields(purchases);
    for (const Row& purchase : purchases) {
        if (Movements* row = place(fields, purchase, Flow::in, cut_.purchases_add_rows)) {
            row->post += fields.doz(purchase);
        }
    }
}

void Accumulator::add_culls() {
    const Code for_control("  15");
    const Table culls = tables_[BRAK];
    const DocumentFields fields(culls);
    for (const Row& cull : culls) {
        // Passing false keeps a cull from making a row, which is why this pass runs last.
        if (Movements* row = place(fields, cull, Flow::out, false)) {
            (cull.code(BRAK.vibrz) == for_control ? row->kcdoz1 : row->bdoz1) += fields.doz(cull);
        }
    }
}

WorkTable Accumulator::table() const {
    std::vector<Column> columns{BULL.bull, BULL.klich, BULL.nom, FAS.fas, FAS.fasname};
    std::ranges::copy(VIK.definition.columns(), std::back_inserter(columns));
    WorkTable result("VIKOR", columns);

    const Table bulls = tables_[BULL];
    const Table packagings = tables_[FAS];
    for (const auto& [key, moved] : rows_.in_key_order()) {
        const Row bull = bulls.find(BULL.bull, key.bull.text());
        const Row packaging = cut_.per_packaging ? packagings.find(FAS.fas, key.fas.text()) : Row();
        // A row whose bull or, per packaging, whose packaging is no longer on file is left out,
        // since it would have no name to print.
        if (!bull || (cut_.per_packaging && !packaging)) continue;
        result
            .append({{VIK.ostdoz, moved.ostdoz},
                     {VIK.ksad, moved.ksad},
                     {VIK.obek, moved.obek},
                     {VIK.pdoz, moved.pdoz},
                     {VIK.brakml, moved.brakml},
                     {VIK.bdoz, moved.bdoz},
                     {VIK.bdoz1, moved.bdoz1},
                     {VIK.kcdoz, moved.kcdoz},
                     {VIK.kcdoz1, moved.kcdoz1},
                     {VIK.doz, moved.sent[0]},
                     {VIK.dozpr, moved.sent[1]},
                     {VIK.dozpd, moved.sent[2]},
                     {VIK.post, moved.post},
                     {VIK.ostdoz1, moved.ostdoz1()},
                     {VIK.contr, moved.contr}})
            .copy_from(bull)
            .copy_from(packaging);
    }
    return result;
}

}  // namespace

WorkTable usage_accumulator(Tables& tables, DateRange period, const UsageCut& cut) {
    // Held until the function returns, so it spans all the passes and the lookups in table().
    const Hold still = tables.hold_still();
    Accumulator accumulator(tables, period, cut);
    accumulator.add_stock();
    accumulator.add_collections();
    accumulator.add_orders();
    accumulator.add_purchases();
    accumulator.add_culls();
    return accumulator.table();
}

}  // namespace kriostor
