/*
 * Covers passwords, rights over user rows, and the register WK of who is in the program. A login
 * checks the password and, on success, fills session.user and registers the session; a change of
 * user moves that registration, and leaving ends it. The tests therefore check two sides: what the
 * session now holds, and what the tables say to other PCs.
 */
#include "shell/users.h"

#include "foundation/load_settings.h"
#include "foundation/markers.h"
#include "schema/shell_tables.h"
#include "shell/session_register.h"
#include "support/session/installation.h"

namespace kriostor {
namespace {

class Users : public Installation {
protected:
    Users() {
        // Nobody is logged in at first. The codes follow the order of entry, so the chief is 1 and
        // the clerk 2, which the tests use literally.
        session.user = {};
        chief = add_user(session, {.pcuser = "Перший"}, "головний");
        clerk = add_user(session, {.pcuser = "Другий", .pnriv = 3, .is_buh = false}, "яблуко 7");
    }

    QStringList active_users() {
        QStringList names;
        for (const Row& row : registered_sessions(tables, false)) names << row[WK.user];
        return names;
    }

    // Moves the time of day and leaves the date as it is.
    void set_time(QTime time) { tree.now.setTime(time); }

    Row chief;
    Row clerk;
};

TEST_F(Users, OnlyTheWholePasswordOfThatUserAdmits) {
    Login login(session);
    // An empty password is not counted as an attempt: the three wrong ones after it are a longer
    // text, another user's password and a mere beginning, and the last of them brings the refusal.
    EXPECT_EQ(login.check(" 2", ""), Login::Outcome::try_again);
    EXPECT_EQ(login.check(" 2", "яблуко 77"), Login::Outcome::try_again);
    EXPECT_EQ(login.check(" 2", "головний"), Login::Outcome::try_again);
    EXPECT_EQ(login.check(" 2", "яблуко"), Login::Outcome::refused);
    EXPECT_EQ(dialogs.told(), QStringList{"Третій раз поспіль пароль введено невірно!"});
    EXPECT_TRUE(registered_sessions(tables, true).empty());

    // The count belongs to the Login object, so a new one starts afresh.
    EXPECT_EQ(Login(session).check(" 2", "яблуко 7"), Login::Outcome::admitted);
    EXPECT_EQ(session.user.pclu, "2");
    EXPECT_EQ(session.user.pnriv, 3);
    EXPECT_FALSE(session.user.is_buh || session.user.is_privileged);
    EXPECT_FALSE(tree.host.read_file("DATA\\PVCD.DAT").contains(encode(u"яблуко")));
}

TEST_F(Users, AChangeOfUserMovesTheRegistrationOnlyOnSuccess) {
    ASSERT_TRUE(log_in(session, "1", "головний"));
    EXPECT_TRUE(session.user.is_privileged);
    EXPECT_FALSE(log_in(session, "2", "ні"));
    // The failed change must leave the first user registered, and the successful one below must
    // replace him, not add a second entry.
    EXPECT_EQ(active_users(), QStringList{"Перший"});
    EXPECT_TRUE(log_in(session, "2", "яблуко 7"));
    EXPECT_EQ(active_users(), QStringList{"Другий"});
}

TEST_F(Users, ACodeNeverInheritsAPassword) {
    // Leaves a password under a code that has no user yet. The next new user gets this very code,
    // and the old password must not admit him.
    set_password(session, "3", "покинутий");
    Row next = tables[USERS].new_row();
    start_user(session, next);
    EXPECT_EQ(next[USERS.lux], " 3");
    EXPECT_FALSE(password_matches(session, "3", "покинутий"));

    add(LUX_PIC, {{LUX_PIC.lux, " 2"}, {LUX_PIC.photo, QByteArray("BM")}});
    delete_user(session, clerk);
    pack_users(tables);
    // What remains is the chief's row and his password, 1 + 1 + 0 = 2: the clerk's password and
    // photo go with him.
    EXPECT_EQ(tables[USERS].record_count() + tables[PVCD].record_count() + tables[LUX_PIC].record_count(), 2);
    EXPECT_TRUE(password_matches(session, "1", "головний"));
}

TEST_F(Users, RightsOverRows) {
    const Row administrator = add_user(session, {.pcuser = "Третій"}, "три");
    ASSERT_TRUE(log_in(session, "3", "три"));
    EXPECT_TRUE(may_add_user(session) && may_edit_user(session, clerk) && may_delete_user(session, clerk));
    EXPECT_FALSE(may_edit_user(session, chief) || may_delete_user(session, chief));

    ASSERT_TRUE(log_in(session, "2", "яблуко 7"));
    EXPECT_TRUE(may_edit_user(session, clerk) && may_delete_user(session, clerk));
    EXPECT_FALSE(may_add_user(session) || may_edit_user(session, administrator) ||
                 may_delete_user(session, administrator));
    // Each refusal is told once: two over the chief and three to the clerk. The || chains reach
    // each call because the ones before it return false.
    EXPECT_EQ(dialogs.told().size(), 5);
}

TEST_F(Users, AClerkGivesTheOldPasswordFirst) {
    ASSERT_TRUE(log_in(session, "2", "яблуко 7"));
    EXPECT_FALSE(change_password(session, "2", "", "нове", "нове"));
    EXPECT_FALSE(change_password(session, "2", "ні", "нове", "нове"));
    // The old password is right here, so the complaint is about the confirmation. This also shows
    // that the two refusals before changed nothing.
    EXPECT_FALSE(change_password(session, "2", "яблуко 7", "нове", "інше"));
    EXPECT_EQ(dialogs.told(), QStringList({"Не введено старий пароль!", "Неправильно введено старий пароль!",
                                           "Неправильно введено підтвердження пароля!"}));
    // A password too long to store throws, and the present one stays valid, as the next change
    // relies on it.
    EXPECT_THROW(set_password(session, "2", QString(300, 'x')), Error);
    EXPECT_TRUE(change_password(session, "2", "яблуко 7", "нове", "нове"));
    EXPECT_TRUE(password_matches(session, "2", "нове"));
}

TEST_F(Users, TheStopRuleSparesTheMainPc) {
    session.plmain_pc = false;
    // The ban lasts from 22:00 through the whole minute of 22:30: 22:30:59 is still inside, 22:31
    // is not.
    const std::pair<QTime, bool> cases[] = {
        {{21, 59, 59}, false}, {{22, 0}, true}, {{22, 31}, false}, {{22, 30, 59}, true}};
    for (const auto& [time, shut_out] : cases) {
        set_time(time);
        EXPECT_EQ(is_shut_out(session), shut_out);
    }
    // Privilege lifts the ban by the hour but not the entry_ban marker, while the main PC is
    // exempt from both.
    session.user.is_privileged = true;
    EXPECT_FALSE(is_shut_out(session));
    marker::entry_ban.set(tree.host);
    EXPECT_TRUE(is_shut_out(session));
    session.plmain_pc = true;
    EXPECT_FALSE(is_shut_out(session));
}

TEST_F(Users, TheCloseTimerKeepsEarlierLogoutTimes) {
    const QDateTime yesterday(QDate(2024, 3, 11), QTime(17, 0));
    // Already logged out, so closing must not overwrite his time. The active row below is the one
    // that gets the present moment.
    const Row left = add(WK, {{WK.comp, "СКЛАД"}, {WK.user, "Вийшов"}, {WK.dat2, yesterday}});
    const Row working = add(WK, {{WK.comp, "КАСА"}, {WK.user, "Працює"}, {WK.active, true}});
    marker::entry_ban.set(tree.host);
    EXPECT_FALSE(may_reindex(session));

    set_time({22, 0});
    close_for_maintenance(session);
    EXPECT_EQ(dialogs.told().size(), 1);
    // The rows in hand are from before the closing, so they are read again.
    EXPECT_EQ(tables.reread(left)[WK.dat2], yesterday);
    EXPECT_EQ(tables.reread(working)[WK.dat2], tree.host.now());
    EXPECT_TRUE(may_reindex(session));
}

TEST_F(Users, TheRegisterIsTheLiveOneInAClosedYear) {
    add(WK, {{WK.comp, "КАСА"}, {WK.user, "Працює"}, {WK.active, true}});
    add(WK, {{WK.comp, "СКЛАД"}, {WK.active, true}});
    // The register must not follow the switch to another data folder: the entries made before it
    // are still listed.
    tables.set_data_folder("DATA23");
    ASSERT_TRUE(log_in(session, "1", "головний"));
    EXPECT_EQ(active_users(), QStringList({"", "Перший", "Працює"}));

    clear_other_sessions(session);
    EXPECT_EQ(active_users(), QStringList{"Перший"});
    // Three rows become two: one is deleted outright, while another stays in the table without
    // counting as active.
    EXPECT_EQ(tables[WK].size(), 2);
}

TEST_F(Users, AYearClosedOnAnotherPcStillLetsThisOneChangeUserAndLeave) {
    ASSERT_TRUE(log_in(session, "1", "головний"));
    OtherPc other(tree, session);
    load_settings(other.session);
    Transaction closing(other.tables);
    // From now on the stored year is one ahead of this session's, which is what makes the year's
    // tables refuse it.
    closing.update(closing[GLOB].find(GLOB.kod, "year_vv"), {{GLOB.znach, session.nyear + 1}});
    closing.commit();

    // Who is in the program belongs to no year; the year's own tables stay refused.
    EXPECT_TRUE(log_in(session, "2", "яблуко 7"));
    EXPECT_EQ(active_users(), QStringList{"Другий"});
    EXPECT_THROW(add(USERS, {{USERS.lux, " 9"}}), Error);
    // Signs the session off, which must work although the year has moved on, or the user would
    // stay listed as present.
    wk(session, true);
    EXPECT_TRUE(active_users().isEmpty());
}

}  // namespace
}  // namespace kriostor
