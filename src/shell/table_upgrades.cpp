/*
 * Compares the stored tables with the schema and makes good what is absent or out of date, one
 * group of tables after another. Lists of steps pair a table or its columns with an optional fill
 * function, and the fill runs in the transaction that makes the table or column, so both are
 * committed together. upgrade_tables() fixes the order of the groups, and several groups depend on
 * what an earlier one has left behind. The remaining functions complete lists row by row or
 * rewrite stored values in place.
 */
#include "shell/table_upgrades.h"

#include "foundation/free_codes.h"
#include "foundation/texts.h"
#include "platform/text/strings.h"
#include "schema/catalogues_tables.h"
#include "schema/directories_tables.h"
#include "schema/foundation_tables.h"
#include "schema/sales_tables.h"
#include "schema/service_tables.h"
#include "schema/settlements_tables.h"
#include "schema/shell_tables.h"
#include "schema/starting_rows.h"
#include "schema/stock_tables.h"
#include "schema/technicians_tables.h"
#include "schema/trips_tables.h"
#include "schema/vet_tables.h"
#include "shell/upgrade_steps.h"

namespace kriostor {
namespace {

// Packs first because the numbers come from the record positions. With record 2 of three deleted,
// the old record 3 moves to position 2 and gets number 2; packing afterwards would part the rows
// from their numbers.
void number_write_offs(Transaction& change) {
    change.pack(SPIS);
    edit_rows(change, SPIS, [](Row& row) { row.set(SPIS.spis, right_aligned(row.recno(), SPIS.spis.width)); });
}

// The packaging code is the index into the list, so code 2 gives "ОГ". Code 0, and a code outside
// the list such as 7, gives an empty abbreviation, because value() returns an empty string there.
void abbreviate_packagings(Transaction& change) {
    const QStringList abbreviations{"", "Г", "ОГ", "П", "МП"};
    edit_rows(change, FAS, [&](Row& row) { row.set(FAS.fas_sn, abbreviations.value(number_in(row[FAS.fas]))); });
}

/// Purchases that old were all made at 20 % VAT, whatever the setting is now.
void total_purchases(Transaction& change) {
    const Table lines = change[NAKLPD];
    edit_rows(change, NAKLPV, [&](Row& row) {
        const std::vector<Row> own = lines.find_all(NAKLPD.naklpv, row[NAKLPV.naklpv]);
        // A purchase without lines keeps the total it has stored; only one with lines is summed
        // anew.
        if (!own.empty()) row.set(NAKLPV.razom, total(own, NAKLPD.vsum));
        // Both results build on the razom just set, so the order of these statements matters:
        // lines of 100 and 50 give razom 150, pdv 30 and sum 180.
        row.set(NAKLPV.pdv, percent_of(row[NAKLPV.razom], 20));
        row.set(NAKLPV.sum, row[NAKLPV.razom] + row[NAKLPV.pdv]);
    });
}

// Runs once ORD.nom has its new width, since the full number would be cut again in the narrow
// column. The bull's own row supplies the number.
void restore_cut_bull_numbers(Transaction& change) {
    for (const Row& bull : change[BULL].rows()) {
        // ORD.nom.width is the width in the schema, not the old one. Orders of bulls whose number
        // is shorter than that are left as they are.
        if (bull[BULL.nom].trimmed().size() < ORD.nom.width) continue;
        for (const Row& order : change[ORD].find_all(ORD.bull, bull[BULL.bull]))
            change.update(order, {{ORD.nom, bull[BULL.nom]}});
    }
}

// Overwrites the code in all rows, which loses nothing because the column is added in the same
// commit.
void code_semen(Transaction& change) {
    edit_rows(change, BULL, [](Row& row) { row.set(BULL.num, "0511100000"); });
}

// The search is case-sensitive and either part of the name is enough. Other goods keep what the
// new column starts with.
void code_dewar_vessels(Transaction& change) {
    edit_rows(change, MAT, [](Row& row) {
        if (row[MAT.matname].contains("сос") || row[MAT.matname].contains("Дюар")) row.set(MAT.num, "9617001900");
    });
}

void copy_assigned_breeds(Transaction& change) {
    edit_rows(change, ZAKR, [](Row& row) { row.set(ZAKR.por_bull, row[ZAKR.por]); });
}

// The fields dat and pkt are named through NADP but read from whichever table is passed, so RFAKT
// and NADP_RF must have fields of those names too. The time is midnight in each call, leaving date
// and pkt as the parts that vary.
void make_keys(Transaction& change, const TableDef& table, FieldName key) {
    edit_rows(change, table, [&](Row& row) { row.set(key, fnp(row[NADP.dat], QTime(0, 0), row[NADP.pkt])); });
}

// Sets the right for users of level 1 and clears it for the others. As it runs only when the
// column is added, rights changed by hand later are not reset.
void grant_to_administrators(Transaction& change, FieldName right) {
    edit_rows(change, USERS, [&](Row& row) { row.set(right, row[USERS.riv] == 1); });
}

std::vector<ColumnStep> column_steps() {
    using enum ColumnStep::Kind;
    // A fill runs when at least one column of its step is outstanding, and it covers the whole
    // table. Adding a column to a step that has a fill would therefore run it again on tables
    // already filled; give the new column a step of its own. The missing NAKLPV.comments also
    // serves as the sign that the purchase totals are still to be worked out. The fill of OB.o1
    // edits no rows but brings the column ost to its schema definition in the same commit.
    return {
        {MAT, add, {MAT.tovar1c}},
        {MAT, add, {MAT.num}, code_dewar_vessels},
        {MAT, widen, {MAT.matname}},
        {BULL, add, {BULL.tovar1c, BULL.nakaz}},
        {BULL, add, {BULL.num}, code_semen},
        {FAS, add, {FAS.fas_sn}, abbreviate_packagings},
        {GOSP, add, {GOSP.dtime, GOSP.nakl_pkt, GOSP.l1c, GOSP.gosp1c}},
        {ZAKR, add, {ZAKR.por_bull}, copy_assigned_breeds},
        {BANKM, widen, {BANKM.rrax, BANKM.drax}},
        {SPER, widen, {SPER.klich, SPER.nom}},
        {ORD, add, {ORD.cena_zn, ORD.znpr_o, ORD.znyzh_o, ORD.no_dot}},
        {ORD, widen, {ORD.nom}, restore_cut_bull_numbers},
        {ORD, widen, {ORD.nord}},
        {SPIS, add, {SPIS.spis}, number_write_offs},
        {NAKLPV, add, {NAKLPV.comments}, total_purchases},
        {NAKLV, add, {NAKLV.dogt, NAKLV.dogd}},
        {NAKLS, add, {NAKLS.znyzh, NAKLS.znpr, NAKLS.dogt, NAKLS.dogd}},
        {V_NAKL, add, {V_NAKL.dogt, V_NAKL.dogd}},
        {RFAKT,
         add,
         {RFAKT.znyzh, RFAKT.znpr, RFAKT.dogt, RFAKT.dogd, RFAKT.sum_nadp, RFAKT.sum_no, RFAKT.sum_r, RFAKT.dat_np}},
        {RFAKT, add, {RFAKT.rf}, [](Transaction& change) { make_keys(change, RFAKT, RFAKT.rf); }},
        {RFAKT, add, {RFAKT.nadp}},
        {OB, add, {OB.o1}, [](Transaction& change) { change.set_column(OB, OB.ost); }},
        {NADP, add, {NADP.nadp}, [](Transaction& change) { make_keys(change, NADP, NADP.nadp); }},
        {NADP_RF, add, {NADP_RF.sum_vrf}},
        {NADP_RF, add, {NADP_RF.nadp}, [](Transaction& change) { make_keys(change, NADP_RF, NADP_RF.nadp); }},
        {NADP_RF, add, {NADP_RF.rf}},
        {RAICE, add, {RAICE.vodiy}},
        {RCDAT, add, {RCDAT.dat1, RCDAT.vodiy}},
        {US_DEF, add, {US_DEF.comp}},
        {USERS, add, {USERS.isvidr}, [](Transaction& change) { grant_to_administrators(change, USERS.isvidr); }},
        {USERS, add, {USERS.iszakr}, [](Transaction& change) { grant_to_administrators(change, USERS.iszakr); }},
        {PIDPYS,
         add,
         {PIDPYS.pech_b, PIDPYS.pech_b_t, PIDPYS.pech_db, PIDPYS.pech_db_t, PIDPYS.pech_d, PIDPYS.pech_d_t}},
        {FTP_CONN, widen, {FTP_CONN.pass}},
    };
}

void remove_obsolete_copies(Tables& tables) {
    const TableRef old_picture = in_folder("ALLDAT", KT_PICT);
    // The old picture is moved only while the new place is empty. Where both tables exist, neither
    // is touched.
    const auto picture_to_move = [&] { return !tables.exists(KT_PICT) && tables.exists(old_picture); };
    upgrade_if(tables, picture_to_move, [&](Transaction& change) {
        // Copy and drop share one commit, so the picture cannot be dropped without having been
        // copied.
        change.copy(old_picture, KT_PICT);
        change.drop(old_picture);
    });
    // These copies are dropped without a look at their contents or at whether the table exists
    // elsewhere.
    for (const TableRef& copy : {in_folder("ALLDAT", CTD), in_folder("ALLDAT", PIDPYS), in_folder("ALLDAT", PIDP)}) {
        upgrade_if(
            tables, [&] { return tables.exists(copy); }, [&](Transaction& change) { change.drop(copy); });
    }
}

/// The tables that start as a copy of another one, where there is one.
void copy_missing_tables(Tables& tables) {
    // Each pair is source, then destination. The source stays, and an existing destination is
    // never overwritten.
    const std::pair<TableRef, TableRef> copies[] = {{COPX, COPLS}, {FZED, ZED}, {in_folder("DATA", DORUCH), DORUCH}};
    for (const auto& copy : copies) {
        const auto needed = [&] { return !tables.exists(copy.second) && tables.exists(copy.first); };
        upgrade_if(tables, needed, [&](Transaction& change) { change.copy(copy.first, copy.second); });
    }
    // SPISD takes over the columns that OTSOD has in this installation, plus spis, but none of its
    // rows.
    const auto lacks_lines = [&] { return !tables.exists(SPISD) && tables.exists(OTSOD); };
    upgrade_if(tables, lacks_lines, [](Transaction& change) {
        std::vector<Column> columns = change[OTSOD].structure().columns();
        columns.push_back(SPISD.spis);
        change.create(SPISD, columns);
    });
}

/// Installations that still have the setting TRANSP number their vet goods differently.
void name_standard_vet_set(Transaction& change, const Session& session) {
    // Codes 1 and 2 change places. Each row is looked up once, so a row turned from 2 into 1 is
    // not turned back, as it would be by two replacements in succession.
    const QHash<QString, QString> other_codes{{"   2", "   1"}, {"   1", "   2"}, {"  22", "  26"}};
    edit_rows(change, NEW_VET, [&](Row& row) {
        if (session.settings.number("ptransp") != 0)
            row.set(NEW_VET.mat, other_codes.value(row[NEW_VET.mat], row[NEW_VET.mat]));
        // The names are looked up after the code has been settled, so they belong to the new code
        // and not to the one in the starting rows.
        row.set(NEW_VET.matname, change[MAT].find(MAT.mat, row[NEW_VET.mat])[MAT.matname]);
        row.set(NEW_VET.fasname, change[FAS].find(FAS.fas, row[NEW_VET.fas])[FAS.fasname]);
    });
}

// Gives each bull an opening price: its present cena, dated 1 January of the working year, for
// example 01/01/2026 when nyear is 2026. Bulls with no price get a row as well.
void price_bulls(Transaction& change, const Session& session) {
    for (const Row& bull : change[BULL].rows()) {
        change.append(CENA_BULL, {{CENA_BULL.bull, bull[BULL.bull]},
                                  {CENA_BULL.kl, bull[BULL.klich]},
                                  {CENA_BULL.nm, bull[BULL.nom]},
                                  {CENA_BULL.cena, bull[BULL.cena]},
                                  {CENA_BULL.dat, QDate(session.nyear, 1, 1)},
                                  {CENA_BULL.hold, 1}});
    }
}

// Does for goods what price_bulls() does for bulls, with the price taken from MAT.cen.
void price_vet_goods(Transaction& change, const Session& session) {
    for (const Row& good : change[MAT].rows()) {
        change.append(CENA_VET, {{CENA_VET.mat, good[MAT.mat]},
                                 {CENA_VET.matn, good[MAT.matname]},
                                 {CENA_VET.cena, good[MAT.cen]},
                                 {CENA_VET.dat, QDate(session.nyear, 1, 1)},
                                 {CENA_VET.hold, 1}});
    }
}

/// The account itself is the installation's to enter.
void prepare_ftp_account(Transaction& change, const Session& session) {
    // Otherwise the table stays as its starting rows left it. The row updated below is one of
    // those, since the table has been made in this same transaction.
    if (!session.settings.is_jh) return;
    change.update(change[FTP_CONN].first(),
                  {{FTP_CONN.khst, 1}, {FTP_CONN.port, 21}, {FTP_CONN.zkpo, session.settings.pidk}});
}

// The column is a template argument, so each counted column yields a plain function that fits
// TableStep::fill, which cannot carry captured values.
template <const auto& counted>
void restart_counter(Transaction& change, const Session&) {
    // Sets the counter to the highest number among the starting rows: if that is 5, valn becomes
    // 5. NREC must exist by now.
    change.update(counter_of(change, counted), {{NREC.valn, highest_number(change[counted], counted.definition.name)}});
}

/// A table that is made with its starting rows when it is missing.
struct TableStep {
    const TableDef& table;
    // Called after the starting rows are in, within the same commit. Null where those rows are
    // enough.
    void (*fill)(Transaction&, const Session&) = nullptr;
};

std::vector<TableStep> table_steps(const Session& session) {
    std::vector<TableStep> steps{
        {PGOSP},
        {PATH_ORS},
        {US_DEF},
        {KT_PICT},
        {PIDPYS},
        {PIDP},
        {ARCH_P},
        {CTD},
        {DORUCH},
        {HOLD},
        {COWS},
        {ZAKR},
        {CH},
        {NADP_RF},
        {RAICE},
        {RC},
        {RCDAT},
        {PEOP},
        {VIDR},
        {POS, restart_counter<POS>},
        {PRV, restart_counter<PRV>},
        {CENA_BULL, price_bulls},
        {CENA_VET, price_vet_goods},
        {FTP_CONN, prepare_ftp_account},
    };
    // The first year with this table is 2004; for 2003 and earlier it is not made.
    if (session.nyear > 2003) steps.push_back({NEW_VET, name_standard_vet_set});
    return steps;
}

void create_missing_tables(Session& session) {
    for (const TableStep& step : table_steps(session)) {
        const auto needed = [&] { return !session.tables.exists(step.table); };
        upgrade_if(session.tables, needed, [&](Transaction& change) {
            // If the fill throws, the commit is not reached and the table is still missing, so the
            // next start tries the whole step again.
            create_with_starting_rows(change, step.table);
            if (step.fill) step.fill(change, session);
        });
    }
}

/// NREC is made empty: its starting rows are right only for new directories.
void complete_counters(Tables& tables) {
    upgrade_if(
        tables, [&] { return !tables.exists(NREC); }, [](Transaction& change) { change.create(NREC); });
    // NREC has to exist before this loop: any_row() answers false for a missing table, and
    // counter_of() would then have nothing to work on. It is called here for its effect, so its
    // result is dropped.
    for (const TableDef& counted : {POS.definition, PEOP.definition, PRV.definition}) {
        const auto counts_it = [&](const Row& row) { return row[NREC.fname].trimmed() == counted.name; };
        upgrade_if(
            tables, [&] { return !any_row(tables, NREC, counts_it); },
            [&](Transaction& change) { counter_of(change, counted); });
    }
}

void complete_cp_dov(Session& session) {
    Tables& tables = session.tables;
    const auto name_in = [](const Row& row) { return row[CP_DOV.fname].trimmed().toUpper(); };
    // Case and outer blanks do not count. "base12" is obsolete by its beginning, while BASE21 must
    // match as a whole, so "BASE2" stays.
    const auto obsolete = [&](const Row& row) { return name_in(row).startsWith("BASE1") || name_in(row) == "BASE21"; };
    const auto needed = [&] { return any_row(tables, CP_DOV, obsolete); };
    upgrade_if(tables, needed, [&](Transaction& change) {
        remove_where(change, CP_DOV, obsolete);
        change.pack(CP_DOV);
    });

    QStringList copied{"NREC", "VIDR", "NADP_RF", "POS", "PEOP", "PRV", "DAT_ARCH"};
    // D_DOT belongs in the list only when the session is not in an old year.
    if (!session.old_year()) copied.prepend("D_DOT");
    // Each name is tested and committed by itself, so a list that is partly complete gets just the
    // names it lacks.
    for (const QString& name : copied) {
        add_unless(tables, CP_DOV, [&](const Row& row) { return name_in(row) == name; }, {{{CP_DOV.fname, name}}});
    }
}

void complete_ind(Tables& tables) {
    // The returned test outlives the argument, so it must hold the name by value.
    const auto lists = [](const QString& name) {
        return [name](const Row& row) { return row[IND.filename].startsWith(name); };
    };
    for (const QString name : {"HOLD", "PEOP", "POS", "PRV", "BANK", "R_DOT"}) {
        // The tag equals the table's name except for BANK, whose row becomes BANK, FAS, FAS.
        const QString tag = name == "BANK" ? "FAS" : name;
        add_unless(tables, IND, lists(name), {{{IND.filename, name}, {IND.indname, tag}, {IND.ind, tag}}});
    }
    // The three rows are added in one commit, so the presence of RAICE stands for all of them.
    add_unless(tables, IND, lists("RAICE"),
               {{{IND.filename, "RAICE"}}, {{IND.filename, "RC"}}, {{IND.filename, "RCDAT"}}});
}

/// Whether an older version stored it or somebody typed it into the table.
void protect_ftp_password(Session& session) {
    const auto hidden = [&](const Row& row) { return protect(session.settings.scrambler, row[FTP_CONN.pass]); };
    // A password counts as readable when protecting it would change it. This needs protect() to
    // return an already protected text unchanged; otherwise each start would transform it once
    // more.
    const auto in_the_clear = [&](const Row& row) { return row[FTP_CONN.pass] != hidden(row); };
    const auto needed = [&] { return any_row(session.tables, FTP_CONN, in_the_clear); };
    upgrade_if(session.tables, needed, [&](Transaction& change) {
        edit_rows(change, FTP_CONN, [&](Row& row) { row.set(FTP_CONN.pass, hidden(row)); });
    });
}

}  // namespace

// The order matters. NREC comes first because restart_counter() writes to it. Moving and copying
// come before the creation of missing tables, since a fresh KT_PICT or DORUCH would make the old
// data look unneeded. Columns follow, so that copied tables are brought up to the schema too. The
// password comes after them, when FTP_CONN.pass has its full width.
void upgrade_tables(Session& session) {
    Tables& tables = session.tables;
    complete_counters(tables);
    remove_obsolete_copies(tables);
    copy_missing_tables(tables);
    create_missing_tables(session);
    upgrade_columns(tables, column_steps());
    // Any row at all passes this test, so one blank row is added only when the table is empty.
    add_unless(tables, PATH_ORS, [](const Row&) { return true; }, {FieldValues()});
    complete_cp_dov(session);
    complete_ind(tables);
    protect_ftp_password(session);
}

}  // namespace kriostor
