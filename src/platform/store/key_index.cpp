#include "platform/store/key_index.h"

#include <algorithm>
#include <bit>
#include <cstring>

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

/// A key's hash, part by part: every record of a table is hashed when its index is built, so a part costs a few
/// multiplications, and finished() mixes the whole in the end.
quint64 hash_on(quint64 hash, std::string_view part) {
    constexpr quint64 odd = 0x9e37'79b9'7f4a'7c15;
    const auto take = [&](quint64 word) {
        hash = (hash ^ word) * odd;
        hash ^= hash >> 29;
    };
    take(part.size());
    std::size_t at = 0;
    for (; at + 8 <= part.size(); at += 8) {
        quint64 word;
        std::memcpy(&word, part.data() + at, 8);
        take(word);
    }
    // The last bytes in words that may overlap those before, as a copy of a length known only here would be a call.
    const auto read = [&]<class Word>(Word, std::size_t from) {
        Word word;
        std::memcpy(&word, part.data() + from, sizeof word);
        return quint64{word};
    };
    const std::size_t rest = part.size() - at;
    if (rest == 0) return hash;
    if (part.size() >= 8) {
        take(read(quint64{}, part.size() - 8));
    } else if (rest >= 4) {
        take(read(quint32{}, at) | read(quint32{}, part.size() - 4) << 32);
    } else {
        take(read(quint8{}, at) | read(quint8{}, at + rest / 2) << 8 | read(quint8{}, part.size() - 1) << 16);
    }
    return hash;
}

quint32 finished(quint64 hash) {
    hash ^= hash >> 33;
    hash *= 0xff51'afd7'ed55'8ccd;
    hash ^= hash >> 33;
    hash *= 0xc4ce'b9fe'1a85'ec53;
    return static_cast<quint32>(hash ^ hash >> 33);
}

}  // namespace

KeyIndex::KeyIndex(const Records& records, std::vector<int> columns) : columns_(std::move(columns)) {
    // The entries are sorted by the top bits of their hash first: each part of the table is hashed on a thread of
    // its own, which counts its entries for each run of those bits; each then puts its entries in their runs, in
    // stored order after those of the parts before it; and each run, a few keys at most, is sorted where it must.
    const int count = records.count();
    const int parts = part_count(count, 1 << 16);
    // Some 64 entries to a run, whose counts stay in a core's own cache.
    const int bits = std::clamp(static_cast<int>(std::bit_width(static_cast<unsigned>(count))) - 6, 1, 16);
    const std::size_t runs = std::size_t{1} << bits;
    const auto run_of = [&](Entry entry) { return static_cast<std::size_t>(entry >> (64 - bits)); };
    std::vector<std::vector<Entry>> hashed(parts);
    std::vector<std::vector<quint32>> places(parts);
    run_in_parts(parts, [&](int part) {
        const int first = 1 + static_cast<int>(qint64{count} * part / parts);
        const int last = static_cast<int>(qint64{count} * (part + 1) / parts);
        // Kept here until done: beside the other parts' vectors, their ends would share a cache line.
        std::vector<Entry> entries;
        std::vector<quint32> counted;
        entries.reserve(last - first + 1);
        counted.resize(runs);
        // A block's records lie one after another.
        const dbf::Format& format = records.format();
        for (int recno = first; recno <= last;) {
            const char* record = records.record(recno);
            const int block_last =
                std::min(last, (recno - 1) / Records::block_size * Records::block_size + Records::block_size);
            for (; recno <= block_last; ++recno, record += format.record_size()) {
                if (*record == dbf::deleted_mark) continue;
                entries.push_back(entry_of(format, record, recno));
                ++counted[run_of(entries.back())];
            }
        }
        hashed[part] = std::move(entries);
        places[part] = std::move(counted);
    });
    quint32 place = 0;
    for (std::size_t run = 0; run < runs; ++run) {
        for (std::vector<quint32>& counted : places) place += std::exchange(counted[run], place);
    }
    built_.resize(place);
    run_in_parts(parts, [&](int part) {
        for (const Entry entry : hashed[part]) built_[places[part][run_of(entry)]++] = entry;
        hashed[part] = {};
    });
    // Each run now ends where the last part's entries of it end.
    const std::vector<quint32>& ends = places.back();
    run_in_parts(parts, [&](int part) {
        for (std::size_t run = runs * part / parts; run < runs * (part + 1) / parts; ++run) {
            const auto first = built_.begin() + static_cast<std::ptrdiff_t>(run == 0 ? 0 : ends[run - 1]);
            const auto past = built_.begin() + static_cast<std::ptrdiff_t>(ends[run]);
            if (!std::is_sorted(first, past)) std::sort(first, past);
        }
    });
}

std::optional<std::string> KeyIndex::key_part(const dbf::Format& format, int column, const Value& value) {
    const auto wanted = converted(value, format.structure.columns()[column]);
    if (!wanted) return std::nullopt;
    std::string part;
    assign_part(part, *wanted, format.page);
    return part;
}

KeyIndex::Entry KeyIndex::entry_for(const Records& records, int recno) const {
    return entry_of(records.format(), records.record(recno), recno);
}

KeyIndex::Entry KeyIndex::entry_of(const dbf::Format& format, const char* record, int recno) const {
    return Entry{hash_of(format, columns_, record)} << 32 | recno;
}

quint32 KeyIndex::hash_of(const dbf::Format& format, const std::vector<int>& columns, const char* record) {
    std::string scratch;
    quint64 hash = 0;
    for (const int column : columns) hash = hash_on(hash, stored_part(format, column, record, scratch));
    return finished(hash);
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
    return finished(hash);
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
