#include "platform/store/key_index.h"

#include <algorithm>

#include "platform/store/conversion.h"
#include "platform/store/dbf/fields.h"
#include "platform/text/parts.h"

namespace kriostor {
namespace {

template <class T>
requires std::has_unique_object_representations_v<T>
void assign_bytes(std::string& bytes, const T& object) {
    bytes.assign(reinterpret_cast<const char*>(&object), sizeof object);
}

void assign_part(std::string& part, const Value& value, CodePage page) {
    switch (value.kind()) {
        case Value::Kind::text:
            part = encode(value.text(), page).toStdString();
            part.erase(part.find_last_not_of(' ') + 1);
            break;
        case Value::Kind::bytes: part = value.bytes().toStdString(); break;
        case Value::Kind::date: assign_bytes(part, value.date().toJulianDay()); break;
        case Value::Kind::moment: assign_bytes(part, value.is_empty() ? 0 : value.moment().toSecsSinceEpoch()); break;
        default: assign_bytes(part, value.number());
    }
}

/// The result lies in the record or in `scratch`.
std::string_view stored_part(const dbf::Format& format, int column, const char* record, std::string& scratch) {
    if (format.slots[column].letter == 'C') return dbf::text_bytes_of(format.slots[column], record);
    assign_part(scratch, dbf::read_field(format, column, record), format.page);
    return scratch;
}

quint64 hash_on(quint64 hash, std::string_view part) {
    return qHashBits(part.data(), part.size(), hash + 1);
}

}  // namespace

KeyIndex::KeyIndex(const Records& records, std::vector<int> columns) : columns_(std::move(columns)) {
    // A long table's parts are hashed and sorted on threads of their own, then merged.
    const int parts = part_count(records.count(), 1 << 16);
    std::vector<std::vector<Entry>> sorted(parts);
    run_in_parts(parts, [&](int part) {
        const int first = 1 + static_cast<int>(qint64{records.count()} * part / parts);
        const int last = static_cast<int>(qint64{records.count()} * (part + 1) / parts);
        std::vector<Entry>& entries = sorted[part];
        entries.reserve(last - first + 1);
        for (int recno = first; recno <= last; ++recno) {
            if (records.is_live(recno)) entries.push_back(entry_for(records, recno));
        }
        std::ranges::sort(entries);
    });
    built_ = std::move(sorted[0]);
    for (int part = 1; part < parts; ++part) {
        const auto middle = std::ssize(built_);
        built_.insert(built_.end(), sorted[part].begin(), sorted[part].end());
        sorted[part] = {};
        std::inplace_merge(built_.begin(), built_.begin() + middle, built_.end());
    }
}

std::optional<std::string> KeyIndex::key_part(const dbf::Format& format, int column, const Value& value) {
    const auto wanted = converted(value, format.structure.columns()[column]);
    if (!wanted) return std::nullopt;
    std::string part;
    assign_part(part, *wanted, format.page);
    return part;
}

KeyIndex::Entry KeyIndex::entry_for(const Records& records, int recno) const {
    std::string scratch;
    quint64 hash = 0;
    for (const int column : columns_) {
        hash = hash_on(hash, stored_part(records.format(), column, records.record(recno), scratch));
    }
    return hash << 32 | recno;
}

bool KeyIndex::matches(const Records& records, const std::vector<int>& columns, int recno, const Key& key) {
    if (recno > records.count() || !records.is_live(recno)) return false;
    std::string scratch;
    for (std::size_t part = 0; part < key.size(); ++part) {
        if (stored_part(records.format(), columns[part], records.record(recno), scratch) != key[part]) return false;
    }
    return true;
}

void KeyIndex::add(const Records& records, int recno) {
    if (!records.is_live(recno)) return;
    const Entry entry = entry_for(records, recno);
    if (!std::ranges::binary_search(built_, entry)) added_.insert(entry);
}

void KeyIndex::fetch(const Records& records, Entry entry, Entry first) {
    // An index may be shared with a later state of the table, which has more records than this one.
    const auto recno = static_cast<int>(entry - first);
    if (entry >> 32 == first >> 32 && recno <= records.count()) __builtin_prefetch(records.record(recno));
}

quint32 KeyIndex::hash_of(const Key& key) {
    quint64 hash = 0;
    for (const std::string& part : key) hash = hash_on(hash, part);
    return static_cast<quint32>(hash);
}

std::vector<quint64> KeyIndex::grouped(const Records& records) const {
    // Nothing has changed since the index was built but records deleted, or changed in fields outside the key.
    if (added_.empty()) return built_;
    // The index may also have been told of a later state's records: only the entries of this state's are kept.
    std::vector<Entry> entries;
    entries.reserve(built_.size() + added_.size());
    std::ranges::merge(built_, added_, std::back_inserter(entries));
    std::erase_if(entries, [&](Entry entry) {
        const auto recno = static_cast<int>(entry & 0xffff'ffff);
        return recno > records.count() || !records.is_live(recno) || entry_for(records, recno) != entry;
    });
    return entries;
}

void KeyIndex::visit(const Records& records, const Key& key, const std::function<bool(int)>& visit) const {
    const Entry first = Entry{hash_of(key)} << 32;
    constexpr Entry none = ~Entry{0};

    auto built = std::ranges::lower_bound(built_, first);
    auto added = added_.lower_bound(first);
    // A key's records lie apart, and each would keep the loop waiting for memory: ask for one a few entries ahead.
    constexpr int ahead = 8;
    for (auto next = built; next != built_.end() && next - built < ahead; ++next) fetch(records, *next, first);
    while (true) {
        if (built_.end() - built > ahead) fetch(records, built[ahead], first);
        const Entry next_built = built == built_.end() ? none : *built;
        const Entry next_added = added == added_.end() ? none : *added;
        const Entry entry = next_built < next_added ? *built++ : next_added != none ? *added++ : none;
        if (entry == none || entry >> 32 != first >> 32) return;
        const int recno = static_cast<int>(entry - first);
        if (matches(records, columns_, recno, key) && !visit(recno)) return;
    }
}

void KeyIndex::add_candidates(const Key& key, std::vector<int>& numbers) const {
    const Entry first = Entry{hash_of(key)} << 32, past = first + (Entry{1} << 32);
    const auto built = std::ranges::lower_bound(built_, first);
    const auto built_end = std::ranges::lower_bound(built, built_.end(), past);
    const auto added = added_.lower_bound(first);
    const auto added_end = added_.lower_bound(past);
    const std::size_t start = numbers.size();
    for (auto entry = built; entry != built_end; ++entry) numbers.push_back(static_cast<int>(*entry - first));
    if (added == added_end) return;
    for (auto entry = added; entry != added_end; ++entry) numbers.push_back(static_cast<int>(*entry - first));
    std::inplace_merge(numbers.begin() + static_cast<std::ptrdiff_t>(start),
                       numbers.begin() + static_cast<std::ptrdiff_t>(start + (built_end - built)), numbers.end());
}

void KeyIndex::scan(const Records& records, const std::vector<int>& columns, const Key& key,
                    const std::function<bool(int)>& visit) {
    for (int recno = 1; recno <= records.count(); ++recno) {
        if (matches(records, columns, recno, key) && !visit(recno)) return;
    }
}

}  // namespace kriostor
