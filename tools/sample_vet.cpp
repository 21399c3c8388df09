/*
 * Adds goods and their prices, then a year of purchases, write-offs and invoices, and at last the
 * opening stocks. The three kinds of document go through add_documents, which picks days and lines
 * and leaves the rest to a callback. The order matters: the documents take their costs from the
 * prices set first, and cover_sales reads the balance in MAT.kol once the documents are saved.
 * Suppliers and buyers come from PKT and ORD, which must have rows.
 */
#include "directories/customer.h"
#include "sample.h"
#include "schema/stock_tables.h"
#include "vet/vet_invoice.h"
#include "vet/vet_movements.h"

namespace kriostor {
namespace {

struct NewGood {
    const char* name;
    const char* unit;
};
constexpr NewGood new_goods[] = {
    {"Шприц для осіменіння ШО-3", "штук"}, {"Катетери одноразові", "штук"}, {"Цитрат натрію 2,9 %", "фл."},
    {"Гель для осіменіння", "л"},          {"Серветки стерильні", "уп."},   {"Термостат-відтаювач", "штук"},
    {"Посудина Дьюара СДС-20", "штук"},    {"Фартух прогумований", "штук"},
};

void price_goods(Sample& sample) {
    for (const NewGood& good : new_goods) {
        sample.append_coded(MAT, MAT.mat, {{MAT.matname, good.name}, {MAT.sht, good.unit}, {MAT.kod, 99}});
    }
    for (const Row& good : sample.change[MAT].rows()) {
        const Decimal price = sample.random.amount(2, 60);
        const auto add_price = [&](int policy, int month, int percent) {
            sample.change.append(CENA_VET, {{CENA_VET.mat, good[MAT.mat]},
                                            {CENA_VET.hold, policy},
                                            {CENA_VET.dat, QDate(sample.year, month, 1)},
                                            {CENA_VET.cena, percent_of(price, percent)}});
        };
        // A price of 50 gives policy 1 46 from January and 50 from July, and policy 2 44 from
        // January.
        add_price(1, 1, 92);
        add_price(1, 7, 100);
        add_price(2, 1, 88);
        sample.change.update(good, {{MAT.cen, price}});
    }
}

/// Adds `count` documents. `complete` gets each with its priced lines, before it is saved. With `to_last_week` the
/// last of them falls in the year's last week, so that even a few leave December's lists some rows.
void add_documents(Sample& sample, const VetDocument& kind, int count, int largest_quantity, bool to_last_week,
                   const std::function<void(Row& header, WorkTable& lines)>& complete) {
    const std::vector<Row> goods = sample.change[MAT].rows();
    constexpr int working_days = 255;
    const auto day_of = [&](int i) {
        if (!to_last_week) return sample.spread(i, count);
        // Lays the documents over 255 steps, with one on the first and one on the last: three of
        // them fall on 0, 127 and 254. A single one takes step 254, which also avoids a division
        // by zero.
        return sample.spread(count == 1 ? working_days - 1 : i * (working_days - 1) / (count - 1), working_days);
    };
    for (int i = 0; i < count; ++i) {
        // With a key of its own no document has to search the table for a free one.
        Row header = sample.change[kind.header].new_row({{kind.key, QString("%1").arg(i + 1, kind.key.width)},
                                                         {NAKLV.nom, QString::number(i + 1)},
                                                         {NAKLV.dat, day_of(i)}});
        WorkTable lines = vet_lines(sample.session.tables, kind, header);
        for (const Row& good : goods) {
            // A good is taken at a chance of 20 in 100; if none has been, the last one is forced,
            // so that a document has at least one line. It is known by its address, so the loop
            // must go by reference.
            if (!sample.random.chance(20) && !(lines.empty() && &good == &goods.back())) continue;
            const int kol = sample.random.between(1, largest_quantity);
            // At a price of 50 and a quantity of 4 the cost is 35 and the sum 140.
            const Decimal cost = percent_of(good[MAT.cen], 70);
            lines.append({{NAKLD.mat, good[MAT.mat]}, {NAKLD.kol, kol}, {NAKLD.cena, cost}, {NAKLD.vsum, cost * kol}});
        }
        complete(header, lines);
        save_vet_document(sample.change, kind, header, lines);
    }
}

/// Raises the openings until no good ends the year below zero.
void cover_sales(Sample& sample) {
    for (const Row& good : sample.change[MAT].rows()) {
        // A balance of -130 and a draw of 30 give an opening of 430 and a year's end of 300; a
        // balance of 50 with the same draw gives 300 and 350.
        const int opening = std::max(-good[MAT.kol], 0) + sample.random.between(20, 90) * 10;
        sample.change.update(good, {{MAT.ostkol, opening}, {MAT.kol, good[MAT.kol] + opening}});
    }
}

}  // namespace

void sample_vet(Sample& sample) {
    Tables& tables = sample.session.tables;
    const Settings& settings = sample.session.settings;
    price_goods(sample);
    // The buyers of semen buy the goods as well, on the same days.
    const std::vector<Row> orders = tables[ORD].rows();
    const QString supplier = tables[PKT].last()[PKT.pkt];

    add_documents(sample, vet_purchases, sample.scaled(60), 900, true, [&](Row& purchase, WorkTable& lines) {
        total_vet_purchase(settings, purchase.set(NAKLPV.pkt, supplier), lines);
    });
    add_documents(sample, vet_write_offs, sample.scaled(36), 12, true, [](Row&, WorkTable&) {});
    // Kept outside the callback, so that an invoice searches on from where the one before it
    // stopped. The search halts at the last order, which then serves the invoices dated after it.
    auto order = orders.begin();
    add_documents(sample, vet_invoices, sample.scaled(900), 60, false, [&](Row& invoice, WorkTable& lines) {
        while (order + 1 != orders.end() && (*order)[NAKLV.dat] < invoice[NAKLV.dat]) ++order;
        invoice.set(NAKLV.pkt, (*order)[NAKLV.pkt]).set(NAKLV.no_trans, sample.random.chance(15));
        if (order + 4 < orders.end()) order += 4;
        take_latest_contract(tables, invoice);
        invoice.set(NAKLV.d_ser, "АБ").set(NAKLV.d_nom, sample.random.between(1, 999));
        invoice.set(NAKLV.cherez_k, sample.random.short_name()).set(NAKLV.d_dat, invoice[NAKLV.dat].addDays(-1));
        // Until here the lines bear the cost from add_documents; they are priced before the totals
        // are drawn from them.
        price_vet_lines(tables, invoice, lines);
        total_vet_invoice(settings, invoice, lines);
    });
    cover_sales(sample);
}

}  // namespace kriostor
