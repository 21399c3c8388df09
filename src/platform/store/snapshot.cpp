/*
 * Answers key searches and sorted listings over one table's records, building an index or tag when
 * it is first needed and keeping it for later calls. Those caches are mutable, so even const calls
 * may add to them. A search first goes through key_of, which turns field names and values into the
 * columns and key parts that KeyIndex works with. put() keeps the caches in step with a changed
 * record: derivations are dropped, tags note the record as misplaced, and the next order() mends
 * them.
 */
#include "platform/store/snapshot.h"

#include <algorithm>

#include "platform/store/dbf/fields.h"
#include "platform/store/sorting.h"

namespace kriostor {
namespace {

/// Beyond this a tag is sorted anew rather than mended row by row.
constexpr std::size_t max_misplaced = 64;

bool same_keys(const std::vector<SortKey>& a, const std::vector<SortKey>& b) {
    return std::ranges::equal(
        a, b, [](const SortKey& x, const SortKey& y) { return x.name == y.name && x.descending == y.descending; });
}

}  // namespace

// Columns must match in order too, so keys on (A, B) and (B, A) get separate indexes. The
// reference is to the shared KeyIndex, not to a slot of the vector, and so outlives the vector's
// growth.
const KeyIndex& Snapshot::index_on(const std::vector<int>& columns) const {
    for (const auto& index : indexes_) {
        if (index->columns() == columns) return *index;
    }
    return *indexes_.emplace_back(std::make_shared<KeyIndex>(records_, columns));
}

// A name that the table lacks throws from require(), while a value that its column cannot hold
// gives nullopt, which callers take as "no record matches".
std::optional<std::pair<std::vector<int>, KeyIndex::Key>> Snapshot::key_of(const FieldValues& key) const {
    std::vector<int> columns;
    KeyIndex::Key parts;
    for (const auto& [name, value] : key) {
        columns.push_back(format().structure.require(name));
        auto part = KeyIndex::key_part(format(), columns.back(), value);
        if (!part) return std::nullopt;
        parts.push_back(*std::move(part));
    }
    return std::pair(std::move(columns), std::move(parts));
}

void Snapshot::find(const FieldValues& key, const std::function<bool(int)>& visit) const {
    if (const auto found = key_of(key)) index_on(found->first).visit(records_, found->second, visit);
}

bool Snapshot::add_candidates(const FieldValues& key, std::vector<int>& numbers) const {
    const auto found = key_of(key);
    if (found) index_on(found->first).add_candidates(found->second, numbers);
    return found.has_value();
}

std::optional<quint32> Snapshot::group_of(const FieldValues& key) const {
    const auto found = key_of(key);
    if (!found) return std::nullopt;
    return KeyIndex::hash_of(found->second);
}

std::shared_ptr<const Snapshot::Derived> Snapshot::derived(const std::function<bool(const Derived&)>& fits) const {
    const auto kept = std::ranges::find_if(derived_, [&](const auto& each) { return fits(*each); });
    return kept == derived_.end() ? nullptr : *kept;
}

void Snapshot::keep(std::shared_ptr<const Derived> derived) const {
    derived_.push_back(std::move(derived));
    // The limit is the size of the records: 1000 records of 100 bytes allow 100000 bytes.
    // Derivations of 60000, 30000 and 20000 bytes exceed it, so the oldest goes and 50000 remain.
    // The newest stays even when it alone is over the limit.
    const std::size_t most = std::size_t(records_.count()) * format().record_size();
    const auto held = [&] {
        std::size_t bytes = 0;
        for (const auto& each : derived_) bytes += each->bytes();
        return bytes;
    };
    while (derived_.size() > 1 && held() > most) derived_.erase(derived_.begin());
}

void Snapshot::find_once(const FieldValues& key, const std::function<bool(int)>& visit) const {
    const auto found = key_of(key);
    if (!found) return;
    const auto index = std::ranges::find(indexes_, found->first, &KeyIndex::columns);
    if (index != indexes_.end()) return (*index)->visit(records_, found->second, visit);
    KeyIndex::scan(records_, found->first, found->second, visit);
}

std::vector<int> Snapshot::sorted(const std::vector<SortKey>& keys) const {
    // With no live rows no field would be read, so a missing key column is made to throw here.
    for (const SortKey& key : keys) format().structure.require(key.name);
    std::vector<int> live;
    for (int recno = 1; recno <= records_.count(); ++recno) {
        if (records_.is_live(recno)) live.push_back(recno);
    }
    Row row;
    // One Row is reused, so the reference holds only until the next call; sorted_positions reads
    // all keys of a row before it asks for another.
    const auto row_at = [&](int position) -> const Row& { return row = records_.row(live[position]); };
    std::vector<int> order = sorted_positions(records_.live_count(), row_at, keys);
    // Positions among the live rows become record numbers: with live = {1, 3, 4}, the order {2, 0,
    // 1} becomes {4, 1, 3}.
    for (int& position : order) position = live[position];
    return order;
}

std::vector<int> Snapshot::mended(const Tag& tag) const {
    std::vector<int> order = *tag.order;
    // All misplaced records go before any returns, because the binary search below needs a list
    // that is sorted by the records' present keys.
    for (const int recno : tag.misplaced) std::erase(order, recno);
    const auto comes_before = [&](int a, int b) {
        const auto by_keys = compare_rows(records_.row(a), records_.row(b), tag.keys);
        // Equal keys fall back to the record number, which gives the same result as the stable
        // sort in sorted().
        return by_keys != 0 ? by_keys < 0 : a < b;
    };
    for (const int recno : tag.misplaced) {
        if (records_.is_live(recno)) order.insert(std::ranges::lower_bound(order, recno, comes_before), recno);
    }
    return order;
}

std::shared_ptr<const std::vector<int>> Snapshot::order(const std::vector<SortKey>& keys) const {
    const auto tag = std::ranges::find_if(tags_, [&](const Tag& kept) { return same_keys(kept.keys, keys); });
    if (tag == tags_.end()) return tags_.emplace_back(keys, std::make_shared<std::vector<int>>(sorted(keys))).order;
    // A new vector replaces the old one, so callers still holding the earlier order see no change.
    if (!tag->misplaced.empty()) *tag = {keys, std::make_shared<std::vector<int>>(mended(*tag))};
    return tag->order;
}

// Compares with the stored bytes, so it must run before put() overwrites them. The first byte is
// compared as well, since deleting or recalling a record moves it in every tag.
bool Snapshot::moves_in(const Tag& tag, int recno, std::string_view record) const {
    if (recno > records_.count() || record[0] != *records_.record(recno)) return true;
    return std::ranges::any_of(tag.keys, [&](const SortKey& key) {
        const dbf::Slot& slot = format().slots[format().structure.require(key.name)];
        return dbf::bytes_of(slot, record.data()) != dbf::bytes_of(slot, records_.record(recno));
    });
}

void Snapshot::put(int recno, std::string_view record) {
    derived_.clear();
    for (Tag& tag : tags_) {
        if (moves_in(tag, recno, record) && std::ranges::count(tag.misplaced, recno) == 0)
            tag.misplaced.push_back(recno);
    }
    std::erase_if(tags_, [](const Tag& tag) { return tag.misplaced.size() > max_misplaced; });

    if (recno > records_.count()) {
        records_.append(record);
    } else {
        records_.replace(recno, record);
    }
    for (const auto& index : indexes_) index->add(records_, recno);
}

}  // namespace kriostor
