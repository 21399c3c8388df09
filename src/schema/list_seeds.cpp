/*
 * Builds the lists that drive year closing, reindexing, the checks before a deletion and the
 * closing of forms. The lists for closing and reindexing are worked out by walking all_tables(),
 * so a new table enters them by its home unless a word list names it; the other lists are written
 * by hand. yearly_tables() feeds both computed lists, and tags_of() supplies the index tags for
 * reindexing. Tables are matched by name as text, so a misspelt word has no effect and raises no
 * error.
 */
#include "schema/all_tables.h"
#include "schema/directories_tables.h"
#include "schema/foundation_tables.h"
#include "schema/seed.h"
#include "schema/service_tables.h"
#include "schema/shell_tables.h"

namespace kriostor {
namespace {

// Splits at every single blank and keeps empty parts, so a doubled or trailing blank would yield
// an empty name. Where a list runs over several literals, each but the last must end in a blank,
// or two names fuse into one, such as "RFAKTRVKLAD".
QStringList words(const char* text) {
    return QString(text).split(' ');
}

/// Documents, their lines and opening balances: what year closing divides between two years or writes anew.
QStringList yearly_tables() {
    // A name added here has two effects: the table is left out of CP_DOV, and its rows in RE_IND
    // are marked in the zero column.
    return words("BANK ORD POVERN SPER BRAK POST NAKLV NAKLD NAKLPV NAKLPD NAKLUV NAKLUD NAKLS P_NAKL NAKLP RFAKT "
                 "RVKLAD SVID_P SVID_V NADP NADPSB NADPBB OB OB_SB OB_BB TSO TSOD SPIS SPISD TALON OTSO OTSOD OTALON");
}

Seed copied_to_a_closed_year() {
    // The closing copies the first four by rules of their own; consolidated invoices stay with the current year.
    const QStringList left_out = yearly_tables() + words("GLOB DOG CENA_BULL CENA_VET V_NAKL");
    // These are read from DATA in any year, and a closed year's folder only keeps a copy.
    const QStringList kept_too = words("USERS DAT_ARCH");

    Seed seed{CP_DOV, {CP_DOV.fname}, {}};
    for (const TableDef& table : all_tables()) {
        // The two defaults are opposite: a table of Home::year is copied unless named in left_out,
        // one of another home only if named in kept_too. CH, in Home::alldat, gets no row.
        const bool copied = table.home == Home::year ? !left_out.contains(table.name) : kept_too.contains(table.name);
        if (copied) seed.rows.push_back({table.name});
    }
    return seed;
}

/// Pairs of a tag and its key.
std::vector<std::pair<QString, QString>> tags_of(const QString& table) {
    // The tables whose tag, key field and own name are one word, as COUNTRY is indexed by its
    // field country.
    static const QStringList by_own_code =
        words("COUNTRY OBL RAI GOSP PKT NP PR BULL POR KLAS LINE OCEN BLOOD MAST SKOTN GSP FAS HOLD TEHN VIBRN VIBRZ "
              "MAT NAKLV NAKLPV NAKLUV REK R_DOT D_DOT POS PEOP PRV");
    // Holds one further tag per table, since a hash keeps a single value for a key. Lines are
    // indexed by the code of their document, NAKLD by NAKLV for example.
    static const QHash<QString, std::pair<QString, QString>> others = {
        {"PKT", {"GOSP", "GOSP"}},      {"BULL", {"NK", "NOM + KLICH"}},  {"BANK", {"BF", "BULL + FAS"}},
        {"NAKLD", {"NAKLV", "NAKLV"}},  {"NAKLPD", {"NAKLPV", "NAKLPV"}}, {"NAKLUD", {"NAKLUV", "NAKLUV"}},
        {"RVKLAD", {"RFAKT", "RFAKT"}}, {"OTSO", {"GOSP", "GOSP"}},       {"OTALON", {"GOSP", "GOSP"}}};

    std::vector<std::pair<QString, QString>> tags;
    if (by_own_code.contains(table)) tags.emplace_back(table, table);
    // The check matters: looking up an absent name gives a pair of empty strings, which would add
    // a blank tag. PKT passes both checks and gets the tags PKT and GOSP.
    if (others.contains(table)) tags.push_back(others[table]);
    return tags;
}

Seed reindexed() {
    // Not the same set as the one left out of copying: DOG and V_NAKL are in both, CENA_BULL and
    // CENA_VET only in that one, GEDIT only here.
    const QStringList cleared =
        yearly_tables() + words("V_NAKL P_ZERO DOG DORUCH NADP_RF LAB_SP NTSOZP VIDR RCDAT GEDIT");
    // The register of sessions and this list are in use while reindexing runs; the passwords are no .DBF file.
    const QStringList left_out = words("WK RE_IND PVCD.DAT");

    Seed seed{RE_IND, {RE_IND.filename, RE_IND.indname, RE_IND.ind, RE_IND.zero}, {}};
    for (const TableDef& table : all_tables()) {
        const bool is_data = table.home == Home::year || table.home == Home::data || table.home == Home::alldat;
        if (!is_data || left_out.contains(table.name)) continue;
        auto tags = tags_of(table.name);
        // A table without tags, such as CH, still needs one row to be listed, so it gets a pair of
        // empty strings; the loop below would otherwise add nothing for it.
        if (tags.empty()) tags.emplace_back();
        // One row per tag, with the zero mark repeated on each, so BULL takes two rows with the
        // same mark.
        for (const auto& [tag, key] : tags) seed.rows.push_back({table.name, tag, key, cleared.contains(table.name)});
    }
    return seed;
}

// Rows may be shorter than the column list: the last three give only the table. BANK has the tag
// FAS here, while tags_of() gives it BF.
Seed older_tags() {
    return {IND,
            {IND.filename, IND.indname, IND.ind},
            {{"HOLD", "HOLD", "HOLD"},
             {"PEOP", "PEOP", "PEOP"},
             {"POS", "POS", "POS"},
             {"PRV", "PRV", "PRV"},
             {"BANK", "FAS", "FAS"},
             {"R_DOT", "R_DOT", "R_DOT"},
             {"RAICE"},
             {"RC"},
             {"RCDAT"}}};
}

// One row for each field of each table to be searched, so a table that starts to hold one of these
// codes needs a row here. An employee is covered by four rows, under PEOP, PEOP1 and VODIY.
Seed code_uses() {
    return {CTD,
            {CTD.fl, CTD.tbl, CTD.comments},
            {{"NP", "NADP", "Надходження"},
             {"NP", "NADPSB", "Погашення сумнівних боргів"},
             {"NP", "NADPBB", "Погашення безнадійних боргів"},
             {"PR", "NADP", "Надходження"},
             {"PR", "NADPSB", "Погашення сумнівних боргів"},
             {"PR", "NADPBB", "Погашення безнадійних боргів"},
             {"PR", "NAKLP", "Відпуск продукції"},
             {"POS", "PEOP", "Працівники"},
             {"PRV", "VIDR", "Відрядження"},
             // An employee's code stands in fields of three names.
             {"PEOP", "VIDR", "Відрядження"},
             {"PEOP1", "VIDR", "Відрядження (другий менеджер)"},
             {"VODIY", "RAICE", "Рейси"},
             {"VODIY", "RCDAT", "Дати рейсів"}}};
}

// Bulls have a list of their own, which names only the table and the word for the refusal; unlike
// CTD it has no column for the field.
Seed bull_uses() {
    return {BULL_DEL,
            {BULL_DEL.f_name, BULL_DEL.comments},
            {{"BANK", "Кріостор"},
             {"BRAK", "Брак"},
             {"ORD", "Ордер"},
             {"POST", "Постановка"},
             {"POVERN", "Повернення"},
             {"RVKLAD", "Рахунок"},
             {"SPER", "Взяття"}}};
}

Seed forms_to_close() {
    Seed seed{CLO, {CLO.frm}, {}};
    for (const QString& form : words("ORD SPER POST BRAK NAKLS VNAKL NAKL ZERO RF PROD DOG SVID_P SVID_V VET VETP VETU "
                                     "MAT OSTMAT NP1 NP2 NP3 OST1 OST2 OST3 TSO OSTDOZ SPIS TALON VIDR BULL BANKM")) {
        // The words above lack the prefix that the list needs: ORD is stored as F_ORD.
        seed.rows.push_back({QString("F_" + form)});
    }
    return seed;
}

}  // namespace

std::vector<Seed> list_seeds() {
    return {
        {BASE21, {BASE21.fname, BASE21.kod}, {{"NADP", 0}, {"NADPSB", 0}, {"NADPBB", 0}, {"NADP_RF", 0}}},
        copied_to_a_closed_year(),
        reindexed(),
        older_tags(),
        code_uses(),
        bull_uses(),
        forms_to_close(),
    };
}

}  // namespace kriostor
