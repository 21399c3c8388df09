/*
 * Adds, renames and removes items of the organisations tree, and keeps the position at which the
 * tree opens. One set of functions serves the five levels: `levels` tells them which table and
 * fields to use, and above() and below() lead to the neighbouring ones. A change checks its
 * conditions, writes the row, appends the log entry to the same transaction and commits last, so
 * an Error thrown on the way comes before commit(). The position is a single row of CORGPX, which
 * provide_corgpx() has to make ready before it is read or written.
 */
#include "directories/organisations.h"

#include "foundation/free_codes.h"
#include "foundation/lookup.h"
#include "schema/sales_tables.h"
#include "schema/settlements_tables.h"
#include "schema/starting_rows.h"
#include "schema/technicians_tables.h"
#include "schema/trips_tables.h"

namespace kriostor {
namespace {

// Table names with the labels shown in the refusal. Each table is searched by its `pkt` field, so
// one added here must have that field; a table that does not exist is passed over.
constexpr std::pair<const char*, const char*> documents_with_points[] = {
    {"NAKLV", "Накладна на веттовари"},
    {"NAKLP", "Відправка продукції"},
    {"NADP", "Надходження продукції"},
    {"ORD", "Ордер на відправку сперми"},
    {"P_NAKL", "Податкова накладна"},
    {"POST", "Постановка сперми на приход"},
    {"RFAKT", "Рахунок-фактура"},
    {"NAKLS", "Накладна на відправку сперми"},
    {"V_NAKL", "Накладна зведена"},
    {"NADPSB", "Погашення сумнівного боргу"},
    {"NADPBB", "Погашення безнадійного боргу"},
    {"POVERN", "Повернення сперми"},
    // The seller's credit would drop out of the settlements with the point.
    {"NAKLPV", "Купівля веттоварів"},
    // Reindexing packs the tree, and a new point may then take the code; it must not become the bull's seller.
    {"BULL", "Довідник бугаїв-плідників"},
};

/// A farm keeps these by its own code, and it keeps them when its points are merged into another farm's. A balance
/// counts only when it is not 0.
struct FarmDocuments {
    const char* name;
    const char* document;
    // Empty when any row at all counts as a use.
    std::vector<FieldName> balances;
};
// Several tables may share a label, as OB_TSO-like balances do with OTSO and OTSOD; the refusal
// then names it once.
const FarmDocuments documents_with_farms[] = {
    {"OB", "Залишки на початок року", {OB.ost}},
    {"OB_SB", "Сумнівні - залишки на початок року", {OB.ost}},
    {"OB_BB", "Безнадійні - залишки на початок року", {OB.ost}},
    {"TSO", "Звіт по ТШО", {}},
    {"OTSO", "Залишки по ТШО на початок року", {OTSO.ost1, OTSO.ost3}},
    {"SPIS", "Списання сперми по ТШО", {}},
    {"TALON", "Видача талонів по ТШО", {}},
    // Reindexing packs the tree, and a new farm may then take the code, with whatever still names it.
    {"OTSOD", "Залишки по ТШО на початок року", {OTSOD.kol}},
    {"OTALON", "Талони по ТШО на початок року", {}},
    {"NTSOZP", "Зарплата ТШО", {}},
    {"DOG", "Договори з господарствами", {}},
    {"SVID_P", "Племінні свідоцтва", {}},
    {"SVID_V", "Ветеринарні свідоцтва", {}},
    {"VIDR", "Відрядження", {}},
};
/// The farm's own figures, which go with it.
constexpr TableDef farm_figures[] = {COWS, ZAKR, DORUCH};

// Four texts for five levels: the entry for a point is null, and require_unused() does not read
// it, since a point has no level below.
constexpr PerLevel<const char*> has_children{{
    "Неможливо вилучити країну, якщо в ній є \nхоча б одна область!",
    "Неможливо вилучити область, якщо в ній є \nхоча б один район!",
    "Неможливо вилучити район, якщо в ньому є \nхоча б одне господарство!",
    "Неможливо вилучити господарство, якщо в ньому є \nхоча б один пункт!",
}};

/// A balance of 0 is nothing to lose.
void require_no_farm_documents(Tables& tables, const QString& gosp) {
    QStringList uses;
    for (const auto& [name, document, balances] : documents_with_farms) {
        const TableRef table{QString(name)};
        if (!tables.exists(table)) continue;
        // One balance other than 0 is enough. An OTSO row with ost1 = 0 and ost3 = 5 holds the
        // farm back, one with 0 in both does not.
        const auto holds_something = [&](const Row& row) {
            return balances.empty() || std::ranges::any_of(balances, [&](FieldName field) { return row[field] != 0; });
        };
        // Looks through all the farm's rows, because the first may have a zero balance and a later
        // one not.
        if (std::ranges::any_of(tables[table].find_all(GOSP.gosp, gosp), holds_something)) uses << document;
    }
    uses.removeDuplicates();
    // Their balances go to the head farm's.
    if (!tables[GOSP].find_all({{GOSP.filiya, true}, {GOSP.gosp1, gosp}}).empty()) uses << "Філії";
    if (uses.isEmpty()) return;
    throw Error("Неможливо вилучити господарство окільки воно задіяне в програмі!\nа саме:\n" + uses.join("; "));
}

// Returns quietly when the item may go, and otherwise throws the refusal meant for the user. Above
// the points one child is enough to refuse, found by the parent's code in the table below. A farm
// without points must also have no documents and no branches; for a point the documents alone
// decide.
void require_unused(Tables& tables, Level level, const QString& code) {
    if (level != Level::point) {
        if (tables[levels[below(level)].table].find(levels[level].code, code)) throw Error(has_children[level]);
        if (level == Level::farm) require_no_farm_documents(tables, code);
        return;
    }
    QStringList uses;
    for (const auto& [name, document] : documents_with_points) {
        const TableRef table{QString(name)};
        if (tables.exists(table) && tables[table].find(PKT.pkt, code)) uses << document;
    }
    if (uses.isEmpty()) return;
    throw Error("Неможливо вилучити пункт окільки він задіяний в програмі!\nа саме:\n" + uses.join("; "));
}

/// "Україна, Чернігівська обл., Ніжинський р-н., Зоря" for a point; nothing for what is no longer in the tree.
QString location_of(Tables& tables, Level level, const QString& code) {
    static constexpr PerLevel<const char*> suffix{{"", " обл.", " р-н.", ""}};
    QStringList names;
    // Climbs one level per pass and puts each parent's name in front. A district starts at its own
    // row, adds its region, then the country, and stops there; its own name is not included.
    // Should a parent be missing, the names found so far are the answer.
    for (Row item = entry_of(tables, levels[level].table, code); item && level != Level::country;) {
        level = above(level);
        item = entry_of(tables, levels[level].table, item[levels[level].code]);
        if (item) names.prepend(item[levels[level].name].trimmed() + suffix[level]);
    }
    return names.join(", ");
}

/// Each year has its own: the search path, which looks into ALLDAT first, must not find another.
TableRef provide_corgpx(Session& session) {
    // Gives the table in the data folder itself, with at least one row in it, so callers may use
    // first() without a check. The usual call finds it ready and opens no transaction.
    Tables& tables = session.tables;
    const TableRef own = in_folder(tables.data_folder(), CORGPX);
    const TableRef stray = in_folder("ALLDAT", CORGPX);
    // While an old year is open, a table in ALLDAT is left where it is: it is neither copied nor
    // dropped.
    const bool has_stray = !session.old_year() && tables.exists(stray);
    if (!has_stray && tables.exists(own) && !tables[own].empty()) return own;

    Transaction change(tables);
    if (!tables.exists(own)) {
        // The stray's rows are taken over only when this folder has no table yet; an existing one
        // keeps its own position.
        if (has_stray) {
            change.copy(stray, own);
        } else if (session.old_year()) {
            change.create(own);
        } else {
            create_with_starting_rows(change, CORGPX);
        }
    }
    // Dropped even when nothing was copied from it, because the search path would go on finding it
    // first.
    if (has_stray) change.drop(stray);
    // Covers a table just created empty, a copy without rows, and an existing one that has lost
    // its row. The codes are padded to four characters, as they are compared as text.
    if (change[own].empty()) change.append(own, {{CORGPX.country, "   1"}, {CORGPX.obl, "  11"}});
    change.commit();
    return own;
}

}  // namespace

std::vector<Row> items_under(Tables& tables, Level level, const QString& parent) {
    const Table table = tables[levels[level].table];
    // Without a parent there is nothing to show. A search for an empty code could instead find
    // rows whose parent field is blank.
    if (level != Level::country && parent.isEmpty()) return {};
    std::vector<Row> items = level == Level::country ? table.rows() : table.find_all(levels[above(level)].code, parent);
    sort_rows(items, {levels[level].name});
    // The second sort relies on the first: countries with the same `kdc` stay in order of name.
    if (level == Level::country) sort_rows(items, {COUNTRY.kdc});
    return items;
}

// Not for countries: above(Level::country) would give -1, an index outside `levels`.
void require_parent(Transaction& change, Level level, const QString& parent) {
    if (entry_of(change.tables(), levels[above(level)].table, parent)) return;
    throw Error(QString("Запис рівня \"%1\" вилучено іншим користувачем.").arg(levels[above(level)].word));
}

QString add_item(Session& session, Level level, const QString& parent, const QString& name) {
    const LevelTable& stored = levels[level];
    Transaction change(session.tables);
    // For a region this becomes `obl` with the new code, `oblname` with the name and, below,
    // `country` with the parent's code.
    FieldValues values = {{stored.code, ins_ch(change[stored.table], stored.code)}, {stored.name, name}};
    if (level != Level::country) {
        require_parent(change, level, parent);
        values.emplace_back(levels[above(level)].code, parent);
    }
    const Row item = change.append(stored.table, values);
    log_tree_change(change, session, level, TreeChange::added, item);
    change.commit();
    return item[stored.code];
}

void rename_item(Session& session, Level level, const QString& code, const QString& name) {
    Transaction change(session.tables);
    const Row item = entry_of(session.tables, levels[level].table, code);
    const QString old_name = item[levels[level].name];
    // When the item is gone or the name is the same, nothing is written and the log gets no entry.
    // The stored name is trimmed for the comparison, so trailing blanks do not count as a change.
    if (!item || old_name.trimmed() == name) return;
    const Row renamed = change.update(item, {{levels[level].name, name}});
    log_tree_change(change, session, level, TreeChange::renamed, renamed, old_name);
    change.commit();
}

void remove_item(Session& session, Level level, const QString& code) {
    Transaction change(session.tables);
    const Row item = entry_of(session.tables, levels[level].table, code);
    // An item already removed is not an error, as the wanted state has been reached.
    if (!item) return;
    // Must come before the first removal: it throws while the item is in use.
    require_unused(session.tables, level, code);
    change.remove(item);
    if (level == Level::farm) {
        for (const TableDef& figures : farm_figures) {
            if (session.tables.exists(figures)) change.remove_all(figures, {{GOSP.gosp, code}});
        }
    }
    // A point is on one trip at most, and a new point with this code must not find itself on it.
    if (level == Level::point && session.tables.exists(RC)) change.remove_all(RC, {{RC.pkt, code}});
    // `item` was read before the removal and still supplies the code and the old name for the log.
    log_tree_change(change, session, level, TreeChange::removed, item, item[levels[level].name]);
    change.commit();
}

void toggle_zone(Tables& tables, const QString& obl) {
    Transaction change(tables);
    // Writes the opposite of the stored flag, so two calls restore it. A region that no longer
    // exists is passed over.
    if (const Row region = entry_of(tables, OBL, obl)) change.update(region, {{OBL.zo, !region[OBL.zo]}});
    change.commit();
}

// Only appends to the caller's transaction, so the entry stands or falls with the change it
// describes. `kod` is stored counting from 1, country 1 to point 5, and `oper` is the value of
// TreeChange. Both end up in stored rows, so reordering either enum would change the meaning of
// old entries.
void log_tree_change(Transaction& change, const Session& session, Level level, TreeChange what, const Row& item,
                     const QString& old_name) {
    const LevelTable& stored = levels[level];
    change.append(GEDIT, {{GEDIT.kod, static_cast<int>(level) + 1},
                          {GEDIT.comments, stored.word},
                          {GEDIT.dat, session.today()},
                          {GEDIT.oldname, old_name},
                          {GEDIT.newname, what == TreeChange::removed ? QString() : item[stored.name]},
                          {GEDIT.field, stored.table.name},
                          {GEDIT.zn, item[stored.code]},
                          {GEDIT.us, session.user.pcuser},
                          {GEDIT.oper, static_cast<int>(what)}});
}

WorkTable tree_log(Tables& tables) {
    constexpr TextField cmt{"cmt", 120};
    WorkTable log("tGEDIT", columns_of<GeditFields>());
    log.add_column(cmt);
    for (const Row& entry : tables[GEDIT]) {
        Row& line = log.append_copy(entry);
        const int place = entry[GEDIT.kod] - 1;
        // `kod` counts from 1 and the levels from 0. An entry with a value outside 1 to 5 stays in
        // the log with `cmt` unset.
        if (place < 0 || place >= std::ssize(all_levels)) continue;
        // Looked up in the tree as it is now, not as it was at the time of the change. For an item
        // since removed the text is empty.
        line.set(cmt, location_of(tables, all_levels[place], entry[GEDIT.zn]));
    }
    return log;
}

TreePosition position_of(const Place& place) {
    TreePosition position;
    for (const Level level : all_levels) position[level] = code_at(place, level);
    return position;
}

TreePosition default_position(Session& session) {
    const Row stored = session.tables[provide_corgpx(session)].first();
    TreePosition position;
    for (const Level level : all_levels) position[level] = stored[levels[level].code];
    // The stored country may have been deleted since. The one with the lowest code then takes its
    // place, while the codes of the lower levels stay as stored; with no countries at all, the
    // stored code stays too.
    if (!entry_of(session.tables, COUNTRY, position[Level::country])) {
        std::vector<Row> countries = session.tables[COUNTRY].rows();
        sort_rows(countries, {COUNTRY.country});
        if (!countries.empty()) position[Level::country] = countries.front()[COUNTRY.country];
    }
    return position;
}

void set_default_position(Session& session, const TreePosition& position) {
    // Changes the one row that provide_corgpx() guarantees, so saving a position adds no second
    // one.
    Row stored = session.tables[provide_corgpx(session)].first();
    for (const Level level : all_levels) stored.set(levels[level].code, position[level]);
    session.tables.save(stored);
}

}  // namespace kriostor
