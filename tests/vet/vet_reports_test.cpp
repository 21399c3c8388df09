/*
 * Checks the stock sheet, the recount and the sales reports against documents written straight
 * into the tables. The sheet selects documents by date, while the recount takes lines regardless
 * of it. Sales reports share out the stored transport and VAT of an invoice over its goods, so
 * that the rows add up to what was invoiced, to the kopeck. Several tests use amounts where
 * rounding good by good would give another total.
 */
#include "platform/text/strings.h"
#include "vet/vet_sales.h"
#include "vet_fixture.h"

namespace kriostor {
namespace {

using testing::ElementsAre;

// Fields are trimmed and joined by one blank, so an empty field shows up as two blanks in a row.
QStringList listed(const WorkTable& rows, const std::vector<FieldName>& columns) {
    QStringList lines;
    for (const Row& row : rows) {
        QStringList cells;
        for (const FieldName& name : columns) cells << row[name].to_text().trimmed();
        lines << cells.join(' ');
    }
    return lines;
}

class VetReports : public VetTest {
protected:
    /// `lines` are goods with their quantities, each for `vsum`.
    void document(const VetDocument& kind, FieldValues header, const std::map<QString, int>& lines, Decimal vsum = 0) {
        // The next key is the number of stored headers plus one, which stays unique as long as no
        // header is removed.
        const QString key = right_aligned(tables[kind.header].size() + 1, kind.key.width);
        header.emplace_back(kind.key, key);
        add(kind.header, header);
        for (const auto& [mat, kol] : lines)
            add(kind.lines, {{kind.key, key}, {"mat", mat}, {"kol", kol}, {"vsum", vsum}});
    }
};

TEST_F(VetReports, TheSheetGoesByDatesAndTheRecountTakesEveryLine) {
    document(vet_purchases, {{"dat", QDate(2024, 1, 10)}}, {{gloves, 10}});
    document(vet_invoices, {{"dat", QDate(2024, 2, 29)}}, {{gloves, 4}, {" 500", 3}});
    // The last day of the month belongs to the sheet. March opens with 100 + 10 - 4 = 106 gloves,
    // and this write-off takes them all.
    document(vet_write_offs, {{"dat", QDate(2024, 3, 31)}}, {{gloves, 106}});
    document(vet_invoices, {{"dat", QDate(2025, 1, 1)}}, {{gloves, 2}});
    // No header has the key 99, so this line has no date and cannot enter the sheet, but the
    // recount includes it.
    add(NAKLPD, {{"naklpv", "   99"}, {"mat", gloves}, {"kol", 7}});

    EXPECT_THAT(
        listed(vet_ob(tables, DateRange::month(2024, 3)), {"mat", "sht", "ostkol", "kolp", "kolu", "kolv", "kol"}),
        ElementsAre("500  -3 0 0 0 -3", "1 штук 106 0 106 0 0"));
    vet_new(tables);
    // 100 + 10 + 7 - 4 - 2 - 106 = 5, with the sale of 2025 and the line without a header.
    EXPECT_EQ(stock(gloves), 5);
    EXPECT_EQ(stock(" 500"), -3);

    // Takes the closing quantities of the sheet as the new openings: for 2024 that is 100 + 10 - 4
    // - 106 = 0.
    vet_kol(tables, vet_ob(tables, DateRange::year(2024)));
    EXPECT_EQ(entry_of(tables, MAT, gloves)[MAT.ostkol], 0);
}

TEST_F(VetReports, SalesSpreadEachInvoiceOverItsOwnRows) {
    session.settings.ppr_trans = 5;
    document(
        vet_invoices,
        {{"dat", QDate(2024, 3, 5)}, {"pkt", known::zoria_1}, {"no_trans", true}, {"pdv", 4.01_d}, {"sum", 24.07_d}},
        {{gloves, 1}, {pipettes, 2}}, 10.03_d);
    document(vet_invoices,
             {{"dat", QDate(2024, 4, 1)}, {"pkt", known::petrenko_1}, {"trans", 5}, {"pdv", 21}, {"sum", 126}},
             {{gloves, 40}}, 100);
    const auto rows = [&](const VetSalesVariant& variant, DateRange period, Sector::Kind sector) {
        return listed(vet_sales_report(session, variant, period, {sector}).rows,
                      {"matname", "kol", "vsum", "trans", "pdv", "sum"});
    };
    const DateRange year = DateRange::year(2024);
    for (const VetSalesVariant& variant : vet_sales_variants) {
        SCOPED_TRACE(variant.name);
        EXPECT_THAT(rows(variant, DateRange::month(2024, 3), Sector::both),
                    ElementsAre("Піпетки 2 10.03 0 2.01 12.04", "Рукавиці 1 10.03 0 2 12.03"));
        EXPECT_THAT(rows(variant, year, Sector::private_sector), ElementsAre("Рукавиці 40 100 5 21 126"));
        // The totals are those of the two invoices: 20.06 + 100, 0 + 5, 4.01 + 21 and 24.07 + 126.
        EXPECT_TRUE(desktop.lay_out(vet_sales_report(session, variant, year, {}))
                        .plain_text()
                        .contains("120.06 | 5.00 | 25.01 | 150.07"));
        // A period without sales must still give a report that can be laid out.
        EXPECT_NO_THROW(desktop.lay_out(vet_sales_report(session, variant, DateRange::year(2020), {})));
    }
    // This variant joins the gloves of both invoices in one row: 1 + 40 pieces, 10.03 + 100, and
    // VAT of 2 + 21.
    EXPECT_THAT(rows(z_vet, year, Sector::both),
                ElementsAre("Піпетки 2 10.03 0 2.01 12.04", "Рукавиці 41 110.03 5 23 138.03"));
}

TEST_F(VetReports, APointTotalsTheInvoicesItGotWhereRowsReckonedAloneWouldNot) {
    session.settings.ppr_trans = 5;
    // 5 % of 30.09 is 1.50 and 20 % of 31.59 is 6.32, so 37.91; each good alone would take 0.50 and 2.11, so 37.92.
    document(vet_invoices,
             {{"dat", QDate(2024, 3, 5)}, {"pkt", known::zoria_1}, {"trans", 1.5_d}, {"pdv", 6.32_d}, {"sum", 37.91_d}},
             {{gloves, 1}, {pipettes, 1}, {nitrogen, 1}}, 10.03_d);
    document(vet_invoices,
             {{"dat", QDate(2024, 3, 6)}, {"pkt", known::zoria_2}, {"trans", 5}, {"pdv", 21}, {"sum", 126}},
             {{gloves, 40}}, 100);
    for (const VetSalesVariant& variant : {z_vetx, z_vetg, z_vetr}) {
        SCOPED_TRACE(variant.name);
        const Report report = vet_sales_report(session, variant, DateRange::month(2024, 3), {});
        const QString printed = desktop.lay_out(report).plain_text();
        // The sums of the two points: 30.09 + 100, 1.50 + 5, 6.32 + 21 and 37.91 + 126.
        EXPECT_TRUE(printed.contains("130.09 | 6.50 | 27.32 | 163.91")) << printed.toStdString();
        // For z_vetr just the grand total is checked, not the totals by point.
        if (variant.name == z_vetr.name) continue;
        EXPECT_TRUE(printed.contains("Разом по пункту | 30.09 | 1.50 | 6.32 | 37.91")) << printed.toStdString();
        EXPECT_TRUE(printed.contains("Разом по пункту | 100.00 | 5.00 | 21.00 | 126.00")) << printed.toStdString();
    }
}

TEST_F(VetReports, ARowRoundsItsSurchargeBeforeItsVatAsTheInvoiceDoes) {
    session.settings.ppr_trans = 5;
    // 5 % of 0.50 is 0.025, kept as 0.03; 20 % of 0.53 is 0.106. Unrounded, the row would sum to 0.63.
    document(vet_invoices,
             {{"dat", QDate(2024, 3, 5)}, {"pkt", known::zoria_1}, {"trans", 0.03_d}, {"pdv", 0.11_d}, {"sum", 0.64_d}},
             {{gloves, 1}}, 0.5_d);
    document(vet_invoices,
             {{"dat", QDate(2024, 3, 6)}, {"pkt", known::zoria_1}, {"trans", 5}, {"pdv", 21}, {"sum", 126}},
             {{pipettes, 1}}, 100);
    // The row of the gloves adds up from its rounded parts: 0.50 + 0.03 + 0.11 = 0.64, equal to
    // the stored sum of its invoice.
    EXPECT_THAT(listed(vet_sales_report(session, z_vet, DateRange::month(2024, 3), {}).rows,
                       {"matname", "vsum", "trans", "pdv", "sum"}),
                ElementsAre("Піпетки 100 5 21 126", "Рукавиці 0.5 0.03 0.11 0.64"));
}

}  // namespace
}  // namespace kriostor
