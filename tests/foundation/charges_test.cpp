/*
 * Checks that an amount divided over weights comes back to the whole to the last kopeck, first for
 * plain amounts and then for the charges of a document divided over its lines.
 */
#include "foundation/charges.h"

#include <gmock/gmock.h>

namespace kriostor {
namespace {

using testing::ElementsAreArray;

TEST(Charges, SpreadPartsAreRoundedAndAddUpToTheWhole) {
    struct Case {
        Decimal whole;
        std::vector<Decimal> weights, parts;
    };
    const Case cases[] = {
        // 6.32 / 3 is 2.1067: the running shares round to 2.11, 4.21 and 6.32.
        {6.32_d, {10.03_d, 10.03_d, 10.03_d}, {2.11_d, 2.10_d, 2.11_d}},
        {4.01_d, {10.03_d, 10.03_d}, {2.01_d, 2.00_d}},
        {21, {100}, {21}},
        {-0.05_d, {1, 1, 1}, {-0.02_d, -0.01_d, -0.02_d}},
        {0.07_d, {0, 0}, {0.07_d, 0}},
        {0.01_d, {3, 0, 1}, {0.01_d, 0, 0}},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.whole.to_text().toStdString());
        EXPECT_THAT(spread(one.whole, one.weights), ElementsAreArray(one.parts));
    }
    EXPECT_TRUE(spread(5, std::vector<Decimal>()).empty());
}

TEST(Charges, ADocumentsChargesSpreadOverItsLinesAddUpToItsOwn) {
    // The amounts add up to the 981.35 of the document, so the added lines can be compared with it
    // field by field.
    const std::vector<Decimal> amounts = {963.69_d, 0.50_d, 17.15_d, 0.01_d};
    const Charges document = charges_on(981.35_d, 49.07_d, 2, 20);
    Charges added;
    for (const Charges& line : spread(document, amounts)) {
        for (const Decimal part : {line.trans, line.znyzh, line.pdv}) EXPECT_EQ(part, part.rounded(2));
        added = {added.razom + line.razom, added.trans + line.trans, added.znyzh + line.znyzh, added.pdv + line.pdv};
    }
    EXPECT_EQ(added.razom, document.razom);
    EXPECT_EQ(added.trans, document.trans);
    EXPECT_EQ(added.znyzh, document.znyzh);
    EXPECT_EQ(added.pdv, document.pdv);
}

}  // namespace
}  // namespace kriostor
