/*
 * Resolves a table's name to a path and serves its contents with the session's own uncommitted
 * changes laid over the shared tree. locate() reuses a remembered place only while the folders it
 * rests on still stand; otherwise search() looks anew and watch() notes those folders. read() asks
 * the drafts first, then files put by the transaction, then the tree. edit() turns what read()
 * gives into a draft, and the commit later writes the drafts.
 */
#include "platform/store/session_view.h"

#include "platform/host/paths.h"
#include "platform/store/table_file.h"

namespace kriostor {
namespace {

QString home_folder(Home home, const QString& data_folder) {
    switch (home) {
        case Home::alldat: return "ALLDAT";
        case Home::soft: return "SOFT";
        case Home::data: return "DATA";
        case Home::rob: return "ROB";
        case Home::tem: return "TEM";
        default: return data_folder;
    }
}

}  // namespace

// What the transaction will do to the path outweighs the disk: a table it removes is gone here
// although its file still lies there.
bool SessionView::exists(const QString& path) const {
    if (const auto pending = changes.will_exist(path)) return *pending;
    const auto found = host.find(path);
    return found && !found->stamp.is_folder;
}

SessionView::Place SessionView::search(const TableRef& table, QStringList& folders) {
    const QString given = table.path.trimmed();
    QString name = file_name_of(given).toUpper();
    const QString folder = given.chopped(file_name_of(given).size());
    if (extension_of(name).isEmpty()) name = with_extension(name, "DBF");

    // A folder in the path, or one of these three homes, leaves a single place to look. Otherwise
    // the search below decides, and `own` is the answer only when it finds nothing.
    const bool fixed =
        !folder.isEmpty() || table.home == Home::data || table.home == Home::rob || table.home == Home::tem;
    const QString own =
        host.plain_path(folder.isEmpty() ? join_path(home_folder(table.home, data_folder), name) : folder + name);
    if (fixed) {
        folders << watch(folder_of(own));
        return {own, exists(own)};
    }
    // The first folder that has the file wins. Folders searched in vain are noted too: a table
    // found in ALLDAT must give way once one of its name appears in SOFT.
    for (const QString& searched :
         {QString(), QString("SOFT"), QString("ALLDAT"), QString("INCL"), host.plain_path(data_folder)}) {
        folders << watch(searched);
        if (const QString path = join_path(searched, name); exists(path)) return {path, true};
    }
    return {own, false};
}

QString SessionView::watch(const QString& folder) {
    const quint64 turn = tree.turn();
    if (turn != std::exchange(watched_turn_, turn)) watched_in_turn_.clear();
    if (const auto known = watched_in_turn_.constFind(folder); known != watched_in_turn_.constEnd()) return *known;

    // A folder that is not there stands or falls with the one that it would be made in.
    QString looked_at = folder;
    std::optional<FoundFile> found = host.find(looked_at);
    while (!found || !found->stamp.is_folder) {
        const QString above = folder_of(looked_at);
        // Nothing exists up to the top. The empty path fails in stands(), so a place resting on it
        // is searched for each time.
        if (looked_at.isEmpty() || above == looked_at) return {};
        looked_at = above;
        found = host.find(looked_at);
    }
    auto watched = watched_.find(found->host_path);
    // An unsettled stamp proves nothing by being equal later; only a check in the same turn
    // vouches for it.
    const bool stood = watched != watched_.end() && ((turn != 0 && watched->confirmed_in_turn == turn) ||
                                                     (watched->settled && watched->stamp == found->stamp));
    if (stood) {
        watched->confirmed_in_turn = turn;
    } else {
        // What was found in it before may be gone.
        if (watched != watched_.end()) places_.clear();
        watched_.insert(found->host_path, {found->stamp, is_settled(found->stamp), turn});
    }
    if (turn != 0) watched_in_turn_.insert(folder, found->host_path);
    return found->host_path;
}

bool SessionView::stands(const QString& folder) {
    const auto watched = watched_.find(folder);
    if (folder.isEmpty() || watched == watched_.end()) return false;
    if (tree.turn() != 0 && watched->confirmed_in_turn == tree.turn()) return true;
    if (!watched->settled) return false;
    try {
        if (host.files->stamp(folder) != watched->stamp) return false;
    } catch (const Error&) {
        return false;
    }
    watched->confirmed_in_turn = tree.turn();
    return true;
}

SessionView::Place SessionView::locate(const TableRef& table) {
    // Other programs may make and remove tables at any time, and they change the folder's stamp as they do. Only the
    // writer lock keeps other sessions from it, so within one turn of the lock a place stands without a look.
    const std::pair key(table.path, static_cast<int>(table.home));
    // The key leaves out data_folder, so a change of that folder needs forget_places().
    if (const auto known = places_.constFind(key); known != places_.constEnd()) {
        if (std::ranges::all_of(known->folders, [&](const QString& folder) { return stands(folder); })) {
            return {known->path, true};
        }
        places_.clear();
    }
    QStringList folders;
    // The search may be run more than once, so each run starts its list of folders afresh.
    const Place place = tree.between_commits([&] {
        folders.clear();
        return search(table, folders);
    });
    folders.removeDuplicates();
    if (place.exists) places_.insert(key, {place.path, folders});
    return place;
}

void SessionView::forget_places() {
    places_.clear();
    watched_.clear();
    watched_in_turn_.clear();
}

void SessionView::end_changes() {
    const bool tables_came_or_went =
        !changes.files.empty() ||
        std::ranges::any_of(changes.drafts, [](const auto& draft) { return !draft.second.stored; });
    if (tables_came_or_went) forget_places();
}

std::shared_ptr<const Snapshot> SessionView::read(const QString& path) {
    if (const auto draft = changes.drafts.find(key_of(path)); draft != changes.drafts.end()) return draft->second.now;
    if (auto put = changes.read_put(host, path)) return put;
    // Only a known removal equals false. An empty answer goes on to the tree.
    if (changes.will_exist(path) == false) throw_not_found(path);
    return tree.read(path);
}

void SessionView::pass(const QString& path, bool backward, const std::function<bool(const Row&)>& visit) {
    // A table that this session's transaction changes is read as it stands in it.
    if (changes.will_exist(path).has_value())
        return static_cast<void>(pass_over(read(path)->records(), 1, backward, visit));
    tree.pass(path, backward, visit);
}

Snapshot& SessionView::edit(const QString& path) {
    const QString key = key_of(path);
    auto draft = changes.drafts.find(key);
    if (draft == changes.drafts.end()) {
        const auto stored = read(path);
        const dbf::Format& format = stored->format();
        if (format.read_only) throw Error(QString("Таблиця %1 доступна лише для читання.").arg(path));
        // The snapshot read first stays in the draft as the base for patching. It is null for a
        // table that the transaction itself puts as a file, which the commit writes whole.
        const Draft fresh{std::make_shared<Snapshot>(*stored), changes.files.contains(key) ? nullptr : stored,
                          format.memos ? format.memos->bytes().size() : 0};
        draft = changes.drafts.emplace(key, fresh).first;
    }
    auto& now = draft->second.now;
    // Whoever got this snapshot from read() keeps it unchanged, as the draft moves on to a copy.
    // The reference returned is therefore good only until the next edit() of the table.
    if (now.use_count() > 1) now = std::make_shared<Snapshot>(*now);
    return *now;
}

bool keeps_its_number(const Row& row, const Records& records) {
    // Row 12 of a table since packed to 10 records fails here, before its number is looked up.
    if (row.recno() > records.count()) return false;
    // Where the numbering is not known to stand, a record that is the same in every field will do.
    return RowAccess::format(row).numbering == records.format().numbering ||
           same_fields(row.as_read(), records.row(row.recno()));
}

// Pictures are passed over, so rows that differ only there count as the same.
bool same_fields(const Row& a, const Row& b) {
    return a.is_deleted() == b.is_deleted() && std::ranges::all_of(a.structure().columns(), [&](const Column& column) {
               return column.type == FieldType::picture || !b.has(column) || a[column.name] == b[column.name];
           });
}

}  // namespace kriostor
