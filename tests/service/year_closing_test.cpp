/*
 * Tests how a year is closed: `zakl` moves the documents of 2024 to the folder DATA24, leaves
 * those of 2025 in DATA and carries the balances over. Most checks read a field from both folders
 * through `both`, so they show the division and the carried balance side by side. Other tests run
 * the work under file faults, from a second PC, through the forms, or as the steps by which a pair
 * of PCs closes together. A session keeps the year it has read until its settings are read again,
 * so the tests call `read_glob` or `load_settings` wherever the year or the folder changes.
 */
#include "service/year_closing.h"

#include "platform/transfer/archive.h"
#include "schema/sales_tables.h"
#include "schema/shell_tables.h"
#include "schema/technicians_tables.h"
#include "service/archive_names.h"
#include "service/forms/year_forms.h"
#include "service/restore.h"
#include "service/table_tools.h"
#include "service/year_switch.h"
#include "service_test.h"
#include "stock/dose_stock.h"
#include "support/child_process.h"
#include "support/failing_files.h"
#include "vet/vet_stock.h"

namespace kriostor {
namespace {

using namespace known;
using testing::ElementsAre;

// The last day of the year being closed and the first of the next, so the documents lie on both
// sides of the cut with no day between.
const QDate december(2024, 12, 31);
const QDate january(2025, 1, 1);

void add_order(Tables& tables, const QString& pkt, QDate dat, int doz) {
    Transaction change(tables);
    // The sum is 60 a dose, so an order of 10 doses adds 600 to what the farm owes.
    change.append(
        ORD,
        {{ORD.pkt, pkt}, {ORD.dat, dat}, {ORD.bull, thunder}, {ORD.fas, straws}, {ORD.doz, doz}, {ORD.sum, doz * 60}});
    change.commit();
}

/// Whether another PC's save waits in vain, as it must while this one holds the writer lock.
bool is_refused(const std::function<void()>& save) {
    // Only InUse counts as a refusal; another error passes through and fails the test.
    try {
        save();
        return false;
    } catch (const InUse&) {
        return true;
    }
}

class YearClosing : public ServiceTest {
protected:
    // The closing takes place on 10 January, when DATA already holds documents of both years.
    // Zoria's opening balance becomes 1000 + 600 - 250 = 1350 and the stock of straws 100 - 10 =
    // 90; January's order of 5 doses enters neither.
    YearClosing() {
        tree.now.setDate(QDate(2025, 1, 10));
        add(BANK, {{BANK.bull, thunder}, {BANK.fas, straws}, {BANK.ostdoz, 100}});
        add(OB, {{OB.gosp, zoria}, {OB.ost, 1000}});
        add_order(tables, zoria_1, december, 10);
        add_order(tables, zoria_2, january, 5);
        pay(tables, zoria_1, december, 250);
    }

    /// What the current year has of a field, then what the closed one has.
    QString both(const TableRef& table, FieldName name) {
        return column(table, name) + " | " + column(in_folder("DATA24", table), name);
    }
    void expect_all_or_nothing(int stride, const std::function<void(Session&)>& work);
};

TEST_F(YearClosing, DividesTheDocumentsAndCarriesEveryBalance) {
    add(OB_SB, {{OB.gosp, zoria}, {OB.ost, 300}});
    pay(tables, zoria_2, december, 40, NADPSB);
    pay(tables, zoria_2, january, 7, NADPSB);
    // Kolos has no debt in this table, so the repayment cannot be set against one and is named in
    // the remarks.
    pay(tables, kolos_1, december, 11, NADPBB);
    const QString good = update(add(MAT, {{MAT.mat, " 900"}}), {{MAT.ostkol, 20}})[MAT.mat];
    // Each table gets one document for either year. The lines in NAKLD and SPISD carry no date
    // here and must follow the document whose key they share.
    for (const auto& [key, dat, kol] : {std::tuple{"    1", december, 8}, {"    2", january, 3}}) {
        add(NAKLV, {{NAKLV.naklv, key}, {NAKLV.dat, dat}, {NAKLV.pkt, petrenko_1}});
        add(NAKLD, {{NAKLD.naklv, key}, {NAKLD.mat, good}, {NAKLD.kol, kol}});
        add(SPIS, {{SPIS.spis, key}, {SPIS.dat, dat}, {SPIS.gosp, petrenko}});
        add(SPISD, {{SPISD.spis, key}});
        add(DOG, {{DOG.dog_nom, key}, {DOG.dat, dat}});
    }
    // No document has the key 3, so this line goes to neither year and is left out of the stock:
    // NAKLD ends as "3 | 8".
    add(NAKLD, {{NAKLD.naklv, "    3"}, {NAKLD.mat, good}, {NAKLD.kol, 1}});
    add_order(tables, petrenko_1, december, 30);
    add(TALON, {{TALON.gosp, petrenko}, {TALON.dat, december}, {TALON.talon, "1-10;"}});
    // December's report, handed in in January.
    add(TSO, {{TSO.tso, 1},
              {TSO.gosp, petrenko},
              {TSO.year, 2024},
              {TSO.zvmis, 12},
              {TSO.kdat, january},
              {TSO.doz1_3, 4},
              {TSO.spis3, 4},
              {TSO.talon, "1-4;"}});
    add(TSOD, {{TSOD.tso, 1}, {TSOD.sp_vet, 1}, {TSOD.bull, thunder}, {TSOD.fas, straws}, {TSOD.kol, 4}});
    // SPISD is listed in CP_DOV and is divided by year all the same, as "2 | 1" shows.
    add(CP_DOV, {{CP_DOV.fname, "SPISD"}});

    const ClosingRemarks remarks = zakl(session);

    EXPECT_EQ(both(ORD, ORD.doz), "5 | 10 30");
    EXPECT_EQ(both(NAKLD, NAKLD.kol), "3 | 8");
    EXPECT_EQ(both(SPISD, SPISD.spis), "2 | 1");
    EXPECT_EQ(both(TSOD, TSOD.tso), " | 1");
    // The contract of December stays in the current year as well, while the one of January is not
    // in the closed year.
    EXPECT_EQ(both(DOG, DOG.dog_nom), "1 2 | 1");
    EXPECT_EQ(tables[OB].find(OB.gosp, zoria)[OB.ost], 1000 + 600 - 250);
    EXPECT_EQ(column(in_folder("DATA24", OB), OB.ost), "1000");
    // 300 - 40 = 260; the 7 paid in January belongs to the new year.
    EXPECT_EQ(both(OB_SB, OB.ost), "260 | 300");
    // The opening stock is 100 - 10 - 30 = 60, after the orders of both farms in December.
    // January's 5 doses then leave 55 in `doz`, while the closed year ends at 60.
    EXPECT_EQ(both(BANK, BANK.ostdoz), "60 | 100");
    EXPECT_EQ(both(BANK, BANK.doz), "55 | 60");
    // The opening stock is 20 - 8 = 12, and January's 3 bring the current quantity to 9. The
    // closed year keeps its own end, 12.
    EXPECT_EQ(tables[MAT].find(MAT.mat, good)[MAT.ostkol], 12);
    EXPECT_EQ(tables[MAT].find(MAT.mat, good)[MAT.kol], 9);
    EXPECT_EQ(tables[in_folder("DATA24", MAT)].find(MAT.mat, good)[MAT.kol], 12);
    // Petrenko received 30 doses and reported 4, so 26 are carried over. His coupons 1-10 less the
    // reported 1-4 leave 5-10 in the same way.
    EXPECT_EQ(both(OTSO, OTSO.ost3), "26 | ");
    EXPECT_EQ(both(OTSOD, OTSOD.kol), "8 | ");
    EXPECT_EQ(both(OTALON, OTALON.talon), "5-10; | ");
    ASSERT_EQ(remarks.repayments_without_debt.size(), 1);
    EXPECT_EQ(remarks.repayments_without_debt[0].rows.at(0)[GOSP.gosp], kolos);

    // The year comes from the folder in use, so the same call gives 2025 and month 1 here, and
    // 2024 and month 12 once DATA24 is set.
    read_glob(session);
    EXPECT_EQ(std::pair(session.nyear, session.zv_mis), std::pair(2025, 1));
    tables.set_data_folder("DATA24");
    read_glob(session);
    EXPECT_EQ(std::pair(session.nyear, session.zv_mis), std::pair(2024, 12));
    for (const TableDef& table : all_tables()) {
        // The window of the consolidated invoices makes their table itself.
        EXPECT_TRUE(tables.exists(table) || table.name == QString("V_NAKL")) << table.name;
    }
}

// With no year in the report, its date decides where it goes. The 40 of December is credited
// before the balance is carried, making -40; the 7 of January stays in the new year and is not
// part of the opening balance.
TEST_F(YearClosing, AReportWithoutAYearIsCreditedInTheYearItStaysIn) {
    session.ptso_ob = true;
    add(TSO, {{TSO.tso, 1}, {TSO.gosp, petrenko}, {TSO.kdat, december}, {TSO.sum1, 40}});
    add(TSO, {{TSO.tso, 2}, {TSO.gosp, petrenko}, {TSO.kdat, january}, {TSO.sum1, 7}});
    zakl(session);
    EXPECT_EQ(both(TSO, TSO.tso), "2 | 1");
    EXPECT_EQ(tables[OB].find(OB.gosp, petrenko)[OB.ost], -40);
}

TEST_F(YearClosing, RefusesWhileATableIsOpenAndAfterAnotherPcHasClosed) {
    OtherPc other(tree, session);
    const auto before = stored_files(tree);
    {
        // One table in use elsewhere stops the closing before it leaves a trace: no file differs
        // and the folder DATA24 is not made.
        const Hold open_there = other.tables.use(GOSP);
        EXPECT_THROW(zakl(session), Error);
    }
    EXPECT_TRUE(stored_files(tree) == before);
    EXPECT_FALSE(tree.host.is_folder("DATA24"));
    zakl(other.session);
    // This session still takes 2024 for the open year. Its attempt must fail, or the documents
    // would be divided a second time.
    EXPECT_THROW(zakl(session), Error);
    EXPECT_EQ(both(ORD, ORD.doz), "5 | 10");
}

TEST_F(YearClosing, ASessionStillInTheClosedYearSavesNothingAnywhere) {
    OtherPc other(tree, session);
    // Gives the other session the year 2024, which it goes on believing after the closing.
    read_glob(other.session);
    add_order(other.tables, zoria_1, december, 1);
    zakl(session);
    const auto closed = stored_files(tree);
    // January's order is refused too, though its date fits the open year: what counts is the year
    // the session has read, not the date of the document.
    for (const QDate dat : {december, january}) {
        try {
            add_order(other.tables, zoria_1, dat, 2);
            ADD_FAILURE() << "saved";
        } catch (const Error& refusal) {
            EXPECT_THAT(refusal.message().toStdString(), testing::HasSubstr("2024 рік закрито"));
        }
    }
    EXPECT_TRUE(stored_files(tree) == closed);
    EXPECT_EQ(both(ORD, ORD.doz), "5 | 10 1");
    // The year switch reads the year again, so it works on in the closed year or in the next one.
    const Reload reload = [&] { load_settings(other.session); };
    ASSERT_TRUE(switch_year(other.session, "DATA24", reload));
    add_order(other.tables, zoria_1, december, 4);
    ASSERT_TRUE(switch_year(other.session, "DATA", reload));
    add_order(other.tables, zoria_1, january, 3);
    EXPECT_EQ(both(ORD, ORD.doz), "5 3 | 10 1 4");
}

/// Runs the work with a fault at one file operation after another, each time on what the last run left behind.
/// Only every `stride`th operation is tried unless KRIOSTOR_EVERY_FAULT is set.
void YearClosing::expect_all_or_nothing(int stride, const std::function<void(Session&)>& work) {
    using Fault = FailingFiles::Fault;
    // Each attempt is a new PC on the same tree, with its own host and session. The fault is armed
    // after the session has been built, so the steps are counted over the work itself.
    const auto attempt = [&](Fault fault, int step) {
        Host host = tree.other_pc();
        FailingFiles& files = FailingFiles::install(host);
        Session pc(host, dialogs);
        pc.nyear = 2024;
        files.arm(fault, step);
        try {
            work(pc);
            return true;
        } catch (const Error&) {
            return false;
        }
    };
    const auto before = stored_files(tree);
    // `stored_files` does not see an empty folder, so the presence of DATA24 is compared
    // separately.
    const bool had_folder = tree.host.is_folder("DATA24");
    if (qEnvironmentVariableIsSet("KRIOSTOR_EVERY_FAULT")) stride = 1;
    // The loop has no upper bound: it ends once a run gets through to the new data, at the latest
    // when `step` lies beyond the last file operation of the work.
    for (int step = 1;; step += stride) {
        for (const Fault fault : {Fault::once, Fault::for_good, Fault::killed}) {
            // A kill ends the whole process, so that fault runs in a child, and exit status 0
            // stands for a finished run.
            const bool done = fault == Fault::killed ? status_of(start_child([&] { return attempt(fault, step); })) == 0
                                                     : attempt(fault, step);
            // Opening the tables rolls back what a broken run left half done, so this must come
            // before the files are compared.
            const Tables recovering(tree.host);
            if (stored_files(tree) == before) {
                // With the old data in place, the work must have reported a failure; success
                // without a change would be a lost closing.
                ASSERT_FALSE(done) << "step " << step;
                ASSERT_EQ(tree.host.is_folder("DATA24"), had_folder) << "step " << step;
            } else {
                // A process killed after its commit leaves the new data without having reported
                // success, so that fault alone may end here undone.
                EXPECT_TRUE(done || fault == Fault::killed) << "step " << step;
                // Makes sure that faults did strike earlier: with a stride of 53 the first step is
                // 1 and the next 54, so passing at step 1 fails the test.
                EXPECT_GT(step, 50);
                RecordProperty("steps", step);
                return;
            }
        }
    }
}

TEST_F(YearClosing, AFaultLeavesTheOldYearOrTheNew) {
    // Each listed table only repeats the same file operations.
    Transaction change(tables);
    change.clear(RE_IND);
    change.clear(CP_DOV);
    change.append(CP_DOV, {{CP_DOV.fname, "BULL"}});
    change.commit();
    // The first run that succeeds leaves the closed year in place, and the checks below read what
    // it wrote.
    expect_all_or_nothing(53, [](Session& pc) { zakl(pc); });
    EXPECT_EQ(both(ORD, ORD.doz), "5 | 10");
    EXPECT_EQ(both(OB, OB.ost), "1350 | 1000");
    EXPECT_EQ(both(BANK, BANK.ostdoz), "90 | 100");
}

// The archive holds the year before its closing, so restoring it takes the closing back. Closing
// again must then give the same figures as closing once, with no balance carried twice.
TEST_F(YearClosing, AFaultInTheWayBackLeavesTheOldDataOrTheRestored) {
    pack_data(session, "D:\\BEFORE.ZIP", table_masks("DATA", {"GLOB", "ORD", "NADP", "OB", "BANK"}));
    zakl(session);
    expect_all_or_nothing(5, [](Session& pc) { vidnovl(pc, "D:\\BEFORE.ZIP"); });
    // After the restore GLOB is that of 2024 again, and the session must read it before it can
    // close the year anew.
    read_glob(session);
    zakl(session);
    EXPECT_EQ(both(ORD, ORD.doz), "5 | 10");
    EXPECT_EQ(both(OB, OB.ost), "1350 | 1000");
}

TEST_F(YearClosing, ARestoreKilledOnItsWayLeavesTheOldDataAndTheWriterLockFree) {
    const QString archive = next_archive(session);
    pack_data(session, archive, {"DATA", "ALLDAT"});
    add_order(tables, zoria_1, january, 3);
    const auto before = stored_files(tree);
    // A short wait makes a lock left behind show up soon at each step.
    tables.set_patience(std::chrono::milliseconds(50));
    // From the safety archive to the restore's commit, which a kill leaves to the next session to roll back.
    for (int step = 1;; step += step / 2 + 1) {
        const pid_t child = start_child([&] {
            Host host = tree.other_pc();
            FailingFiles::install(host).arm(FailingFiles::Fault::killed, step);
            Session pc(host, dialogs);
            pc.settings = session.settings;
            // Held until the child ends, so that nothing changes between the safety archive and
            // the restore.
            const Hold still = require_safety_archive(pc, archive);
            vidnovl(pc, archive);
            return true;
        });
        const bool done = status_of(child) == 0;
        // Even an empty commit needs the writer lock, so it fails if the killed process still
        // holds it.
        EXPECT_NO_THROW(Transaction(tables).commit()) << "the writer lock is left held at step " << step;
        // Changed data ends the loop as well, since a kill can fall just after the commit.
        if (done || stored_files(tree) != before) break;
    }
    // The order of 3 doses was saved after the archive was made, so the restore takes it away.
    EXPECT_EQ(column(ORD, ORD.doz), "10 5");
}

TEST_F(YearClosing, OnePcArchivesClosesAndLooksBack) {
    session.user.is_privileged = false;
    // There is no drive Q, so the archive cannot be written and the closing must stop there. With
    // the path on D the same key works in the form that is still open.
    session.settings.parfile = "Q:\\L_";
    answer<Zakl>([&](Zakl&) {
        EXPECT_FALSE(control("Закрити рік").is_visible());
        picture("zakl");
        type("{Enter}");
        EXPECT_THAT(dialogs.told(), ElementsAre("Створити архів не вдалося!\nОперація відміняється."));
        session.settings.parfile = "D:\\Archive\\L_";
        type("{Enter}");
    });
    run("zakl");
    EXPECT_THAT(dialogs.told(), ElementsAre("Переіндексація завершена успішно.", "Переіндексація завершена успішно."));
    EXPECT_THAT(tree.host.files_in("D:\\Archive"), ElementsAre("L_2025_01_10_01.ZIP"));

    // DATA99 has the name of a year's folder but nothing in it; DATABASE does not have such a
    // name. The list therefore has three rows: DATA, DATA24 and DATA99.
    for (const char* folder : {"DATA99", "DATABASE"}) tree.host.make_folder(folder);
    answer<VibDir>([&](VibDir&) {
        EXPECT_EQ(grid().row_count(), 3);
        EXPECT_THAT(grid().texts(0), ElementsAre("DATA", "Поточний 2025 рiк"));
        picture("vib_dir");
        type("{Down}{Enter}{Enter}");
    });
    run("vib_dir");
    EXPECT_EQ(std::pair(session.nyear, session.pyear), std::pair(2024, 2025));

    // Two rows down is DATA99, which has no file of settings, so the session stays in DATA24,
    // where the previous choice took it.
    answer<VibDir>("{Down}{Down}{Enter}{Enter}");
    run("vib_dir");
    EXPECT_THAT(dialogs.told(), ElementsAre(says("Немає файлу з глобальними установками")));
    EXPECT_EQ(tables.data_folder(), "DATA24");
}

TEST_F(YearClosing, AClosingIsToldAlsoWhenTheNewYearsSettingsCannotBeRead) {
    session.user.is_privileged = true;
    // Takes the place of the command from the fixture, so the closing succeeds and the reading of
    // the settings after it fails.
    desktop.commands.add(cmd::ust,
                         [] { throw Error("Установки не перечитано, тож діють попередні.\nGLOB пошкоджено."); });
    answer<Zakl>([&](Zakl&) { click("Закрити рік"); });
    run("zakl");
    // Both facts come in one message, the closing first, so the failed reading is not taken for a
    // failed closing.
    const QString told = "2024 рік закрито.\n\nУстановки не перечитано, тож діють попередні.\nGLOB пошкоджено.";
    EXPECT_THAT(dialogs.told(), ElementsAre(told));
    picture_of_message("zakl_unread", {told, Icon::stop});
    EXPECT_EQ(column(in_folder("DATA24", ORD), ORD.doz), "10");
}

TEST_F(YearClosing, AVisitToTheClosedYearTellsWhatItDidOrWhyItFailedBeforeAFailedWayBack) {
    zakl(session);
    load_settings(session);
    QStringList unreadable;
    // Fails for the folders named in `unreadable`, so a case can break the way there, with DATA24,
    // or the way back, with DATA.
    const Reload reload = [&] {
        const QString folder = tables.data_folder();
        if (unreadable.contains(folder)) throw Error("Установки " + folder + " не перечитано.");
        load_settings(session);
    };
    const auto done = [](QString text) { return [text] { return text; }; };
    const auto fails = [](QString text) {
        // The return type is written out because both paths throw and leave nothing to deduce it
        // from.
        return [text]() -> QString {
            if (text.startsWith("Зайнято")) throw InUse(text);
            throw Error(text);
        };
    };
    // A session that cannot read the settings of a folder stays in the one whose settings it has.
    const struct {
        YearWork work;
        QStringList unreadable;
        QString told;  ///< "" where nothing is
        // True for a table in use when the way back succeeded. If the way back fails too, the same
        // failure arrives as a plain Error, as the session has not returned to where it started.
        bool in_use;
        // When DATA24 itself cannot be read, the work is not run: the message has just the unread
        // settings, and the session remains in DATA.
        QString stays_in;
    } cases[] = {
        {done("Зроблено."), {"DATA"}, "Зроблено.\n\nУстановки DATA не перечитано.", false, "DATA24"},
        {done(""), {"DATA"}, "Установки DATA не перечитано.", false, "DATA24"},
        {done("Зроблено."), {}, "", false, "DATA"},
        {fails("Не зроблено."), {"DATA"}, "Не зроблено.\n\nУстановки DATA не перечитано.", false, "DATA24"},
        {fails("Зайнято іншим ПК."), {}, "Зайнято іншим ПК.", true, "DATA"},
        {fails("Зайнято іншим ПК."), {"DATA"}, "Зайнято іншим ПК.\n\nУстановки DATA не перечитано.", false, "DATA24"},
        {fails("Не зроблено."), {"DATA24"}, "Установки DATA24 не перечитано.", false, "DATA"},
    };
    int pictured = 0;
    for (const auto& [work, folders, told, in_use, stays_in] : cases) {
        SCOPED_TRACE(told.toStdString());
        // Each case starts in DATA with its settings read, before `unreadable` is set; a case
        // before it may have ended in DATA24.
        tables.set_data_folder("DATA");
        load_settings(session);
        unreadable = folders;
        QString message;
        bool was_in_use = false;
        try {
            visit_year(session, "DATA24", reload, work);
        } catch (const Error& failure) {
            message = failure.message();
            // The catch takes InUse by its base class, so the cast tells the two apart.
            was_in_use = dynamic_cast<const InUse*>(&failure) != nullptr;
        }
        EXPECT_EQ(message, told);
        if (!message.isEmpty()) picture_of_message("visit_year_" + QString::number(++pictured), {message, Icon::stop});
        EXPECT_EQ(was_in_use, in_use) << "only what nothing was done for may be tried again";
        EXPECT_EQ(tables.data_folder(), stays_in);
        // The session and its tables must agree on the folder, or the settings of one year would
        // be used with the data of another.
        EXPECT_EQ(session.year_folder, stays_in);
    }
}

TEST_F(YearClosing, TheClosedYearsArchiveIsToldAlsoWhenTheSettingsCannotBeReadOnTheWayBack) {
    take_role(marker::base2);
    const QString unread = "Установки не перечитано, тож діють попередні.\n"
                           "Таблиця DATA\\OD.DBF використовується іншим користувачем або вікном.";
    bool unreadable = false;
    const ClosingHooks hooks{[&] { zakl(session); },
                             [&] {
                                 // Fails in DATA alone, so the last step can visit DATA24 and make
                                 // its archive but cannot read the settings on its return.
                                 if (unreadable && tables.data_folder() == "DATA") throw Error(unread);
                                 load_settings(session);
                             }};
    QString handed_over;
    const std::vector<ClosingStep> steps = zakl_dt_steps(session, hooks, handed_over);
    ASSERT_EQ(steps.back().caption, "Архівація 2024 року");
    // All steps but the last run with readable settings; the fault is switched on for the archive
    // step alone.
    for (std::size_t step = 0; step + 1 < steps.size(); ++step) steps[step].run();
    unreadable = true;
    QString told;
    try {
        steps.back().run();
    } catch (const Error& failure) {
        told = failure.message();
    }
    EXPECT_EQ(told, "Архівний файл D:\\Archive\\L$2024.ZIP - створено.\n\n" + unread);
    picture_of_message("zakl_dt_archived_unread", {told, Icon::stop});
    EXPECT_TRUE(tree.host.exists("D:\\Archive\\L$2024.ZIP"));
    EXPECT_EQ(std::pair(tables.data_folder(), session.nyear), std::pair(QString("DATA24"), 2024));
}

TEST_F(YearClosing, BalancesCarriedFrom2005AreToldAlsoWhenTheSettingsCannotBeReadOnTheWayBack) {
    // DATA05 is a copy made while the data said 2005, so it passes for the closed year whose
    // balances `ost_n` carries into DATA.
    set_year(2005);
    copy_data_to("DATA05");
    set_year(2024);
    desktop.commands.add(cmd::ust, [&] {
        if (tables.data_folder() == "DATA") throw Error("Установки не перечитано, тож діють попередні.");
        load_settings(session);
    });
    Transaction change(tables);
    // Emptied after the copy was made, so balances found in DATA at the end can have come only
    // from DATA05, and were kept despite the error.
    change.clear(OB);
    change.commit();
    EXPECT_THAT([&] { run("ost_n"); },
                testing::ThrowsMessage<Error>(testing::Eq("Залишки в наступному році змінено.\n\n"
                                                          "Установки не перечитано, тож діють попередні.")));
    EXPECT_EQ(std::pair(tables.data_folder(), session.nyear), std::pair(QString("DATA05"), 2005));
    EXPECT_FALSE(column(in_folder("DATA", OB), OB.gosp).isEmpty());
}

TEST_F(YearClosing, NothingIsSavedBetweenTheMainPcsArchiveAndItsMerge) {
    take_role(marker::base1);
    // A copy of this PC's own data takes the part of the second PC's archive. The merge must not
    // double what both have, so the orders remain 10 and 5.
    pack_data(session, closing_archive(session, 2024), {"DATA"});
    OtherPc other(tree, session);
    load_settings(other.session);
    other.tables.set_patience(std::chrono::milliseconds(50));
    const ClosingHooks hooks{[&] { zakl(session); }, [&] { load_settings(session); }};
    const std::vector<ClosingStep> steps = zakl_kt_steps(session, hooks);
    ASSERT_EQ(steps[2].caption, "Відновлення даних з ПК-Дт (для закриття)");
    steps[0].run();
    steps[1].run();
    // Tried between the archive and the merge. The steps have to keep the writer lock across this
    // gap, not take it anew in each one.
    const bool refused = is_refused([&] { add_order(other.tables, zoria_1, december, 7); });
    steps[2].run();
    EXPECT_TRUE(refused) << "the order is in neither the archive nor the merged data";
    EXPECT_EQ(column(ORD, ORD.doz), "10 5");
    add_order(other.tables, zoria_1, december, 7);
    EXPECT_EQ(column(ORD, ORD.doz), "10 5 7") << "the merge lets the other PCs save again";
}

TEST_F(YearClosing, NothingIsSavedBetweenTheSecondPcsHandOverAndItsClosing) {
    take_role(marker::base2);
    OtherPc other(tree, session);
    load_settings(other.session);
    other.tables.set_patience(std::chrono::milliseconds(50));
    const ClosingHooks hooks{[&] { zakl(session); }, [&] { load_settings(session); }};
    // Handed over empty and read after the steps have run, when it names the archive meant for the
    // main PC.
    QString handed_over;
    const std::vector<ClosingStep> steps = zakl_dt_steps(session, hooks, handed_over);
    ASSERT_EQ(steps[3].caption, "Закриття 2024 року");
    for (int step = 0; step < 3; ++step) steps[step].run();
    const bool refused = is_refused([&] { add_order(other.tables, zoria_1, december, 7); });
    steps[3].run();
    EXPECT_TRUE(refused) << "the closed year holds an order that the main PC never receives";
    const UnpackedArchive unpacked(tree.host, dialogs, handed_over, {"DATA"});
    // The archive still has January's orders, whereas DATA24 holds those of 2024 alone, so both
    // sides are cut to that year before they are compared.
    const auto of_2024 = [&](const TableRef& orders) {
        QStringList doses;
        for (const Row& order : tables[orders]) {
            if (QDate(order[ORD.dat]).year() == 2024) doses << QString::number(order[ORD.doz]);
        }
        return doses;
    };
    EXPECT_EQ(of_2024(in_folder(unpacked.path("DATA"), ORD)), of_2024(in_folder("DATA24", ORD)));
}

TEST_F(YearClosing, APairClosesTheSecondPcFirst) {
    take_role(marker::base2);
    session.user.is_privileged = true;
    OtherSite main(tree, marker::base1);
    main.tree.now = tree.now;
    pay(main.tables, zoria_1, december, 100);
    const ClosingHooks hooks{[&] { zakl(main.session); }, [&] { load_settings(main.session); }};
    // The steps are made anew at each call, so the second attempt does not depend on what the
    // refused one had reached.
    const auto close_main = [&] {
        for (const ClosingStep& step : zakl_kt_steps(main.session, hooks)) step.run();
    };
    // The main PC cannot close before the archive of the second PC has reached it.
    EXPECT_THAT(close_main, testing::ThrowsMessage<Error>(testing::HasSubstr("Закриття року НЕМОЖЛИВЕ!")));

    answer<ZaklDk>([&](ZaklDk&) {
        // The focus starts on the exit, so Enter pressed by habit does not close the year.
        EXPECT_EQ(focused(), "Вихід");
        picture("zakl_dk");
        click("Закрити рік");
    });
    answer<ClosingProgress>([&](ClosingProgress& form) {
        form.act([&] { form.run_steps(); });
        picture("zakl_dt");
        type("F:\\year{Tab}{Enter}{Esc}");
    });
    run("zakl");
    EXPECT_THAT(dialogs.told(), ElementsAre("Копіювання пройшло успішно!"));
    EXPECT_THAT(tree.host.files_in("D:\\Archive"),
                testing::UnorderedElementsAre("L$2024Z.ZIP", "L$2025_01_10_01.ZIP", "L$2024.ZIP"));
    EXPECT_EQ(std::pair(session.nyear, session.old_year()), std::pair(2025, false));

    // The flash disk F is the same folder for both installations, so the file written there by the
    // second PC can be copied from here.
    copy_into(main.session, "F:\\year\\L$2024Z.ZIP", archive_folder(main.session));
    close_main();
    // 1000 + 600 - 250 from the second PC, less the 100 paid at the main one, gives 1250. The
    // closed year has both payments.
    EXPECT_EQ(column_of(main.tables, OB, OB.ost), "1250");
    EXPECT_EQ(column_of(main.tables, in_folder("DATA24", NADP), NADP.sum), "100 250");
    EXPECT_TRUE(main.tree.host.exists("D:\\Archive\\L_2024.ZIP"));
}

}  // namespace
}  // namespace kriostor
