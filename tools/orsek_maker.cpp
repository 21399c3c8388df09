/*
 * Fills a folder with a made-up catalogue of pedigree cattle. The constructor creates the tables
 * and fills two of the code lists; add then writes an animal, its ancestors by recursion and, for
 * a bull, its rows in three more tables. All writes go through the one Transaction, which is not
 * committed here. The methods share the breed codes given so far, the last animal number and the
 * last bull described, and they draw from one Random, so an added or moved draw shifts the figures
 * after it.
 */
#include "orsek_maker.h"

#include "platform/host/paths.h"

namespace kriostor {
namespace {

// Line codes with their names. Animals take their lin from here and the constructor writes the
// same pairs to SPR_LIN, so each code drawn has its row there.
constexpr std::pair<const char*, const char*> lines[] = {{"1427381", "ЧІФА"},
                                                         {"1491007", "ЕЛЕВЕЙШНА"},
                                                         {"352790", "СТАРБАКА"},
                                                         {"1667366", "БЕЛЛА"},
                                                         {"2290977", "МАРШАЛА"}};

std::vector<Column> lactation_columns() {
    std::vector<Column> columns{ORS.n_lkt4, ORS.k_lkt};
    // Five numbered sets, god_lkt1 to bel_kg5; describe_dam fills them by the same names and must
    // keep to the same count.
    for (int set = 1; set <= 5; ++set) {
        for (const char* name : {"god_lkt", "doj_dni", "udoj", "jir_kg", "bel_kg"})
            columns.push_back(WholeField(name + QString::number(set), 5));
    }
    return columns;
}

}  // namespace

OrsekMaker::OrsekMaker(Transaction& change, QString folder, Random& random, int year)
    : change_(change), folder_(std::move(folder)), random_(random), year_(year) {
    const std::vector<Column> key{ORS.name, ORS.ind_n};
    const std::vector<Column> animal{ORS.name_o,  ORS.ind_n_o, ORS.name_m, ORS.ind_n_m, ORS.marka,
                                     ORS.dat_rjd, ORS.poroda,  ORS.krvn,   ORS.lin,     ORS.lpi,
                                     ORS.jm,      ORS.wz,      ORS.klass};
    const std::vector<Column> young{ORS.dat_osm, ORS.ind_n_b, ORS.jm_r, ORS.jm_6, ORS.jm_12, ORS.jm_15, ORS.jm_18};
    const std::vector<Column> bull{ORS.pi,
                                   ORS.ktg_ors,
                                   ORS.mst_rjd,
                                   TextField("ktg", 2),
                                   WholeField("wz_g_lkt", 2),
                                   WholeField("dopusk", 1),
                                   WholeField("inv_n", 7),
                                   TextField("spc_tip", 2),
                                   TextField("gen_test", 6)};
    // The evaluation columns come twice, plain and with the suffix "1", for the two calls of
    // evaluate in describe_bull.
    create("K_B", {key, animal, bull, evaluation_columns(), evaluation_columns("1")});
    create("K_MB", {key, animal, lactation_columns(), {yield_differences.begin(), yield_differences.end()}});
    create("KPJ", {key, animal, lactation_columns()});
    create("OKM", {key, animal, young});
    create("OKK", {key, animal, young});
    create("K_B_TIP", {key, {ORS.mtd, ORS.god, ORS.doc, ORS.herds, ORS.pov, ORS.zt, ORS.kr, ORS.ft, ORS.om}});
    create("OKB_PP", {key, {ORS.jm_r, ORS.jm_12}});
    create("PROM_B", {{TextField("name", 8), ORS.ind_n, ORS.h_xlk, ORS.dat_ocn, ORS.sum_bl}});
    create("SPR_PRD", {{ORS.k_prd, ORS.n_prd}});
    create("SPR_LIN", {{ORS.k_lin, ORS.nam_rdn}});
    create("SPR_ORX", {{ORS.k_orx, ORS.n_orx}});
    for (const auto& [code, name] : lines) change_.append(path_of("SPR_LIN"), {{ORS.k_lin, code}, {ORS.nam_rdn, name}});
    // The code is the one that describe_bull puts into mst_rjd.
    change_.append(path_of("SPR_ORX"), {{ORS.k_orx, "1"}, {ORS.n_orx, "Племзавод \"Світанок\""}});
}

TableRef OrsekMaker::path_of(const QString& table) const {
    return TableRef(join_path(folder_, table));
}

void OrsekMaker::create(const QString& table, const std::vector<std::vector<Column>>& column_groups) {
    std::vector<Column> columns;
    for (const auto& group : column_groups) columns.insert(columns.end(), group.begin(), group.end());
    change_.store(path_of(table), WorkTable(table, columns), CodePage::cp866);
}

QString OrsekMaker::breed_code(const QString& breed) {
    // size() is read before the insertion, so the first breed gets "1" and the second "2". For a
    // known breed emplace changes nothing and gives back the code it has, so SPR_PRD gets one row
    // per breed.
    const auto [known, is_new] = breeds_.emplace(breed, QString::number(breeds_.size() + 1));
    if (is_new) change_.append(path_of("SPR_PRD"), {{ORS.k_prd, known->second}, {ORS.n_prd, breed.toUpper()}});
    return known->second;
}

AnimalKey OrsekMaker::new_key(bool female) {
    // Grows by at least 1 each time, so the keys made here differ even when a name is drawn again.
    last_number_ += random_.between(1, 90);
    return {female
                ? random_.one_of({"Зірка", "Ласка", "Калина", "Мальва", "Ромашка", "Береза", "Чайка", "Веселка"})
                : random_.one_of({"Блекстар", "Шотл", "Болтон", "Планет", "Могул", "Аеростар", "Рудольф", "Манфред"}),
            last_number_};
}

Row OrsekMaker::add(const QString& table, const AnimalKey& key, const QString& breed, int generations) {
    // Each level back is four years older. With year_ 2026 a bull with 3 generations has born
    // 2022, his parents 2018 and theirs 2014; a female of OKM with 3 has 2024. The birthday falls
    // in that year or the one before.
    const int born = year_ - (table == "OKM" ? 2 : 4) - 4 * (3 - generations);
    Row animal = change_[path_of(table)].new_row({{ORS.name, key.name},
                                                  {ORS.ind_n, key.ind_n},
                                                  {ORS.poroda, breed_code(breed)},
                                                  {ORS.marka, "КГ-" + random_.digits(4)},
                                                  {ORS.dat_rjd, random_.day_in(born - 1, born)},
                                                  {ORS.krvn, random_.one_of({"Ч/П", "Ч/П", "87.5%"})},
                                                  {ORS.lin, random_.one_of(lines).first},
                                                  {ORS.lpi, QString("+%1").arg(random_.between(200, 1600))},
                                                  {ORS.jm, random_.between(480, 900)},
                                                  {ORS.wz, random_.between(500, 1400)},
                                                  {ORS.klass, random_.between(3, 5)}});
    // The parents are made and saved first, as the animal needs their keys. At 0 the recursion
    // stops and the parent fields are not set; 3 generations give 1 + 2 + 4 + 8 = 15 animals.
    if (generations > 0) {
        const Row dam = add("K_MB", new_key(true), breed, generations - 1);
        const Row sire = add("K_B", new_key(false), breed, generations - 1);
        animal.set(ORS.name_m, dam[ORS.name]).set(ORS.ind_n_m, dam[ORS.ind_n]);
        animal.set(ORS.name_o, sire[ORS.name]).set(ORS.ind_n_o, sire[ORS.ind_n]);
    }
    if (table == "K_B") {
        describe_bull(animal, born);
    } else {
        // Any other table is taken for one of young females, whose columns only OKM and OKK are
        // created with.
        table == "K_MB" ? describe_dam(animal, born) : describe_young(animal);
    }
    change_.save(animal);
    return animal;
}

void OrsekMaker::set_differences(Row& animal, const QString& suffix) {
    const int milk = random_.between(150, 1400);
    const auto percent = [&] { return QString("+0.%1").arg(random_.between(1, 25), 2, 10, QChar('0')); };
    const auto kg = [](int figure) { return QString("+%1").arg(figure); };
    // The order must match yield_differences. The two later kg figures follow from the milk: for
    // 1200 the texts are "+1200", a percentage, "+50", a percentage and "+40". A percentage drawn
    // as 7 is padded to "+0.07".
    const QStringList texts{kg(milk), percent(), kg(milk / 24), percent(), kg(milk / 30)};
    for (int at = 0; at < texts.size(); ++at) animal.set(yield_differences[at].name.text() + suffix, texts[at]);
}

void OrsekMaker::evaluate(Row& bull, const QString& suffix, int born) {
    const int milk = random_.between(6200, 11800), daughters = random_.between(30, 900);
    const Decimal fat = Decimal::scaled(random_.between(360, 425), 2);
    const Decimal protein = Decimal::scaled(random_.between(305, 345), 2);
    // The year is kept as two digits: born 2022 gives 2026 and so "26". k_std is a whole-number
    // eighth: 100 daughters give 12.
    const FieldValues values{{ORS.m_oc_pc, random_.one_of({"BLUP", "ETA", "ДР"})},
                             {ORS.god_oc, QString::number(born + 4).right(2)},
                             {ORS.k_doch, daughters},
                             {ORS.k_std, daughters / 8},
                             {ORS.povtor, random_.between(65, 99)},
                             {ORS.udoj_sr, milk},
                             {ORS.jir_sr_p, fat},
                             {ORS.jir_sr, percent_of(milk, fat)},
                             {ORS.bel_sr_p, protein},
                             {ORS.bel_sr, percent_of(milk, protein)}};
    // The values are listed under the plain column names; the suffix sends them to the first or
    // the second set.
    for (const auto& [name, value] : values) bull.set(name.text() + suffix, value);
    set_differences(bull, suffix);
}

void OrsekMaker::describe_bull(Row& bull, int born) {
    evaluate(bull, "", born);
    evaluate(bull, "1", born);
    bull.set(ORS.ktg_ors, random_.one_of({"П5", "П4", "П3"})).set(ORS.mst_rjd, "1");
    // Moved, not copied: pi takes the figure before lpi is emptied, so the two steps cannot be
    // swapped.
    if (random_.chance(15)) bull.set(ORS.pi, bull[ORS.lpi]).set(ORS.lpi, "");
    // Set before add_to is used, as add_to keys its rows by it; describe_young reads it later.
    last_bull_ = AnimalKey::of(bull);

    const auto add_to = [&](const QString& table, FieldValues values) {
        values.insert(values.end(), {{ORS.name, last_bull_.name}, {ORS.ind_n, last_bull_.ind_n}});
        change_.append(path_of(table), values);
    };
    const auto score = [&] { return QString("+%1").arg(random_.between(1, 14)); };
    add_to("K_B_TIP", {{ORS.mtd, "ETA"},
                       {ORS.god, bull[ORS.god_oc]},
                       {ORS.doc, random_.between(20, 200)},
                       {ORS.herds, random_.between(3, 19)},
                       {ORS.pov, random_.between(60, 95)},
                       {ORS.zt, score()},
                       {ORS.kr, score()},
                       {ORS.ft, score()},
                       {ORS.om, score()}});
    add_to("OKB_PP", {{ORS.jm_r, random_.between(28, 46)}, {ORS.jm_12, random_.between(370, 490)}});
    add_to("PROM_B", {{ORS.h_xlk, random_.between(128, 152)},
                      {ORS.sum_bl, random_.between(82, 98)},
                      {ORS.dat_ocn, bull[ORS.dat_rjd].addDays(random_.between(500, 900))}});
}

void OrsekMaker::describe_dam(Row& cow, int born) {
    for (int set = 1; set <= 5; ++set) {
        const QString number = QString::number(set);
        const int milk = random_.between(8500, 13500);
        // The year stops rising at the third set, in step with the 3 in n_lkt4 and k_lkt: born
        // 2018 gives 2020, 2021 and then 2022 three times.
        cow.set("god_lkt" + number, born + 1 + std::min(set, 3))
            .set("doj_dni" + number, 305)
            .set("udoj" + number, milk);
        // Multiplied before the division, since 40 / 1000 in whole numbers would be 0: a milk of
        // 10000 at 40 gives 400.
        cow.set("jir_kg" + number, milk * random_.between(37, 43) / 1000);
        cow.set("bel_kg" + number, milk * random_.between(31, 35) / 1000);
    }
    cow.set(ORS.n_lkt4, 3).set(ORS.k_lkt, "3");
    set_differences(cow, "");
}

void OrsekMaker::describe_young(Row& female) {
    female.set(ORS.dat_osm, random_.day_in(year_ - 1, year_ - 1));
    // add makes the parents first, so with generations above 0 a bull has been described by the
    // time last_bull_ is read here.
    female.set(ORS.ind_n_b, p_0(last_bull_.ind_n, ORS.ind_n.width) + last_bull_.name.left(10));
    // The ranges climb from field to field without overlapping, so no figure is below the one
    // before it.
    female.set(ORS.jm_r, random_.between(30, 40)).set(ORS.jm_6, random_.between(160, 190));
    female.set(ORS.jm_12, random_.between(280, 320)).set(ORS.jm_15, random_.between(340, 380));
    female.set(ORS.jm_18, random_.between(390, 430));
}

}  // namespace kriostor
