/*
 * Fixes the rules for converting, sorting and reading text: code pages, the Ukrainian alphabet,
 * typed dates, codes, and the comparison and conversion of Value. Trailing blanks do not count
 * when texts are compared. Input that cannot be used gives a substitute character, an empty
 * result, a limit value or an Error, depending on the function.
 */
#include "platform/text/code_page.h"
#include "platform/text/collation.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "platform/text/strings.h"
#include "platform/text/value.h"
#include "support/printers.h"

namespace kriostor {
namespace {

TEST(CodePage, EveryByteSurvivesARoundTrip) {
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte) {
        bytes += static_cast<char>(byte);
    }
    for (const CodePage page : {CodePage::cp1251, CodePage::cp866}) {
        EXPECT_EQ(encode(decode(bytes, page), page).toStdString(), bytes);
    }
}

TEST(CodePage, WritesUkrainianOrItsLookAlikes) {
    EXPECT_EQ(encode(u"АяҐЄІї№€漢").toHex(), "c0ffa5aab2bfb9883f");
    // Letters that 866 lacks turn into look-alikes, such as І into a Latin I (49) and « into a
    // straight quote (22); € has none and becomes a question mark (3f).
    EXPECT_EQ(encode(u"АяҐЄІї№«€", CodePage::cp866).toHex(), "80ef83f249f5fc223f");
}

TEST(Collation, FollowsTheUkrainianAlphabet) {
    const QStringList sorted{"",      " 9",  "№1",  "10",  "9",    "apple", "Zebra", "Гай", "Гай 2", "Гайок",
                             "ґанок", "Ера", "Єва", "Жук", "Ирій", "іній",  "Їжак",  "Йод", "Яр"};
    // Comparing neighbours is enough for an order that is transitive. Digits are compared one by
    // one, so "10" comes before "9".
    for (qsizetype i = 1; i < sorted.size(); ++i) {
        EXPECT_TRUE(collate(sorted[i - 1], sorted[i]) < 0) << sorted[i].toStdString();
    }
    EXPECT_TRUE(collate(u"Зоря  ", u"ЗОРЯ") == 0);
}

TEST(Dates, ReadsWhatAClerkTypes) {
    for (const char* text : {"05/03/2026", "5.3.26", "050326", "05032026"}) {
        EXPECT_EQ(parse_date(QString(text)), QDate(2026, 3, 5)) << text;
    }
    for (const char* text : {"29/02/2026", "05/03", "05/03/202", "1/2/3/4"}) {
        EXPECT_FALSE(parse_date(QString(text))) << text;
    }
    // An input mask left blank is a valid answer, the null date, unlike the texts above, which
    // give no result at all.
    EXPECT_EQ(parse_date(u"  /  /    "), QDate());
    EXPECT_EQ(moment_text(QDateTime(QDate(2026, 3, 5), QTime(14, 5, 9))), "05/03/2026 14:05:09");
    EXPECT_EQ(date_text({}), "");
    EXPECT_EQ(date_text(QDate(987, 12, 31)), "31/12/0987");
}

TEST(Strings, AlignsAndReadsCodes) {
    EXPECT_EQ(right_aligned(" 12 ", 4), "  12");
    EXPECT_EQ(right_aligned(12345, 4), "12345");
    EXPECT_EQ(number_in(u" 012/а"), 12);
    EXPECT_EQ(number_in(u"б/н"), 0);
    EXPECT_EQ(number_in(QString(29, '9')), std::numeric_limits<int>::max());
}

TEST(Value, OrderAgreesWithEquality) {
    EXPECT_EQ(Value("Зоря  "), Value("Зоря"));
    EXPECT_TRUE((Value("Зоря  ") <=> Value("Зоря")) == 0);
    EXPECT_NE(Value("ЗОРЯ"), Value("Зоря"));
    // Case only breaks ties: these two differ for ==, so they must not be equivalent in the order
    // either, whereas З against І decides the next line whatever the case.
    EXPECT_LT(Value("ЗОРЯ"), Value("Зоря"));
    EXPECT_LT(Value("зоря"), Value("Іскра"));
    EXPECT_LT(Value(QDate()), Value(QDate(1900, 1, 1)));
}

TEST(Value, ReadsOnlyAsARelatedKind) {
    EXPECT_EQ(Value().number(), 0);
    EXPECT_EQ(Value(true).whole(), 1);
    EXPECT_FALSE(Value(QDate()).moment().isValid());
    EXPECT_THROW(Value("12").number(), Error);
    EXPECT_THROW(Value(12).text(), Error);
    // Five billion is beyond a 32-bit int, so whole() throws instead of cutting it down.
    EXPECT_THROW(Value(5'000'000'000).whole(), Error);
}

}  // namespace
}  // namespace kriostor
