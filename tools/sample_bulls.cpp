/*
 * Fills the lookup tables for breeds, lines, colours and the like, then makes 400 bulls with their
 * prices, and lastly counts herds and assigns bulls to them. The lookups come first because a
 * bull's codes are drawn from their rows; the farms and their points must already be there too.
 * The finished bull rows are kept in a vector, from which the prices and the assignments copy
 * number, name and breed. All draws come from the step's one random sequence, so moving or adding
 * a draw changes everything made after it.
 */
#include "platform/text/strings.h"
#include "sample.h"
#include "schema/directories_tables.h"
#include "schema/subsidies_tables.h"

namespace kriostor {
namespace {

constexpr int bull_count = 400;

void add_names(Sample& sample, const TableRef& table, const TextField& code, const TextField& name,
               std::initializer_list<const char*> names) {
    // Codes follow the order of the list, so inserting a name anywhere but at the end shifts the
    // codes of those after it.
    for (const char* text : names) sample.append_coded(table, code, {{name, text}});
}

void fill_lookups(Sample& sample) {
    // The two spotted dairy breeds stand first because subsidy_class tells them from the other
    // dairy breeds by a code of 2 or less. The beef breeds are recognised by their 2 in napr
    // instead, so their place does not matter.
    for (const char* dairy : {"Українська чорно-ряба молочна", "Українська червоно-ряба молочна", "Симентальська",
                              "Джерсейська", "Червона степова"}) {
        sample.append_coded(POR, POR.por, {{POR.porname, dairy}, {POR.napr, 1}});
    }
    for (const char* beef : {"Абердин-ангуська", "Лімузин", "Шароле"}) {
        sample.append_coded(POR, POR.por, {{POR.porname, beef}, {POR.napr, 2}});
    }
    add_names(sample, KLAS, KLAS.klas, KLAS.klasname, {"Еліта-рекорд", "Еліта", "I клас"});
    add_names(sample, LINE, LINE.line, LINE.linename,
              {"Чіфа 1427381", "Елевейшна 1491007", "Старбака 352790", "Белла 1667366", "Валіанта 1650414",
               "Маршала 2290977", "Кавалера 1620273", "Хановера 1629391"});
    add_names(sample, OCEN, OCEN.ocen, OCEN.ocenname, {"Нейтральний", "Геномна оцінка"});
    add_names(sample, BLOOD, BLOOD.blood, BLOOD.bloodname, {"7/8 кровності", "3/4 кровності"});
    add_names(sample, MAST, MAST.mast, MAST.mastname, {"Чорно-ряба", "Червоно-ряба", "Чорна", "Червона", "Полова"});
    add_names(sample, SKOTN, SKOTN.skotn, SKOTN.skotnname, {"Мороз В.І.", "Гончар П.С."});
    add_names(sample, GSP, GSP.gsp, GSP.gspname, {"Власність підприємства", "Державна власність"});
}

/// Within the classes that reports expect for the bull's origin and breed.
int subsidy_class(Random& random, const Row& bull, const Row& breed) {
    // The tests go from the strongest to the weakest: a bull from abroad gets class 1 whatever its
    // breed, a beef bull 11 or 12, and only then does the breed's code choose between 2 to 6 and 7
    // to 10.
    if (bull[BULL.intbull] == 1) return 1;
    if (breed[POR.napr] == 2) return random.between(11, 12);
    return number_in(breed[POR.por]) <= 2 ? random.between(2, 6) : random.between(7, 10);
}

// Needs the bull's origin to be set already, since the class depends on intbull. It changes only
// the row in memory; add_bull saves it.
void grant_subsidy(Sample& sample, Row& bull, const Row& breed) {
    const Row category = sample.change[D_DOT].find(D_DOT.r_dot, subsidy_class(sample.random, bull, breed));
    const int percent = sample.random.chance(90) ? 100 : 50;
    bull.set(BULL.d_dot, category[D_DOT.d_dot]).set(BULL.r_dot, category[D_DOT.r_dot]).set(BULL.prc_dot, percent);
    // The full rate is kept beside the part granted: with a rate of 1000 and 50 percent, dot_a is
    // 1000 and dot is 500.
    bull.set(BULL.dot_a, category[D_DOT.dot]).set(BULL.dot, percent_of(category[D_DOT.dot], percent));
}

/// The enterprise's own bulls give semen; that of the others is bought, at home or abroad.
void set_origin(Sample& sample, Row& bull) {
    // The bull is tied to a point, not directly to a farm. This works for whichever farm is
    // chosen, because sample_organisations gives each one at least one point.
    const auto from = [&](const QString& gosp, const char* country) {
        bull.set(BULL.pkt, sample.change[PKT].find(PKT.gosp, gosp)[PKT.pkt]).set(BULL.id_cou, country);
    };
    // The bull's code decides, not chance, so the shares are exact: of 400 bulls, codes 4, 8, 12
    // and so on make 100 from abroad, codes 1, 5, 9 make 100 of the enterprise's own, and the
    // other 200 belong to other farms.
    const int kind = number_in(bull[BULL.bull]) % 4;
    if (kind == 0) {
        const bool german = sample.random.chance(60);
        const Table farms = sample.change[GOSP];
        // Counts on the two exporters being the last farms in the table, the German before the
        // Canadian. With 1500 farms they are records 1499 and 1500, so a farm appended after them
        // would be taken for an exporter.
        from(farms.at(farms.record_count() - (german ? 1 : 0))[GOSP.gosp], german ? "DE" : "CA");
        bull.set(BULL.kod_e, 1).set(BULL.intbull, 1);
    } else if (kind == 1) {
        from(sample.session.settings.pcogosp, "UA");
        bull.set(BULL.kod_e, 2).set(BULL.skotn, sample.random.one_of(sample.change[SKOTN].rows())[SKOTN.skotn]);
    } else {
        // Codes 1 to 10 are all companies, as the first technician among the farms has code 11.
        from(right_aligned(sample.random.between(1, 10), GOSP.gosp.width), "UA");
    }
}

/// Two lists of 25 and 16 words, taken in step, name 400 bulls without a repeat.
QString bull_name(int index) {
    // 25 and 16 have no common factor, so a pair of words comes back only after 25 * 16 = 400
    // steps. Index 30 takes name 5 and addition 14, which gives "Гетьман Лад".
    constexpr const char* names[] = {"Агат",  "Барон", "Беркут",  "Буревій", "Вулкан", "Гетьман", "Грім",
                                     "Ґранд", "Дукат", "Еталон",  "Жасмин",  "Зевс",   "Ікар",    "Каштан",
                                     "Козак", "Лідер", "Маестро", "Нептун",  "Оріон",  "Принц",   "Рубін",
                                     "Сокіл", "Титан", "Фараон",  "Явір"};
    constexpr const char* additions[] = {"",      " Ет",  " Ред",  " Тв",  " Тл",   " Ет Ред", " Голд", " Стар",
                                         " Блек", " Бой", " Кінг", " Топ", " Макс", " Шторм",  " Лад",  " Дар"};
    // This compares only the product. The lengths must also stay without a common factor: 26 and
    // 16 words would pass, yet repeat from index 208.
    static_assert(std::size(names) * std::size(additions) >= bull_count);
    return QString(names[index % std::size(names)]) + additions[index % std::size(additions)];
}

Row add_bull(Sample& sample, int index) {
    Random& random = sample.random;
    const auto any = [&](const TableRef& table, const TextField& code) {
        return random.one_of(sample.change[table].rows())[code];
    };
    // The first breed is taken outright in 40 cases of 100 and can also come up in the random
    // pick, so it is the commonest. The literal has to match the stored code with its leading
    // spaces.
    const Row breed = sample.change[POR].find(POR.por, random.chance(40) ? "   1" : any(POR, POR.por));
    const QString id_kod = random.digits(10);
    // Each bull has its own block of 20 numbers for nom, so they differ and rise with the index:
    // the first gets 1000 to 1019, the last 8980 to 8999. The draws inside the braces run in
    // written order, which keeps the result repeatable.
    Row bull = sample.change[BULL].new_row({{BULL.bull, right_aligned(index + 1, BULL.bull.width)},
                                            {BULL.nom, QString::number(1000 + index * 20 + random.between(0, 19))},
                                            {BULL.klich, bull_name(index)},
                                            {BULL.klichd, bull_name(index)},
                                            {BULL.id_kod, id_kod},
                                            {BULL.por, breed[POR.por]},
                                            {BULL.klas, any(KLAS, KLAS.klas)},
                                            {BULL.line, any(LINE, LINE.line)},
                                            {BULL.ocen, any(OCEN, OCEN.ocen)},
                                            {BULL.blood, random.chance(80) ? "   1" : any(BLOOD, BLOOD.blood)},
                                            {BULL.mast, any(MAST, MAST.mast)},
                                            {BULL.gsp, any(GSP, GSP.gsp)},
                                            {BULL.konc, random.between(12, 20)},
                                            {BULL.god_ocen, sample.year - random.between(1, 8)},
                                            {BULL.plem_sv, "ПС-" + random.digits(6)},
                                            {BULL.tovar1c, "00000" + random.digits(6)},
                                            {BULL.num, "0511100000"},
                                            {BULL.kat_no, random.chance(3)}});
    // Has to come before the price and the subsidy, which both look at intbull.
    set_origin(sample, bull);
    // One of the two indexes gets a value and the other is left as it was in the new row.
    bull.set(random.chance(70) ? BULL.lpi : BULL.pi, QString("+%1").arg(random.between(200, 1600)));
    // Semen from abroad costs 150 to 450 in steps of 5.
    bull.set(BULL.cena, bull[BULL.intbull] == 1 ? random.between(30, 90) * 5 : random.amount(45, 140));
    if (random.chance(85)) {
        bull.set(BULL.dopusk, 1)
            .set(BULL.nakaz, QString("№ %1 від 15.02.%2").arg(random.digits(3)).arg(sample.year - 1));
        // Only an admitted bull can have a subsidy, so about half of them do: 85 percent of 60
        // percent is 51.
        if (random.chance(60)) grant_subsidy(sample, bull, breed);
    }
    sample.change.save(bull);
    return bull;
}

/// The card's price holds from July; it rose then by a tenth. The holding pays less for some bulls.
void add_prices(Sample& sample, const Row& bull) {
    // The shares apply to the card's price. A bull at 100 costs 90 from January of the previous
    // year and 100 from July of the working one; if holding 2 has its own price, that is 85
    // throughout.
    const auto price = [&](int hold, QDate from, Decimal share) {
        sample.change.append(CENA_BULL, {{CENA_BULL.bull, bull[BULL.bull]},
                                         {CENA_BULL.kl, bull[BULL.klich]},
                                         {CENA_BULL.nm, bull[BULL.nom]},
                                         {CENA_BULL.hold, hold},
                                         {CENA_BULL.dat, from},
                                         {CENA_BULL.cena, bull[BULL.cena] * share}});
    };
    price(1, QDate(sample.year - 1, 1, 1), 0.9_d);
    price(1, QDate(sample.year, 7, 1), 1);
    // Holding 2 is the one that sample_enterprise adds and that some companies join in
    // sample_organisations.
    if (sample.random.chance(40)) price(2, QDate(sample.year - 1, 1, 1), 0.85_d);
}

/// A third of the farms have a counted herd, and half of its cows have a bull assigned.
void add_herds(Sample& sample, const std::vector<Row>& bulls) {
    for (const Row& farm : sample.change[GOSP].rows()) {
        const int cows = farm[GOSP.cows];
        // A farm without cows is passed over before the draw, so it uses up no random number.
        if (cows == 0 || !sample.random.chance(33)) continue;
        const Row bull = sample.random.one_of(bulls);
        // The uncovered cows are found by subtraction, so the two parts add up to the herd even if
        // it is odd.
        const int covered = cows / 2;
        sample.change.append(COWS, {{COWS.gosp, farm[GOSP.gosp]},
                                    {COWS.por, bull[BULL.por]},
                                    {COWS.year, sample.year},
                                    {COWS.dat, QDate(sample.year, 1, 1)},
                                    {COWS.cow, cows},
                                    {COWS.cow_z, covered},
                                    {COWS.cow_r, cows - covered},
                                    {COWS.heifer, farm[GOSP.tels]},
                                    {COWS.heifer_r, farm[GOSP.tels]}});
        // Repeats the covered cows from the row above as doz0 and plans three doses for each: 250
        // cows give 125 covered and 375 doses. The factor stands both in koef and in the product,
        // so change them together.
        sample.change.append(ZAKR, {{ZAKR.gosp, farm[GOSP.gosp]},
                                    {ZAKR.bull, bull[BULL.bull]},
                                    {ZAKR.nom, bull[BULL.nom]},
                                    {ZAKR.klich, bull[BULL.klich]},
                                    {ZAKR.por, bull[BULL.por]},
                                    {ZAKR.por_bull, bull[BULL.por]},
                                    {ZAKR.year, sample.year},
                                    {ZAKR.ch, 1},
                                    {ZAKR.doz0, covered},
                                    {ZAKR.koef, 3},
                                    {ZAKR.doz, covered * 3}});
    }
}

}  // namespace

void sample_bulls(Sample& sample) {
    fill_lookups(sample);
    std::vector<Row> bulls;
    for (int index = 0; index < bull_count; ++index) bulls.push_back(add_bull(sample, index));
    for (const Row& bull : bulls) add_prices(sample, bull);
    add_herds(sample, bulls);
}

}  // namespace kriostor
