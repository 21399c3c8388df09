/*
 * Builds the first rows of the directories as a list of seeds, each made of a table, the columns
 * it fills and rows whose values stand in the order of those columns. Short tables are written out
 * in directory_seeds() itself, longer or derived ones in the helpers above it. The rows lean on
 * one another by code: the standard vet set names goods and packagings, and the subsidy categories
 * are worked out from the subsidy classes. A text code therefore has to be spelled alike wherever
 * it is used, padding included.
 */
#include "schema/catalogues_tables.h"
#include "schema/directories_tables.h"
#include "schema/sales_tables.h"
#include "schema/seed.h"
#include "schema/stock_tables.h"
#include "schema/subsidies_tables.h"
#include "schema/technicians_tables.h"
#include "schema/trips_tables.h"
#include "schema/vet_tables.h"

namespace kriostor {
namespace {

Seed packagings() {
    return {FAS,
            {FAS.fas, FAS.fasname, FAS.fas_sn},
            {{"   1", "Гранули", "Г"},
             {"   2", "Облицьовані гранули", "ОГ"},
             {"   3", "Пайєти", "П"},
             {"   4", "Міні-пайєти", "МП"}}};
}

// The key is 3 wide, so vet goods are "  4" with two blanks, where the 4 wide key of a packaging
// would take three. NAKLPX starts with the same "  4" in option_seeds.cpp, so a change of this
// code concerns both places.
Seed products() {
    return {PR,
            {PR.pr, PR.prname, PR.sh, PR.sht},
            {{"  4", "Веттовари", "7", "штук"}, {" 12", "Сперма", "7", "доз"}, {" 13", "Азот", "7", "кг"}}};
}

// Each commodity code in the last column has its row in commodity_codes(), and a good with a new
// code needs one there too. Goods may share a code, as "   2" and "  22" do.
Seed vet_goods() {
    return {MAT,
            {MAT.mat, MAT.matname, MAT.sht, MAT.kod, MAT.num},
            {{"   1", "Рукавиці", "штук", 99, "3926200000"},
             {"   2", "Піпетки", "штук", 99, "9018908400"},
             {"   3", "Ампули", "штук", 99, "3923301000"},
             {"  17", "Азот рідкий", "кг", 1, "2804300000"},
             {"  22", "Чохли", "штук", 99, "9018908400"}}};
}

// A good can stand here once per packaging: "   1" appears for granules and again for straws, so
// its code alone does not identify a row. The names are copies from vet_goods() and packagings()
// and have to be changed together with them.
Seed standard_vet_set() {
    return {NEW_VET,
            {NEW_VET.mat, NEW_VET.fas, NEW_VET.matname, NEW_VET.fasname},
            {{"   2", "   1", "Піпетки", "Гранули"},
             {"   1", "   1", "Рукавиці", "Гранули"},
             {"   3", "   1", "Ампули", "Гранули"},
             {"  22", "   3", "Чохли", "Пайєти"},
             {"   1", "   3", "Рукавиці", "Пайєти"}}};
}

// Serves both ZED and its template FZED. ZED's columns fit either table because both are declared
// from ZedFields, and the shared rows keep the two seeds equal.
Seed commodity_codes(const TableDef& table) {
    return {table,
            {ZED.num, ZED.name},
            {{"0511100000", "Сперма бугаїв"},
             {"2804300000", "Азот"},
             {"3923301000", "Ампули, флакони з пластмас"},
             {"3926200000", "Рукавиці з пластмас"},
             {"9018908400", "Інструменти ветеринарні"},
             {"9617001900", "Посудини Дьюара"}}};
}

// These codes are filled with a zero, not with blanks, so "01" and " 1" would be different codes.
Seed reasons_to_keep_the_original() {
    return {ORZAL,
            {ORZAL.orzal, ORZAL.orzalname},
            {{"01", "Виписана на суму перевищення звичайної ціни над фактичною"},
             {"02", "Постачання неплатнику податку"},
             {"03", "Натуральна виплата в рахунок оплати праці фізичним особам"},
             {"04", "Постачання у межах балансу для невиробничого використання"},
             {"05", "Ліквідація основних фондів за самостійним рішенням платника податку"},
             {"06", "Переведення виробничих основних фондів до складу невиробничих"},
             {"07", "Експортні постачання"},
             {"08", "Постачання для операцій, які не є об'єктом оподаткування"},
             {"09", "Постачання для операцій, які звільнені від оподаткування"},
             {"10", "Умовне постачання при анулюванні реєстрації платника податку"},
             {"11", "Виписана за щоденними підсумками операцій"}}};
}

/// The reports know the numbers: 1 imported, 2 to 6 breeds 1 and 2, 7 to 10 other dairy breeds, 11 beef.
Seed subsidy_classes() {
    // The class number has to stay the first value of a row, because subsidy_categories() reads it
    // from there.
    return {R_DOT,
            {R_DOT.r_dot, R_DOT.dot, R_DOT.name1},
            {{1, 17.5_d, "Імпортні бугаї"},
             {2, 17.5_d, "Голштинська порода, I категорія"},
             {3, 15.5_d, "Голштинська порода, II категорія"},
             {4, 9, "Голштинська порода, III категорія"},
             {5, 4.5_d, "Голштинська порода, IV категорія"},
             {6, 3, "Голштинська порода, оцінка за походженням"},
             {7, 17.5_d, "Інші молочні породи, I категорія"},
             {8, 15.5_d, "Інші молочні породи, II категорія"},
             {9, 9, "Інші молочні породи, III категорія"},
             {10, 4.5_d, "Інші молочні породи, IV категорія"},
             {11, 7.3_d, "М'ясні породи"},
             {12, 9, "М'ясні породи, оцінка за потомством"}}};
}

// Repeats the rates and names of subsidy_classes() under a text code, so a rate changed there
// changes here as well. R_DOT's columns are reused for D_DOT, which therefore needs fields that
// match them.
Seed subsidy_categories() {
    Seed classes = subsidy_classes();
    classes.columns.push_back(D_DOT.d_dot);
    // Gives each row the value for the column just added: class 12 gets the text "12", padded on
    // the left to the width of D_DOT.d_dot, as its fourth value. Without it the rows would be one
    // value short of the columns.
    for (auto& row : classes.rows) row.emplace_back(right_aligned(row.front().whole(), D_DOT.d_dot.width));
    return {D_DOT, classes.columns, classes.rows};
}

/// The latest stands first, because the first row serves every month that no row covers.
Seed minimum_wages() {
    // A year may be split, as 2024 is into months 1 to 3 and 4 to 12, but the ranges must not
    // overlap. May 2023 is in no row and so gets 8647 from the first. The last column is written
    // out, not computed: 20 times the wage for 2025 and 2026, 15 times for 2024.
    return {PR_MIN,
            {PR_MIN.year, PR_MIN.mis1, PR_MIN.mis2, PR_MIN.sum, PR_MIN.obmej},
            {{2026, 1, 12, 8647, 172940},
             {2025, 1, 12, 8000, 160000},
             {2024, 4, 12, 8000, 120000},
             {2024, 1, 3, 7100, 106500}}};
}

Seed trips() {
    Seed seed{RAICE, {RAICE.raice, RAICE.raicename}, {}};
    for (int trip = 1; trip <= 23; ++trip) {
        // The number in the name is padded to two places, so trip 3 has two blanks after "№" and
        // trip 12 has one; as text the names then sort in the order of the numbers.
        seed.rows.push_back({right_aligned(trip, RAICE.raice.width), QString("Рейс № %1").arg(trip, 2)});
    }
    return seed;
}

}  // namespace

std::vector<Seed> directory_seeds() {
    // POS and PRV are numbered without gaps up to 3 and 5, and option_seeds.cpp starts their NREC
    // counters at these last codes. A row added to either has to raise its counter, or the next
    // code handed out would repeat an existing one.
    return {
        {COUNTRY, {COUNTRY.country, COUNTRY.countrynam}, {{"   1", "Україна"}}},
        {HOLD, {HOLD.hold, HOLD.holdname, HOLD.comments}, {{1, "Стандарт", "Ціна продукції по замовчуванню"}}},
        {CH, {CH.ch, CH.chname}, {{1, "Корови"}, {2, "Телиці"}}},
        {POR,
         {POR.por, POR.porname, POR.napr},
         {{"   1", "Голштинська чорно-ряба", 1}, {"   2", "Голштинська червоно-ряба", 1}}},
        {OCEN, {OCEN.ocen, OCEN.ocenname}, {{"   1", "Поліпшувач"}, {"  17", "Не оцінений"}}},
        {BLOOD, {BLOOD.blood, BLOOD.bloodname}, {{"   1", "Чистопородний"}}},
        {SKOTN, {SKOTN.skotn, SKOTN.skotnname}, {{" 125", "Основна група"}}},
        {VIBRZ, {VIBRZ.vibrz, VIBRZ.vibrzname}, {{"   1", "Низька активність"}, {"  15", "Контрольні цілі"}}},
        {NP, {NP.np, NP.npname}, {{"  1", "Грошові кошти"}}},
        {KLASS, {KLASS.klass, KLASS.klassname}, {{1, "III"}, {2, "II"}, {3, "I"}, {4, "E"}, {5, "EP"}}},
        {POS, {POS.pos, POS.posname}, {{1, "Водій азотки"}, {2, "Водій легкового авто"}, {3, "Менеджер"}}},
        {PRV,
         {PRV.prv, PRV.prvname},
         {{1, "Рейс"}, {2, "Навчання"}, {3, "Нове господарство"}, {4, "Дослідження сперми"}, {5, "Інше"}}},
        packagings(),
        products(),
        vet_goods(),
        standard_vet_set(),
        commodity_codes(ZED),
        commodity_codes(FZED),
        reasons_to_keep_the_original(),
        subsidy_classes(),
        subsidy_categories(),
        minimum_wages(),
        trips(),
    };
}

}  // namespace kriostor
