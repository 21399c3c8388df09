/*
 * Pins how texts are built for documents and storage: padded numbers, month names, amounts in
 * words, keys, paths, names and scrambled texts. The tests feed literals to free functions and
 * mostly compare whole strings, so a changed space, case or ending fails. The scrambler is also
 * run both ways, encoding and then decoding.
 */
#include "foundation/texts.h"

#include "foundation/names.h"
#include "foundation/scrambler.h"
#include "support/printers.h"

namespace kriostor {
namespace {

TEST(Texts, ZeroPaddingNeverCuts) {
    EXPECT_EQ(p00("  12", 4), "0012");
    EXPECT_EQ(p00(7), "7");
    // Zeros go in front of the sign too, since the number is padded as text.
    EXPECT_EQ(p00(-5, 3), "0-5");
    EXPECT_EQ(p00(2.6_d, 2), "03");
    EXPECT_EQ(p00(12345, 2), "12345");
}

TEST(Texts, SettingsNumbersTakeAComma) {
    EXPECT_EQ(dot_koma(" 386,73 "), 386.73_d);
    // Reading stops at the second comma. With the flag the fraction is dropped, not rounded: -20,9
    // gives -20, not -21.
    EXPECT_EQ(dot_koma("1,5,6"), 1.5_d);
    EXPECT_EQ(dot_koma("-20,9", true), -20);
    EXPECT_EQ(dot_koma("немає"), 0);
}

TEST(Texts, MonthNames) {
    QStringList forms;
    for (int form = 0; form <= 6; ++form) forms << misname(11, form);
    EXPECT_EQ(forms.join('|'), "|Листопад|листопад|листопада|ЛИСТОПАД|листопаді|Листопад");
    EXPECT_EQ(misname(0) + misname(13), "");
}

TEST(Texts, AmountInWords) {
    // Rounding to kopecks comes before the split, so 0.995 is one hryvnia 00. Endings follow the
    // last digits: 21 takes the singular, 11 thousand the plural. Minus a trillion gives no words,
    // while 999999999999.99 after the loop is still spelled.
    const std::tuple<Decimal, int, const char*> cases[] = {
        {1234567.89_d, 0, "Один мільйон двісті тридцять чотири тисячі п’ятсот шістдесят сім гривень 89 копійок"},
        {21.01_d, 0, "Двадцять одна гривня 01 копійка"},
        {2002.02_d, 0, "Дві тисячі дві гривні 02 копійки"},
        {11000, 0, "Одинадцять тисяч гривень 00 копійок"},
        {2000000001, 0, "Два мільярди одна гривня 00 копійок"},
        {0.05_d, 0, "Нуль гривень 05 копійок"},
        {0.995_d, 0, "Одна гривня 00 копійок"},
        {-312.14_d, 0, "-Триста дванадцять гривень 14 копійок"},
        {1500.50_d, 1, "Одна тисяча п’ятсот грн. 50 коп."},
        {0, 1, "Нуль грн. 00 коп."},
        {-1'000'000'000'000, 0, ""},
    };
    for (const auto& [amount, flag, words] : cases) EXPECT_EQ(mc(amount, flag), words);
    EXPECT_TRUE(mc(999999999999.99_d).startsWith("Дев’ятсот дев’яносто дев’ять мільярдів"));
}

TEST(Texts, KeysAccountsAndPaths) {
    // The key is date, time, the first number padded to four digits, then the second: 20261221
    // 140509 0012 7. Left out, the numbers are 999 and 0.
    EXPECT_EQ(fnp(QDate(2026, 12, 21), QTime(14, 5, 9), "  12", "7"), "2026122114050900127");
    EXPECT_EQ(fnp(QDate(), QTime(0, 0)), "0000000000000009990");
    EXPECT_EQ(dt_01(QDate(2026, 12, 31)), "від 01/01/2027 p.");
    EXPECT_EQ(ib_an("ua00 3000000000026001234567890"), "UA 00 300000 00000 26001234567890");
    EXPECT_EQ(ib_an("UA003000001111"), "UA 00 300000 1111");
    EXPECT_EQ(d_path("D:\\Program Files\\Data"), "D:\\Progra~1\\Data");
}

TEST(Names, ArePutInOrder) {
    // ФОП, ПП and СПД are capitalised only as whole words, so "ппа" becomes "Ппа".
    const std::pair<const char*, const char*> cases[] = {
        {" ааа   БББ  ввв ", "Ааа Ббб Ввв"},
        {"ааа-ббб в.г.", "Ааа-Ббб В.Г."},
        {"ааа - ббб", "Ааа-Ббб"},
        {"фоп ааа", "ФОП Ааа"},
        {"ааа пп ббб спд", "Ааа ПП Ббб СПД"},
        {"ааа/ббб", "Ааа/Ббб"},
        {"ааа-б", "Ааа-б"},
        {"тов ппа", "Тов Ппа"},
    };
    for (const auto& [typed, stored] : cases) EXPECT_EQ(pibn(typed), stored);
}

TEST(Names, InitialsAndParts) {
    // A double space marks where the surname ends: in "ааа ббб  ввв" the first two words stay
    // whole and only the third is cut to an initial.
    const std::pair<const char*, const char*> cases[] = {
        {"ааа ббб ввв", "Ааа Б.В."},         {"ааа ббб", "Ааа Б."},          {"ааа", "Ааа"}, {"", ""},
        {"фоп ааа ббб ввв", "ФОП Ааа Б.В."}, {"ааа ббб  ввв", "Ааа Ббб В."},
    };
    for (const auto& [full, brief] : cases) EXPECT_EQ(pin(full), brief);

    const auto parts = [](auto part_of, const char* name) {
        return QStringList{part_of(name, 1), part_of(name, 2), part_of(name, 3), part_of(name, 4)}.join('|');
    };
    EXPECT_EQ(parts(pib, "ааа ббб  ввв ггг"), "Ааа Ббб|Ввв|Ггг|");
    EXPECT_EQ(parts(pib, "ааа"), "Ааа|||");
    EXPECT_EQ(parts(pib3, "ааа ббб ввв ггг"), "Ааа|Ббб|Ввв|");
    EXPECT_EQ(parts(pibd, "ааа ББб ввв"), "ааа|ББб|ввв|");
}

TEST(Scrambler, ShiftsGrowAndEveryTextComesBack) {
    // The ends are trimmed, then the shift starts at 1 and grows by 2 a letter: a+1, a+3, a+5
    // gives b, d, f.
    EXPECT_EQ(pas({1, 2}, " aaa "), "bdf");
    const QString secret = "я Їжак ~ яяя 0123456789 довгий пароль я";
    for (int shift = 1; shift < 256; ++shift) {
        const QString stored = pas({shift, 3}, secret);
        EXPECT_FALSE(stored.contains(' '));
        EXPECT_EQ(pas({shift, 3}, stored, 0), secret);
    }
}

}  // namespace
}  // namespace kriostor
