#include "platform/query/key_groups.h"

#include <array>
#include <bit>
#include <cstring>
#include <numeric>
#include <span>

#include "platform/store/dbf/fields.h"
#include "platform/store/key_index.h"
#include "platform/text/parts.h"

namespace kriostor {

namespace {

/// The fields of a column that were decoded lately, by their bytes: most columns hold a few thousand values, or the
/// same value in each row of a group, and a field of bytes decoded before is copied from here.
struct Decoded {
    struct Known {
        std::array<quint64, 2> field = {};
        std::array<quint64, 2> bytes = {};
        bool is_held = false;
    };
    static constexpr int bits = 10;
    std::vector<Known> known = std::vector<Known>(1 << bits);

    /// All the bytes of a field of one to sixteen, read a word at a time: words that overlap where it is shorter.
    static std::array<quint64, 2> words_of(const char* bytes, int size) {
        const auto word = [&]<class Word>(Word, int at) {
            Word read;
            std::memcpy(&read, bytes + at, sizeof read);
            return quint64{read};
        };
        if (size >= 8) return {word(quint64{}, 0), size > 8 ? word(quint64{}, size - 8) : 0};
        if (size >= 4) return {word(quint32{}, 0) | word(quint32{}, size - 4) << 32, 0};
        if (size < 1) return {};
        return {word(quint8{}, 0) | word(quint8{}, size / 2) << 8 | word(quint8{}, size - 1) << 16, 0};
    }

    /// A column whose fields are seldom found here, such as amounts of money, is decoded field by field: looking
    /// them up first would cost more than it saves. It is judged by its first fields.
    static constexpr int judged_after = 4096;
    int finds = 0;
    int hits = 0;

    /// Where the field of these bytes is, or would be kept; null for a field too wide, and for a column that is
    /// not worth it.
    Known* find(const dbf::Slot& slot, const char* record) {
        if (slot.width < 1 || slot.width > 16 || finds > judged_after) return nullptr;
        if (++finds == judged_after && hits < judged_after / 2) ++finds;
        const std::array<quint64, 2> bytes = words_of(record + slot.offset, slot.width);
        const quint64 hash = (bytes[0] * 0x9e37'79b9'7f4a'7c15) ^ (bytes[1] * 0xc2b2'ae3d'27d4'eb4f);
        Known& found = known[hash >> (64 - bits)];
        // Word by word: std::array's comparison would call memcmp.
        if (found.bytes[0] != bytes[0] || found.bytes[1] != bytes[1]) {
            found = {{}, bytes, false};
        } else {
            hits += found.is_held;
        }
        return &found;
    }
};

}  // namespace

/// What a part of the copy, made on a thread of its own, leaves besides the rows that it fills.
struct KeyGroups::Part {
    std::string far_texts;
    /// The fields whose longer texts lie in `far_texts`.
    std::vector<qint64> far_fields;
};

/// Copies the fields of records into their rows, for one part of the table.
class KeyGroups::Copier {
public:
    Copier(KeyGroups& groups, const Records& records, Part& part)
        : groups_(groups),
          records_(records),
          part_(part),
          converted_(groups.columns_.size()),
          decoded_(groups.columns_.size()) {}

    void copy(qint64 row, int recno, const char* record) {
        const dbf::Format& format = records_.format();
        const std::vector<Column>& stored_columns = format.structure.columns();
        const auto width = std::ssize(groups_.columns_);
        Field* fields = groups_.fields_.data() + row * width;
        std::optional<Row> whole;
        for (qint64 place = 0; place < width; ++place) {
            const int column = groups_.columns_[place];
            Decoded::Known* known = decoded_[place].find(format.slots[column], record);
            Words field;
            if (known && known->is_held) {
                field = known->field;
            } else if (const auto cell =
                           stored_cell(format, record, recno, stored_columns[column], column, converted_[place])) {
                field = words_of(*cell, part_.far_texts);
                // Only a field read from its own bytes is the same wherever they are.
                if (known) {
                    known->is_held = true;
                    known->field = field;
                }
            } else {
                if (!whole) whole = records_.row(recno);
                field = words_of(Cell::of(to_sql((*whole)[stored_columns[column].name])), part_.far_texts);
            }
            if ((field[1] >> 48 & 0xff) == Field::far) part_.far_fields.push_back(row * width + place);
            // Its line was asked for ahead, and is never read back.
            std::memcpy(static_cast<void*>(fields + place), field.data(), sizeof(Field));
        }
    }

private:
    KeyGroups& groups_;
    const Records& records_;
    Part& part_;
    // One for each column: a record's decoded text is kept by its number.
    std::vector<Converted> converted_;
    std::vector<Decoded> decoded_;
};

KeyGroups::KeyGroups(const Records& records, std::vector<int> key_columns, std::vector<int> columns)
    : key_columns_(std::move(key_columns)), columns_(std::move(columns)) {
    for (int place = 0; place < std::ssize(columns_); ++place) {
        if (columns_[place] >= std::ssize(places_)) places_.resize(columns_[place] + 1, -1);
        places_[columns_[place]] = place;
    }
    // The rows are sorted by the top bits of their key's hash as they are copied: each part of the table hashes its
    // records' keys on a thread of its own and counts them for each run of those bits; each then copies its records
    // in stored order into their runs, after those of the parts before it; and each run, a few keys at most, is
    // sorted by the whole hash where it must, which keeps each key's rows in stored order.
    const int count = records.count();
    const int parts = part_count(count, 1 << 16);
    // Some 64 rows to a run, whose counts stay in a core's own cache.
    const int bits = std::clamp(static_cast<int>(std::bit_width(static_cast<unsigned>(count))) - 6, 1, 16);
    const std::size_t runs = std::size_t{1} << bits;
    const auto run_of = [&](quint32 hash) { return static_cast<std::size_t>(hash >> (32 - bits)); };
    // Found through its block, each record would keep the thread waiting for memory.
    std::vector<const char*> blocks;
    for (int recno = 1; recno <= count; recno += Records::block_size) blocks.push_back(records.record(recno));
    const dbf::Format& format = records.format();
    const int size = format.record_size();
    const auto first_of = [&](int part) { return 1 + static_cast<int>(qint64{count} * part / parts); };
    const auto each_record = [&](int part, const auto& visit) {
        const int past = first_of(part + 1);
        for (int recno = first_of(part); recno < past;) {
            const int block = (recno - 1) / Records::block_size;
            const int block_past = std::min(past, (block + 1) * Records::block_size + 1);
            const char* record = blocks[block] + (recno - 1) % Records::block_size * size;
            for (; recno < block_past; ++recno, record += size) visit(recno, record, past);
        }
    };
    // The hash of each live record's key, by its number, and each part's count of its records in each run.
    std::vector<quint32, Unfilled<quint32>> hash_of_record(count);
    std::vector<std::vector<quint32>> places(parts);
    run_in_parts(parts, [&](int part) {
        // Kept here until done: beside the other parts' vectors, their ends would share a cache line.
        std::vector<quint32> counted(runs);
        each_record(part, [&](int recno, const char* record, int) {
            const bool is_live = *record != dbf::deleted_mark;
            const quint32 hash = is_live ? KeyIndex::hash_of(format, key_columns_, record) : 0;
            hash_of_record[recno - 1] = hash;
            counted[run_of(hash)] += is_live;
        });
        places[part] = std::move(counted);
    });
    quint32 rows = 0;
    for (std::size_t run = 0; run < runs; ++run) {
        for (std::vector<quint32>& counted : places) rows += std::exchange(counted[run], rows);
    }
    hashes_.resize(rows);
    numbers_.resize(rows);
    fields_.resize(qint64{rows} * std::ssize(columns_));
    std::vector<Part> made(parts);
    run_in_parts(parts, [&](int part) {
        Copier copier(*this, records, made[part]);
        std::vector<quint32>& next = places[part];
        const auto width = std::ssize(columns_);
        each_record(part, [&](int recno, const char* record, int past) {
            // The records are read in order, but a row lies anywhere in the copy and would keep the thread waiting
            // for its lines: they are asked for some records ahead.
            constexpr int ahead = 16;
            if (recno + ahead < past) {
                const quint32 later = next[run_of(hash_of_record[recno + ahead - 1])];
                __builtin_prefetch(hashes_.data() + later, 1);
                __builtin_prefetch(numbers_.data() + later, 1);
                const Field* fields = fields_.data() + later * width;
                __builtin_prefetch(fields, 1);
                __builtin_prefetch(reinterpret_cast<const char*>(fields + width) - 1, 1);
            }
            if (*record == dbf::deleted_mark) return;
            const quint32 hash = hash_of_record[recno - 1];
            const quint32 row = next[run_of(hash)]++;
            hashes_[row] = hash;
            numbers_[row] = recno;
            copier.copy(row, recno, record);
        });
    });
    hash_of_record = {};
    // A longer text's place was counted in its part's texts.
    for (Part& part : made) {
        for (const qint64 at : part.far_fields) {
            Field& field = fields_[at];
            quint32 place_and_size[2];
            std::memcpy(place_and_size, field.bytes, sizeof place_and_size);
            place_and_size[0] += static_cast<quint32>(far_texts_.size());
            std::memcpy(field.bytes, place_and_size, sizeof place_and_size);
        }
        far_texts_ += part.far_texts;
        part = {};
    }
    // Each run now ends where the last part's rows of it end.
    const std::vector<quint32>& ends = places.back();
    run_in_parts(parts, [&](int part) {
        for (std::size_t run = runs * part / parts; run < runs * (part + 1) / parts; ++run) {
            sort_run(run == 0 ? 0 : ends[run - 1], ends[run]);
        }
    });
}

void KeyGroups::sort_run(qint64 first, qint64 past) {
    const auto hashes = hashes_.begin() + first;
    const qint64 rows = past - first;
    if (std::is_sorted(hashes, hashes + rows)) return;
    std::vector<qint64> order(rows);
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, {}, [&](qint64 row) { return hashes[row]; });
    const auto width = std::ssize(columns_);
    const std::vector<quint32> old_hashes(hashes, hashes + rows);
    const std::vector<int> old_numbers(numbers_.begin() + first, numbers_.begin() + past);
    const std::vector<Field> old_fields(fields_.begin() + first * width, fields_.begin() + past * width);
    for (qint64 row = 0; row < rows; ++row) {
        hashes[row] = old_hashes[order[row]];
        numbers_[first + row] = old_numbers[order[row]];
        std::copy_n(old_fields.begin() + order[row] * width, width, fields_.begin() + (first + row) * width);
    }
}

bool KeyGroups::covers(const std::vector<int>& key_columns, const std::vector<int>& columns) const {
    return key_columns == key_columns_ && std::ranges::includes(columns_, columns);
}

std::pair<qint64, qint64> KeyGroups::rows_of(quint32 hash) const {
    const auto [first, past] = std::ranges::equal_range(hashes_, hash);
    return {first - hashes_.begin(), past - hashes_.begin()};
}

KeyGroups::Words KeyGroups::words_of(const Cell& cell, std::string& far_texts) {
    // Made in registers: a field made byte by byte in memory would wait there to be read whole.
    static_assert(std::endian::native == std::endian::little);
    const auto read = [&]<class Word>(Word, std::size_t from) {
        Word word;
        std::memcpy(&word, cell.bytes.data() + from, sizeof word);
        return quint64{word};
    };
    quint64 words[2] = {0, quint64{static_cast<quint8>(cell.type)} << 56};
    switch (cell.type) {
        case SQLITE_INTEGER: words[0] = static_cast<quint64>(cell.whole); break;
        case SQLITE_FLOAT: words[0] = std::bit_cast<quint64>(cell.fraction); break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const std::size_t size = cell.bytes.size();
            if (size > sizeof Field::bytes) {
                words[0] = static_cast<quint32>(far_texts.size()) | quint64{size} << 32;
                words[1] |= quint64{Field::far} << 48;
                far_texts += cell.bytes;
                break;
            }
            // The bytes past the text's stay zero.
            words[1] |= quint64{size} << 48;
            if (size > 8) {
                words[0] = read(quint64{}, 0);
                words[1] |= read(quint64{}, size - 8) >> (8 * (16 - size));
            } else if (size == 8) {
                words[0] = read(quint64{}, 0);
            } else if (size >= 4) {
                words[0] = read(quint32{}, 0) | read(quint32{}, size - 4) >> (8 * (8 - size)) << 32;
            } else if (size > 0) {
                for (std::size_t at = 0; at < size; ++at) words[0] |= read(quint8{}, at) << (8 * at);
            }
            break;
        }
        default: break;
    }
    return {words[0], words[1]};
}

}  // namespace kriostor
