/*
 * Pins down decimal arithmetic that keeps twelve places, rounds halves away from zero and throws
 * when a result does not fit. It also fixes how texts are read, strictly by parse() and leniently
 * by leading(), and how numbers are written. The last test covers finding a unit price that gives
 * back its amount.
 */
#include "platform/text/decimal.h"

#include "platform/text/error.h"
#include "support/printers.h"

namespace kriostor {
namespace {

TEST(Decimal, RoundsHalvesAwayFromZero) {
    EXPECT_EQ((2.675_d).rounded(2), 2.68_d);
    EXPECT_EQ((-2.675_d).rounded(2), -2.68_d);
    EXPECT_EQ((2.674999_d).rounded(2), 2.67_d);
    EXPECT_EQ((98'765'432'109.5_d).rounded(), 98'765'432'110);
    EXPECT_EQ((-7.9_d).truncated(), -7);
    EXPECT_EQ((-98'765'432'109.9_d).whole(), -98'765'432'109);
    EXPECT_EQ((45.505_d).digits(2), 4551);
    EXPECT_EQ(percent_of(10.25_d, 10), 1.03_d);
}

TEST(Decimal, MultipliesAndDividesLargeAmountsExactly) {
    EXPECT_EQ(0.1_d + 0.2_d, 0.3_d);
    EXPECT_EQ(999'999'999'999.99_d * 1'000'000.5_d, 1'000'000'499'999'989'999.995_d);
    EXPECT_EQ(1'000'000'499'999'989'999.995_d / 999'999'999'999.99_d, 1'000'000.5_d);
    // The exact product is 0.0000000000005; twelve places are kept, so it rounds up to
    // 0.000000000001.
    EXPECT_EQ(-0.000001_d * 0.0000005_d, -0.000000000001_d);
    EXPECT_EQ(-1.5_d * -2.5_d, 3.75_d);
    EXPECT_EQ(Decimal(-2) / 3, -0.666666666667_d);
    EXPECT_EQ(Decimal(1) / -8, -0.125_d);
}

TEST(Decimal, ThrowsRatherThanGivingAWrongNumber) {
    const Decimal huge = 900'000'000'000'000'000;
    EXPECT_THROW(huge * huge, Error);
    EXPECT_THROW(huge / 0.000000000001_d, Error);
    // 9 * 10^19 is more than a signed 64-bit integer can hold.
    EXPECT_THROW((huge * 100).whole(), Error);
    EXPECT_THROW(huge / 0, Error);
    EXPECT_THROW(Decimal::leading(std::string(60, '9')), Error);
}

TEST(Decimal, ReadsTexts) {
    EXPECT_EQ(Decimal::parse(u" -1 234,50 "), -1234.5_d);
    EXPECT_EQ(Decimal::parse(u".5"), Decimal::scaled(50, 2));
    for (const QString& bad : QStringList{"", "-", ".", "1.2.3", "12а", "1-2", "1e5", QString(60, '9')}) {
        EXPECT_FALSE(Decimal::parse(bad)) << bad.toStdString();
    }
    EXPECT_EQ(Decimal::leading(u"  12а"), 12);
    // A comma ends the number for leading(), while parse() takes it as the decimal point.
    EXPECT_EQ(Decimal::leading(u"-3,7"), -3);
    EXPECT_EQ(Decimal::leading(u"****"), 0);
    EXPECT_EQ(Decimal::leading(u"0.9999999999995"), 1);
}

TEST(Decimal, WritesTexts) {
    EXPECT_EQ((45.50_d).to_text(), "45.5");
    EXPECT_EQ(Decimal().to_text(), "0");
    EXPECT_EQ((-0.05_d).to_text(3), "-0.050");
    // A value that rounds to zero loses its minus sign.
    EXPECT_EQ((-0.004_d).to_text(2), "0.00");
    EXPECT_EQ((-123'456.789_d).to_grouped_text(2), "-123 456.79");
    EXPECT_EQ((999'999.5_d).to_grouped_text(0), "1 000 000");
    EXPECT_EQ((12'345'678'901'234'567'890.25_d).to_text(), "12345678901234567890.25");
}

TEST(Decimal, APrintedPriceTimesItsQuantityGivesTheAmount) {
    struct Case {
        Decimal amount, quantity, price;
    };
    // Three decimals do where they give back the amount, and more are used where they do not: 0.01
    // over 7000 needs six, as 0.000001 * 7000 = 0.007 rounds to 0.01.
    const Case cases[] = {
        {963.69_d, 52, 18.5325_d},  // 18.533 would give 963.72
        {37.50_d, 3, 12.5_d},       // printed 12.500
        {100, 3, 33.333_d},         // 99.999 rounds to 100.00
        {0.01_d, 7000, 0.000001_d}, {5, 0, 0},
    };
    for (const auto& [amount, quantity, price] : cases) {
        SCOPED_TRACE(amount.to_text().toStdString());
        EXPECT_EQ(price_that_holds(amount, quantity), price);
        // Without a quantity the price is 0, from which the amount of 5 cannot be got back.
        if (quantity != 0) {
            EXPECT_EQ((price * quantity).rounded(2), amount);
        }
    }
}

}  // namespace
}  // namespace kriostor
