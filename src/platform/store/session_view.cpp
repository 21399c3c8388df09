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

bool SessionView::exists(const QString& path) const {
    if (const auto pending = changes.will_exist(path)) return *pending;
    const auto found = host.find(path);
    return found && !found->stamp.is_folder;
}

SessionView::Place SessionView::search(const TableRef& table) const {
    const QString given = table.path.trimmed();
    QString name = file_name_of(given).toUpper();
    const QString folder = given.chopped(file_name_of(given).size());
    if (extension_of(name).isEmpty()) name = with_extension(name, "DBF");

    const bool fixed =
        !folder.isEmpty() || table.home == Home::data || table.home == Home::rob || table.home == Home::tem;
    const QString own =
        host.plain_path(folder.isEmpty() ? join_path(home_folder(table.home, data_folder), name) : folder + name);
    if (fixed) return {own, exists(own)};
    for (const QString& searched :
         {QString(), QString("SOFT"), QString("ALLDAT"), QString("INCL"), host.plain_path(data_folder)}) {
        if (const QString path = join_path(searched, name); exists(path)) return {path, true};
    }
    return {own, false};
}

SessionView::Place SessionView::locate(const TableRef& table) {
    // Only the writer lock keeps other sessions from making and removing tables; other programs may do so between
    // two transactions, so a place stands for one turn of the lock.
    if (tree.turn() != std::exchange(places_turn_, tree.turn())) forget_places();
    const std::pair key(table.path, static_cast<int>(table.home));
    if (const auto known = places_.constFind(key); known != places_.constEnd()) return {*known, true};

    const Place place = tree.between_commits([&] { return search(table); });
    if (place.exists && places_turn_ != 0) places_.insert(key, place.path);
    return place;
}

std::shared_ptr<const Snapshot> SessionView::read(const QString& path) {
    if (const auto draft = changes.drafts.find(key_of(path)); draft != changes.drafts.end()) return draft->second.now;
    if (auto put = changes.read_put(host, path)) return put;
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
        const Draft fresh{std::make_shared<Snapshot>(*stored), changes.files.contains(key) ? nullptr : stored,
                          format.memos ? format.memos->bytes().size() : 0};
        draft = changes.drafts.emplace(key, fresh).first;
    }
    auto& now = draft->second.now;
    if (now.use_count() > 1) now = std::make_shared<Snapshot>(*now);
    return *now;
}

bool keeps_its_number(const Row& row, const Records& records) {
    if (row.recno() > records.count()) return false;
    // Where the numbering is not known to stand, a record that is the same in every field will do.
    return RowAccess::format(row).numbering == records.format().numbering ||
           same_fields(row.as_read(), records.row(row.recno()));
}

bool same_fields(const Row& a, const Row& b) {
    return a.is_deleted() == b.is_deleted() && std::ranges::all_of(a.structure().columns(), [&](const Column& column) {
               return column.type == FieldType::picture || !b.has(column) || a[column.name] == b[column.name];
           });
}

}  // namespace kriostor
