/*
 * Runs the 1C export through its dialog and reads the written DBF files back in Python, so the
 * check rests on a reader other than the program itself. The fixture sets up the codes, the
 * documents and the starting number. The tests alter some of these, call export_days and compare
 * the dialogs told and the rows that witnessed returns. NAKL_V.DBF gets the document lines,
 * NAKLV.DBF the headers that sum them.
 */
#include "settlements/forms/export_1c_dialog.h"
#include "settlements/settlements_fixture.h"
#include "support/outside.h"

namespace kriostor {
namespace {

class ExportTo1c : public Settlements {
protected:
    ExportTo1c() {
        session.settings.ppath1c = "D:\\0\\";
        session.settings.pbull1c = "SEMEN";
        session.settings.pkrs1c = "K1";
        session.settings.psvet1c = "V1";
        update(tables[GOSP].find(GOSP.gosp, zoria), {{GOSP.l1c, true}, {GOSP.gosp1c, "Z"}});
        update(tables[GOSP].find(GOSP.gosp, kolos), {{GOSP.l1c, true}, {GOSP.gosp1c, "K"}, {GOSP.nakl_pkt, true}});
        update(tables[MAT].first(), {{MAT.tovar1c, "GLOVES"}});
        // Besides plain orders there are two points of one farm on one day, an order of no doses,
        // a farm (petrenko) given no l1c or code here, and a day past the exported period. Only
        // the first, second and fourth of these orders reach the files.
        for (const auto& [pkt, dat, doses] : {std::tuple(zoria_1, 11, 10),
                                              {zoria_2, 11, 5},
                                              {zoria_1, 11, 0},
                                              {kolos_1, 12, 1},
                                              {petrenko_1, 12, 1},
                                              {zoria_1, 13, 1}}) {
            book(ORD, pkt, day(dat, 3), 0, {{"bull", thunder}, {"doz", doses}, {"cena", 50}, {"razom", doses * 50}});
        }
        book(NAKLV, zoria_1, day(12, 3), 0, {{"naklv", "    7"}, {"nom", "15"}});
        add(NAKLD, {{"naklv", "    7"}, {"mat", "   1"}, {"kol", 10}, {"cena", 12.345_d}, {"vsum", 123.45_d}});
        update(tables[DEF1C].first(), {{DEF1C.opt, 2}, {DEF1C.nom, 15}});
    }
    // The answer must be in place before exp1c_n opens the dialog that it fills in.
    void export_days(const QString& first = "11032024") {
        answer<VDat1c>([this, first](VDat1c&) {
            type(first + "{Tab}");
            picture("v_dat_1c");
            click("Зробити вибір");
        });
        exp1c_n(desktop);
    }
    QStringList witnessed(const QString& file, const QString& row) {
        return run_python("import dbfread\nt = dbfread.DBF(sys.argv[1])\nprint(t.encoding, *t.field_names)\n"
                          "for r in t: print(*(r[n] for n in sys.argv[2].split()), sep='|')",
                          {tree.host.host_path("D:\\0\\" + file), row})
            .split('\n');
    }
};

TEST_F(ExportTo1c, WritesLinesAndHeadersThatOthersCanRead) {
    export_days();
    EXPECT_THAT(dialogs.told(), ElementsAre("Експорт виконано вдало!\nЕкспортовано 3 накладних."));
    // The PDV of the vet line is a fifth of its sum: 123.45 * 0.2 = 24.69.
    EXPECT_THAT(
        witnessed("NAKL_V.DBF", "TOVARNAME NAKL NOM COU CINA PDV KOD TOVAR1C TN SKLAD1C"),
        ElementsAre("cp1251 DAT GOSPNAME TOVARNAME MAT NAKL NOM COU SUM GOSP KOD PKT TPNAKL GOSP1 CINA SUM0 PDV "
                    "TOVAR1C GOSP1C TN SKLAD1C",
                    "Грім|10011|4711|10|50.0|0.0|2|SEMEN|ОР|K1", "Грім|10011|4711|5|50.0|0.0|2|SEMEN|ОР|K1",
                    "Рукавиці|7|15|10|12.345|24.69|1|GLOVES|НВ|V1", "Грім|20004|4711|1|50.0|0.0|3|SEMEN|ОР|K1"));
    // Both orders of zoria on the 11th share a header: 10 + 5 doses, 500 + 250 = 750. Numbering
    // starts at DEF1C.nom, here 15.
    EXPECT_THAT(witnessed("NAKLV.DBF", "DAT GOSP1C COU SUM KD"),
                ElementsAre("cp1251 DAT GOSPNAME GOSP NAKL GOSP1C COU SUM KD TN TPNAKL SKLAD1C",
                            "2024-03-11|Z|15|750.0|W0000000015", "2024-03-12|K|1|50.0|W0000000016",
                            "2024-03-12|Z|10|123.45|W0000000017"));
    export_days("20032024");
    EXPECT_THAT(dialogs.told(), ElementsAre("Експорт НЕ виконано - відсутні дані за даний період!"));
    // Only the field line is left: the records of the export before are gone.
    EXPECT_EQ(witnessed("NAKLV.DBF", "KD").size(), 1);
}

TEST_F(ExportTo1c, ListsAndLeavesOutWhatHasNoCode) {
    session.settings.pbull1c = "";
    update(tables[GOSP].find(GOSP.gosp, kolos), {{GOSP.gosp1c, ""}});
    update(tables[DEF1C].first(), {{DEF1C.opt, 3}});
    add(NAKLD, {{"naklv", "    7"}, {"mat", "9876"}, {"kol", 2}});
    export_days();
    EXPECT_THAT(previewed(),
                AllOf(HasText("9876 |  | Немає коду номенклатури"), HasText("Колос\" | Немає коду контрагента"),
                      HasText("Грім | Немає коду номенклатури")));
    EXPECT_THAT(witnessed("NAKL_V.DBF", "TOVARNAME").mid(1), ElementsAre("Рукавиці"));
    // Headers still count lines left out for want of a code: 15 doses of the bull, and 10 + 2 of
    // vet goods. Number 2 falls to the header of kolos, which is itself left out.
    EXPECT_THAT(witnessed("NAKLV.DBF", "COU KD").mid(1), ElementsAre("15|00000000001", "12|00000000003"));
}

TEST_F(ExportTo1c, RefusesOurOwnFoldersAndReportsAFailedWrite) {
    tree.host.make_folder("DATA23");
    tree.host.write_file("D:\\file", "");
    for (const char* folder : {"D:\\QX\\data\\", "ROB\\..\\DATA", "DATA23", "", "SOFT", "Q:\\0\\", "D:\\file\\"}) {
        session.settings.ppath1c = folder;
        export_days();
        EXPECT_THAT(dialogs.told(), ElementsAre(HasText("Експорт НЕ виконано!"))) << folder;
        // The export writes a NAKLV.DBF too, so one let into the data folder would replace this
        // table.
        EXPECT_THAT(lines_of(tables[NAKLV], {"naklv"}), ElementsAre("7"));
    }
}

}  // namespace
}  // namespace kriostor
