/*
 * Brings the tables of the year in use up to date and fills the session from them, all within one
 * call of ust. ust first copies the session's fields into Loaded, then read_settings works in a
 * fixed order: roles, the OD settings, GLOB, the other tables, the month and the derived values.
 * If that fails, the copy goes back into the session. Each upgrade step first tests whether it is
 * needed, so a repeated run finds nothing to do.
 */
#include "shell/settings_loader.h"

#include "foundation/load_settings.h"
#include "foundation/markers.h"
#include "foundation/setting_keys.h"
#include "platform/text/strings.h"
#include "schema/shell_tables.h"
#include "schema/stock_tables.h"
#include "shell/table_upgrades.h"
#include "shell/upgrade_steps.h"

namespace kriostor {
namespace {

RowTest key_is(const QString& key) {
    return [key](const Row& row) { return row[OD.zn].trimmed() == key; };
}

// Matches a part anywhere in the key, so "ADDR1" would also find a longer key that contains it;
// key_is compares the whole trimmed key.
RowTest key_contains(const QStringList& parts) {
    return [parts](const Row& row) {
        return std::ranges::any_of(parts, [&](const QString& part) { return row[OD.zn].contains(part); });
    };
}

// Gives an empty Row when nothing matches. Callers test it as a bool or read a blank value from
// it.
Row first_setting(Tables& tables, const RowTest& test) {
    const std::vector<Row> rows = tables[OD].rows();
    const auto found = std::ranges::find_if(rows, test);
    return found == rows.end() ? Row() : *found;
}

void mark_whole_numbers(Transaction& change) {
    edit_rows(change, OD, [](Row& row) {
        const QString key = row[OD.zn];
        row.set(OD.intg, key.startsWith("BEG") || key.startsWith("DB") || key.startsWith("DAYAR"));
    });
}

/// The address was once kept in three rows.
void merge_address(Tables& tables) {
    // A filled ADDR1 is the sign that the merge is still to be done, and without an ADDR row there
    // is nothing to merge into.
    const auto needed = [&] {
        return !is_blank(first_setting(tables, key_contains({"ADDR1"}))[OD.value]) &&
               any_row(tables, OD, key_is("ADDR"));
    };
    upgrade_if(tables, needed, [&](Transaction& change) {
        const Row address = first_setting(tables, key_is("ADDR"));
        QString merged = address[OD.value].trimmed();
        // With ADDR "a", ADDR1 "b" and ADDR2 "c" the result is "a, b, c".
        for (const char* key : {"ADDR1", "ADDR2"}) {
            const Row part = first_setting(tables, key_contains({key}));
            if (!part) continue;
            merged += ", " + part[OD.value].trimmed();
            // The parts are emptied in the same transaction that writes the joined address; left
            // filled, they would be appended again at the next run.
            change.update(part, {{OD.value, ""}});
        }
        change.update(address, {{OD.value, merged}});
    });
}

void remove_obsolete_keys(Tables& tables) {
    const auto moved = [](const Row& row) { return row[OD.zn].startsWith("PATH_ORS"); };
    upgrade_if(
        tables, [&] { return any_row(tables, OD, moved); },
        [&](Transaction& change) { remove_where(change, OD, moved); });

    // One key containing "B_" stands for the whole cleaning. Once those are gone the other parts
    // are no longer looked for, and until then any key that contains one of the listed parts is
    // removed.
    const auto never_cleaned = [&] { return any_row(tables, OD, key_contains({"B_"})); };
    upgrade_if(tables, never_cleaned, [](Transaction& change) {
        remove_where(change, OD, key_contains({"B_", "P_", "PRINTER", "NGOSP2", "KODPDV", "TRANSP"}));
        change.pack(OD);
    });
}

/// A PC without a drive D: still starts; whatever needs the folder later says that it is missing.
void offer_folder(const Host& host, const QString& folder) {
    try {
        if (!host.is_folder(folder)) host.make_folder(folder);
    } catch (const Error&) {
    }
}

void upgrade_od(Tables& tables) {
    using enum ColumnStep::Kind;
    // The columns come first: the steps below write the joined address into the widened value and
    // set type on BEG.
    upgrade_columns(tables, {
                                {OD, add, {OD.intg}, mark_whole_numbers},
                                {OD, widen, {OD.comment}},
                                {OD, add, {OD.grp}},
                                {OD, widen, {OD.value}},
                                {OD, add, {OD.type}},
                            });
    merge_address(tables);
    // Asked before the loop below adds keys, so it sees only the rows that were there already.
    if (!any_row(tables, OD, key_is("PATH1C"))) offer_folder(tables.host(), "D:\\0");
    for (const SettingKey& key : early_keys()) add_unless(tables, OD, key_is(key.zn), {key.row()});
    remove_obsolete_keys(tables);
    // Saved only when the type differs, so that an up-to-date table is not written to.
    if (const Row beg = first_setting(tables, key_is("BEG")); beg && beg[OD.type] != "N")
        tables.save(Row(beg).set(OD.type, "N"));
}

// Needs read_od to have filled the printed settings, because a key counts as missing by what is
// found there.
void add_late_keys(Session& session) {
    std::map<QString, Value>& known = session.settings.printed;
    std::vector<SettingKey> missing = late_keys(session.settings);
    // A key that is known but holds a value of another kind also counts as missing: it gets a new
    // row and its value in the session is replaced. contains comes first, so the subscript never
    // inserts a key.
    std::erase_if(missing, [&](const SettingKey& key) {
        return known.contains(key.variable()) && known[key.variable()].kind() == key.published().kind();
    });
    if (missing.empty()) return;

    Transaction change(session.tables);
    for (const SettingKey& key : missing) {
        change.append(OD, key.row());
        // The session is changed before the commit; should the commit throw, ust puts the old
        // settings back.
        known[key.variable()] = key.published();
    }
    change.commit();
}

/// This enterprise's invoices never bear the signatures.
void force_unsigned_invoices(Session& session) {
    // Once pdb is not zero nothing is written, so the rows are saved at the first reading only.
    if (session.settings.pidk != "51830427" || session.settings.number("pdb") != 0) return;
    session.settings.printed["pdb"] = 1;
    for (Row& row : session.tables[OD].find_all(OD.zn, "DB")) session.tables.save(row.set(OD.value, "1"));
}

/// The working month follows the latest order entered.
void raise_month(Session& session) {
    QDate latest;
    session.tables.pass(
        ORD,
        [&](const Row& order) {
            latest = order[ORD.dat];
            // Ends the pass after one row, so the date is that of the last order in the table and
            // not the greatest date in it.
            return false;
        },
        Tables::Order::from_last);
    // The month is only ever raised, and only within the working year: in 2024 with month 3, a
    // last order from May gives 5, while one from February or from 2025 changes nothing. Without
    // orders the date is null, its year is 0, and the method ends here.
    if (latest.year() != session.nyear || latest.month() <= session.zv_mis) return;
    session.zv_mis = latest.month();
    if (Row month = session.tables[GLOB].find(GLOB.kod, "tec_mis"))
        session.tables.save(month.set(GLOB.znach, session.zv_mis));
}

void settle_roles(Session& session) {
    // Comes first, because the test below reads the roles.
    read_roles(session);
    // Pairs of PCs that were at work in 2016 took the technicians' money into the settlements.
    if (session.pbase == BaseRole::single || session.ptso_ob || session.today().year() != 2016) return;
    marker::tso_ob.set(session.host);
    marker::d_tso.set(session.host);
    session.ptso_ob = true;
}

/// What a reading of the settings fills in. A reading that fails puts back what was in force before it, and with it
/// the check that this session saves nothing into a year other than the one it read.
struct Loaded {
    explicit Loaded(const Session& session)
        : settings(session.settings),
          nyear(session.nyear),
          zv_mis(session.zv_mis),
          year_folder(session.year_folder),
          pbase(session.pbase),
          pls(session.pls),
          ptso_ob(session.ptso_ob),
          pis_rf(session.pis_rf),
          plsper(session.plsper) {}

    // Must cover every session field that read_settings can change; a new one belongs in the
    // constructor, here and among the members.
    void put_back(Session& session) const {
        session.settings = settings;
        session.nyear = nyear;
        session.zv_mis = zv_mis;
        session.year_folder = year_folder;
        session.pbase = pbase;
        session.pls = pls;
        session.ptso_ob = ptso_ob;
        session.pis_rf = pis_rf;
        session.plsper = plsper;
    }

    Settings settings;
    int nyear;
    int zv_mis;
    QString year_folder;
    BaseRole pbase;
    LabRole pls;
    bool ptso_ob;
    bool pis_rf;
    bool plsper;
};

bool read_settings(Session& session) {
    // The year is read anew: until then this session's changes belong to no year in particular.
    session.year_folder.clear();
    if (!session.tables.exists(GLOB)) {
        session.dialogs.show({.text = "ПОМИЛКА!!!\nНемає файлу з глобальними установками", .icon = Icon::none});
        return false;
    }
    settle_roles(session);
    // An old year without OD skips the whole block, while in the current year the upgrade goes
    // ahead even when OD is absent.
    if (!session.old_year() || session.tables.exists(OD)) {
        upgrade_od(session.tables);
        read_od(session);
        add_late_keys(session);
        force_unsigned_invoices(session);
    }
    read_glob(session);
    upgrade_tables(session);
    // After read_glob, so that the latest order is compared with the month kept in GLOB.
    raise_month(session);

    offer_folder(session.host, "D:\\Archive");
    // D:\0 is offered only where there is no E:\0.
    if (!session.host.is_folder("E:\\0")) offer_folder(session.host, "D:\\0");
    derive_settings(session);
    return true;
}

}  // namespace

bool ust(Session& session) {
    // Taken before the first change, as read_settings clears year_folder straight away.
    const Loaded before(session);
    try {
        if (read_settings(session)) return true;
    } catch (const Error& failure) {
        before.put_back(session);
        // At the start there is nothing to go on with.
        if (before.year_folder.isEmpty()) throw;
        // From here on an earlier reading exists and is in force again, so the message says so and
        // the caller can carry on with it.
        const QString told = "Установки не перечитано, тож діють попередні.\n" + failure.message();
        // Whoever waits for a table that another PC holds may try again.
        if (dynamic_cast<const InUse*>(&failure)) throw InUse(told);
        throw Error(told);
    }
    // Reached when GLOB is absent; the year folder was already cleared by then and has to come
    // back as well.
    before.put_back(session);
    return false;
}

}  // namespace kriostor
