/*
 * Fills the directories with three organisations and two bulls that differ in the points tests ask
 * about: region, price policy, private sector, admission and subsidy. add_tree and add_bulls write
 * through one Transaction, which add_small_directories commits once both are done. Codes are text
 * padded on the left with spaces, and a row refers to another by repeating that text exactly.
 */
#include "support/session/small_directories.h"

#include "platform/store/transaction.h"
#include "schema/directories_tables.h"

namespace kriostor {
namespace {

using namespace known;

void add_tree(Transaction& change) {
    // The service zone mark is set on this region alone, so Колос, which lies in Київська, is
    // outside the zone.
    change.append(OBL, {{OBL.obl, chernihiv}, {OBL.oblname, "Чернігівська"}, {OBL.country, ukraine}, {OBL.zo, true}});
    change.append(OBL, {{OBL.obl, kyiv}, {OBL.oblname, "Київська"}, {OBL.country, ukraine}});
    change.append(RAI, {{RAI.rai, nizhyn}, {RAI.rainame, "Ніжинський"}, {RAI.obl, chernihiv}});
    change.append(RAI, {{RAI.rai, brovary}, {RAI.rainame, "Броварський"}, {RAI.obl, kyiv}});
    change.append(HOLD, {{HOLD.hold, 2}, {HOLD.holdname, "Агрохолдинг"}});
    change.append(GOSP, {{GOSP.gosp, zoria},
                         {GOSP.gospname, "ТОВ \"Зоря\""},
                         {GOSP.sname, "Зоря"},
                         {GOSP.rai, nizhyn},
                         {GOSP.hold, 1},
                         {GOSP.zkpo, "30123456"},
                         {GOSP.pod_nom, "301234525167"},
                         {GOSP.svid, "100200300"},
                         {GOSP.ind, "16624"},
                         {GOSP.village, "с. Вертіївка"},
                         {GOSP.adr, "вул. Миру, 5"},
                         {GOSP.tel, "04631-68-123"},
                         {GOSP.kerivn, "Мороз Петро Іванович"}});
    // Has neither a short name nor a ZKPO code, unlike the two firms, so it also serves where
    // those are empty.
    change.append(
        GOSP,
        {{GOSP.gosp, petrenko}, {GOSP.gospname, "Петренко І.І."}, {GOSP.rai, nizhyn}, {GOSP.hold, 1}, {GOSP.pp, 1}});
    change.append(GOSP, {{GOSP.gosp, kolos},
                         {GOSP.gospname, "ПСП \"Колос\""},
                         {GOSP.sname, "Колос"},
                         {GOSP.rai, brovary},
                         {GOSP.hold, 2},
                         {GOSP.zkpo, "03755348"}});
    const auto point = [&](const QString& pkt, const char* name, const QString& gosp) {
        change.append(PKT, {{PKT.pkt, pkt}, {PKT.pktname, name}, {PKT.gosp, gosp}});
    };
    // Codes run on from one organisation to the next, 1 to 4, so a code alone tells the point.
    point(zoria_1, "Ферма 1", zoria);
    point(zoria_2, "Ферма 2", zoria);
    point(petrenko_1, "Пункт", petrenko);
    point(kolos_1, "Центральна", kolos);
}

void add_bulls(Transaction& change) {
    const QString first = "   1";
    change.append(POR, {{POR.por, angus}, {POR.porname, "Абердин-ангуська"}, {POR.napr, 2}});
    change.append(KLAS, {{KLAS.klas, first}, {KLAS.klasname, "Еліта-рекорд"}});
    change.append(LINE, {{LINE.line, first}, {LINE.linename, "Чіфа"}});
    change.append(MAST, {{MAST.mast, first}, {MAST.mastname, "Чорно-ряба"}});
    change.append(GSP, {{GSP.gsp, first}, {GSP.gspname, "Племсервіс"}});

    // A price holds for one bull and one policy from the first day of the month in 2024.
    const auto price = [&](const QString& bull, int policy, int month, Decimal cena) {
        change.append(CENA_BULL, {{CENA_BULL.bull, bull},
                                  {CENA_BULL.hold, policy},
                                  {CENA_BULL.dat, QDate(2024, month, 1)},
                                  {CENA_BULL.cena, cena}});
    };
    // Saves a bull and its January price under policy 1, the same sum as in its own row. The saved
    // row is returned so that the caller can add to it.
    const auto bull = [&](const QString& code, const char* nom, const char* klich, const QString& por, Decimal cena) {
        Row row = change[BULL].new_row({{BULL.bull, code},
                                        {BULL.nom, nom},
                                        {BULL.klich, klich},
                                        {BULL.klichd, klich},
                                        {BULL.por, por},
                                        {BULL.cena, cena},
                                        {BULL.skotn, " 125"},
                                        {BULL.konc, 15},
                                        {BULL.num, "0511100000"}});
        // These six columns all take the code "   1", so both bulls share one class, line and
        // colour.
        for (const auto& name : {BULL.klas, BULL.line, BULL.ocen, BULL.blood, BULL.mast, BULL.gsp})
            row.set(name, first);
        change.save(row);
        price(code, 1, 1, cena);
        return row;
    };
    // Only Грім gets the admission and subsidy columns. Барон is left without them, so a test can
    // tell the two apart or set them itself.
    change.update(
        bull(thunder, "4711", "Грім", holstein, 50),
        {{BULL.dopusk, 1}, {BULL.d_dot, "  4"}, {BULL.r_dot, 4}, {BULL.dot_a, 9}, {BULL.prc_dot, 100}, {BULL.dot, 9}});
    bull(baron, "5820", "Барон", angus, 80);
    price(thunder, 1, 6, 60);
    // Колос has policy 2 and so pays 45 for Грім, where Зоря under policy 1 pays 50, and 60 from
    // June. Барон gets no price under policy 2.
    price(thunder, 2, 1, 45);
}

}  // namespace

void add_small_directories(Tables& tables) {
    Transaction change(tables);
    add_tree(change);
    add_bulls(change);
    change.commit();
}

}  // namespace kriostor
