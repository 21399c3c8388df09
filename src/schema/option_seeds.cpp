/*
 * Builds the first rows of the settings, of the code counters, of the tables that hold starting
 * choices, and of the commissions that appear under acts. Most tables get one row of fixed values,
 * or a blank_row() where there is nothing to propose. Several values are codes of rows made in
 * directory_seeds.cpp, so the two sets of seeds have to agree. The commissions share one builder,
 * which numbers the posts in the order given.
 */
#include "schema/catalogues_tables.h"
#include "schema/directories_tables.h"
#include "schema/foundation_tables.h"
#include "schema/sales_tables.h"
#include "schema/seed.h"
#include "schema/service_tables.h"
#include "schema/settlements_tables.h"
#include "schema/shell_tables.h"
#include "schema/stock_tables.h"
#include "schema/technicians_tables.h"
#include "schema/vet_tables.h"

namespace kriostor {
namespace {

/// Only the keys that start-up does not add by itself.
Seed settings() {
    // The value is written as text whatever the type, so the code 0001 keeps its zeros and the
    // rate 20 is a text too. A row may stop before the last column: only BEG, at the end, gives a
    // value for intg. The order inside a row must follow the column list, since the values carry
    // no names.
    return {OD,
            {OD.zn, OD.type, OD.value, OD.comment, OD.intg},
            {{"NGOSP", "C", "", "Повна назва підприємства"},
             {"SNAME", "C", "", "Коротка назва"},
             {"ADDR", "C", "", "Адреса"},
             {"TEL", "C", "", "Телефони"},
             {"IDK", "C", "", "Код ЗКПО"},
             {"DPA", "C", "", "Податковий код"},
             {"SVID", "C", "", "Номер свідоцтва"},
             {"CHEFF", "C", "Директор", "Назва посади керівника"},
             {"NCHEFF", "C", "", "Прізвище та ініціали керівника"},
             {"GLBUH", "C", "", "Прізвище та ініціали гол. бухгалтера"},
             {"VIDD", "C", "Племінна справа у тваринництві", "Вид діяльності"},
             {"MIN", "C", "", "Міністерство"},
             {"GLTEHNOL", "C", "", "Головний технолог"},
             {"TEHNOL", "C", "", "Зоотехнік-технолог"},
             {"KRS", "C", "", "Завідувач кріостору"},
             {"LAB", "C", "", "Завідувач лабораторії"},
             {"BUH", "C", "", "Бухгалтер"},
             {"GR_C", "C", "-196", "Температура заморожування"},
             {"CN_C", "C", "", "Ступінь розбавлення сперми"},
             {"GLECON", "C", "", "Головний економіст"},
             {"ARFILE", "C", "L_", "Перші символи архівних файлів"},
             {"PR_PDV", "N", "20", "ПДВ, %"},
             {"PR_TRANS", "N", "0", "Транспортні, %"},
             {"PROC_PP", "N", "18", "Податок з доходів фізосіб, %"},
             {"QX", "C", "0001", "Код підприємства"},
             {"FORMA_VL", "C", "", "Форма власності"},
             {"BEG", "N", "", "Перший рік даних", true}}};
}

/// The names are left for the enterprise to fill in.
Seed commission(const TableDef& table, std::initializer_list<const char*> posts) {
    // ACT_BRAK lends its columns to every table passed in, so each of them must have matching kod
    // and comment fields.
    Seed seed{table, {ACT_BRAK.kod, ACT_BRAK.comment}, {}};
    // The number is taken before the row is added, so the first post gets 1, the second 2 and so
    // on without gaps. Moving a post in the list therefore changes its number.
    for (const char* post : posts) seed.rows.push_back({seed.rows.size() + 1, post});
    return seed;
}

// Used for ACT_BRAK, ACT_BRA and ACT_INV, which thus start with the same four posts; an edit here
// reaches all three.
Seed store_commission(const TableDef& table) {
    return commission(table, {"Голова комісії", "Головний бухгалтер", "Завідувач лабораторії", "Завідувач кріостору"});
}

// The one who hands over comes first and the one who receives second, before the chairman. The
// three plain members have the same text and are told apart only by their numbers, 4, 5 and 6.
Seed handing_over_commission(const TableDef& table) {
    return commission(table, {"Здав: завідувач лабораторії", "Прийняв: завідувач кріостору", "Голова комісії",
                              "Член комісії", "Член комісії", "Член комісії"});
}

// Differs from the store's commission after the chairman: the laboratory's head is second, and a
// technologist and a veterinary surgeon take the places of the accountant and the head of the
// cryogenic store.
Seed laboratory_commission(const TableDef& table) {
    return commission(table, {"Голова комісії", "Завідувач лабораторії", "Зоотехнік-технолог", "Ветеринарний лікар"});
}

}  // namespace

std::vector<Seed> option_seeds() {
    // The codes proposed here must exist in the directories and carry the same padding: "   1" in
    // SPERX, BRAKX, POSTX and XTSOB is the granules of FAS, " 125" is the one keeper seeded in
    // SKOTN, and "  4" in NAKLPX is the vet goods of PR. The counters in NREC hold the last code
    // in use, so POS at 3 and PRV at 5 match the rows seeded for them, while PEOP, which is seeded
    // with no rows, starts at 0. A counter set lower would hand out a code already taken.
    return {
        settings(),
        {PGOSP, {PGOSP.pgosp}, {{"9999"}}},
        {NREC, {NREC.fname, NREC.valn}, {{"POS", 3}, {"PEOP", 0}, {"PRV", 5}}},
        {CODE_PG, {CODE_PG.code_pg}, {{"VISUAL"}}},
        {COPX, {COPX.dsk, COPX.dsk_nv}, {{"F:\\", "F:\\"}}},
        {COPLS, {COPLS.dsk, COPLS.dsk_nv}, {{"F:\\", "F:\\"}}},
        {CORGPX,
         {CORGPX.country, CORGPX.obl, CORGPX.rai, CORGPX.gosp, CORGPX.pkt},
         {{"   1", "  11", "  99", " 531", " 662"}}},
        {ORDX,
         {ORDX.new_nom, ORDX.cop_smt, ORDX.s1, ORDX.life, ORDX.ocenv, ORDX.bal, ORDX.vidord},
         {{true, true, 1, "5", "4", "8", 1}}},
        {SPERX, {SPERX.fas, SPERX.skotn}, {{"   1", " 125"}}},
        {BRAKX, {BRAKX.vibrz, BRAKX.fas, BRAKX.s1}, {{"   1", "   1", 1}}},
        {POSTX, {POSTX.fas, POSTX.s1}, {{"   1", 1}}},
        {VETX, {VETX.new_nom, VETX.s1}, {{true, 1}}},
        {VETPX, {VETPX.s1}, {{1}}},
        {NAKLSX, {NAKLSX.s1}, {{1}}},
        {VNAKLX, {VNAKLX.s1, VNAKLX.s2, VNAKLX.courow}, {{1, 2, 5}}},
        {PNAKLX,
         {PNAKLX.s1, PNAKLX.s2, PNAKLX.courow, PNAKLX.courowd, PNAKLX.d_umovy, PNAKLX.d_frozr},
         {{1, 2, 3, 7, "Контракт", "Оплата з поточного рахунку"}}},
        {NAKLPX, {NAKLPX.pr}, {{"  4"}}},
        {RFX, {RFX.s1, RFX.courow}, {{1, 5}}},
        {XTSOB, {XTSOB.fas}, {{"   1"}}},
        {DEF1C, {DEF1C.opt, DEF1C.prf}, {{1, "W"}}},
        blank_row(NADPX),
        blank_row(PATH_ORS),
        blank_row(LOGO),
        blank_row(PIDPYS),
        blank_row(PIDP),
        blank_row(KT_PICT),
        blank_row(KTB_PICT),
        blank_row(DAT_ARCH),
        blank_row(ARCH_P),
        blank_row(FTP_CONN),
        blank_row(ARC_1),
        store_commission(ACT_BRAK),
        store_commission(ACT_BRA),
        store_commission(ACT_INV),
        handing_over_commission(ACT_VIB),
        handing_over_commission(ACT_V),
        laboratory_commission(ACT_VBB),
        laboratory_commission(ACT_VB),
    };
}

}  // namespace kriostor
