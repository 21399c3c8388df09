#include "platform/query/key_groups.h"

#include <array>
#include <cstring>
#include <span>

#include "platform/store/dbf/fields.h"
#include "platform/text/parts.h"

namespace kriostor {

namespace {

/// The fields of a column that were decoded last, by their bytes: a column holds a few thousand values at most, or
/// the same value in each row of a group, and a field that was decoded once is copied from here.
struct Decoded {
    struct Known {
        std::array<quint64, 2> bytes = {};
        bool is_held = false;
        KeyGroups::Field field;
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

    /// Where the field of these bytes is, or would be kept; null for a field too wide.
    Known* find(const dbf::Slot& slot, const char* record) {
        if (slot.width < 1 || slot.width > 16) return nullptr;
        const std::array<quint64, 2> bytes = words_of(record + slot.offset, slot.width);
        const quint64 hash = (bytes[0] * 0x9e37'79b9'7f4a'7c15) ^ (bytes[1] * 0xc2b2'ae3d'27d4'eb4f);
        Known& found = known[hash >> (64 - bits)];
        // Word by word: std::array's comparison would call memcmp.
        if (found.bytes[0] != bytes[0] || found.bytes[1] != bytes[1]) found = {bytes, false, {}};
        return &found;
    }
};

}  // namespace

/// What a part of the copy, made on a thread of its own, leaves besides the rows that it fills.
struct KeyGroups::Part {
    std::string far_texts;
    /// The fields whose longer texts lie in `far_texts`.
    std::vector<qint64> far_fields;
    /// The rows of records that were deleted since their key was counted.
    std::vector<qint64> dead_rows;
};

KeyGroups::KeyGroups(const Snapshot& snapshot, std::vector<int> key_columns, std::vector<int> columns)
    : key_columns_(std::move(key_columns)), columns_(std::move(columns)) {
    for (int place = 0; place < std::ssize(columns_); ++place) {
        if (columns_[place] >= std::ssize(places_)) places_.resize(columns_[place] + 1, -1);
        places_[columns_[place]] = place;
    }
    const Records& records = snapshot.records();
    std::vector<quint64> scratch;
    const std::span<const quint64> entries = snapshot.grouped(key_columns_, scratch);
    const auto count = std::ssize(entries);
    hashes_.resize(count);
    numbers_.resize(count);
    fields_.resize(count * std::ssize(columns_));
    // Each part is one run of the groups, whose rows it fills in turn: the records of a run lie all over the file,
    // and a core can wait for several of them at once.
    const int parts = part_count(count, 1 << 16);
    std::vector<Part> made(parts);
    // Found through the record's block, each record would keep the thread waiting for memory several times over.
    std::vector<const char*> blocks;
    for (int recno = 1; recno <= records.count(); recno += Records::block_size) blocks.push_back(records.record(recno));
    run_in_parts(parts, [&](int part) {
        made[part] = copy_part(records, blocks, entries, count * part / parts, count * (part + 1) / parts);
    });
    // A longer text's place was counted in its part's texts.
    std::vector<qint64> dead_rows;
    for (Part& part : made) {
        for (const qint64 at : part.far_fields) {
            Field& field = fields_[at];
            quint32 place_and_size[2];
            std::memcpy(place_and_size, field.bytes, sizeof place_and_size);
            place_and_size[0] += static_cast<quint32>(far_texts_.size());
            std::memcpy(field.bytes, place_and_size, sizeof place_and_size);
        }
        far_texts_ += part.far_texts;
        dead_rows.insert(dead_rows.end(), part.dead_rows.begin(), part.dead_rows.end());
        part = {};
    }
    if (dead_rows.empty()) return;
    std::ranges::sort(dead_rows);
    const auto width = std::ssize(columns_);
    qint64 kept = 0;
    auto dead = dead_rows.begin();
    for (qint64 row = 0; row < count; ++row) {
        if (dead != dead_rows.end() && *dead == row) {
            ++dead;
            continue;
        }
        hashes_[kept] = hashes_[row];
        numbers_[kept] = numbers_[row];
        std::copy_n(fields_.begin() + row * width, width, fields_.begin() + kept * width);
        ++kept;
    }
    hashes_.resize(kept);
    numbers_.resize(kept);
    fields_.resize(kept * width);
}

KeyGroups::Part KeyGroups::copy_part(const Records& records, std::span<const char* const> blocks,
                                     std::span<const quint64> entries, qint64 first, qint64 past) {
    const dbf::Format& format = records.format();
    const std::vector<Column>& stored_columns = format.structure.columns();
    const auto width = std::ssize(columns_);
    // The bytes of a record from its mark to the end of the last field read are asked for some records ahead.
    int end = 1;
    for (const int column : columns_) {
        const dbf::Slot& slot = format.slots[column];
        if (!slot.in_memo()) end = std::max(end, slot.offset + slot.width);
    }
    const int size = format.record_size();
    const auto record_of = [&](qint64 row) -> const char* {
        const auto recno = static_cast<int>(entries[row] & 0xffff'ffff);
        if (recno > records.count()) return nullptr;
        return blocks[(recno - 1) / Records::block_size] + (recno - 1) % Records::block_size * size;
    };
    constexpr qint64 ahead = 16;
    Part part;
    // One for each column: a record's decoded text is kept by its number.
    std::vector<Converted> converted(columns_.size());
    std::vector<Decoded> decoded(columns_.size());
    for (qint64 row = first; row < past; ++row) {
        if (row + ahead < past) {
            if (const char* later = record_of(row + ahead)) {
                constexpr std::uintptr_t line = 64;
                const auto first_line = reinterpret_cast<std::uintptr_t>(later) & ~(line - 1);
                for (auto at = first_line; at < reinterpret_cast<std::uintptr_t>(later) + end; at += line) {
                    __builtin_prefetch(reinterpret_cast<const void*>(at));
                }
            }
        }
        const auto recno = static_cast<int>(entries[row] & 0xffff'ffff);
        hashes_[row] = static_cast<quint32>(entries[row] >> 32);
        numbers_[row] = recno;
        const char* record = record_of(row);
        if (!record || *record == dbf::deleted_mark) {
            part.dead_rows.push_back(row);
            continue;
        }
        Field* fields = fields_.data() + row * width;
        std::optional<Row> whole;
        for (qint64 place = 0; place < width; ++place) {
            const int column = columns_[place];
            Decoded::Known* known = decoded[place].find(format.slots[column], record);
            if (known && known->is_held) {
                fields[place] = known->field;
            } else {
                const auto cell = stored_cell(format, record, recno, stored_columns[column], column, converted[place]);
                if (!cell && !whole) whole = records.row(recno);
                fields[place] =
                    field_of(cell ? *cell : Cell::of(to_sql((*whole)[stored_columns[column].name])), part.far_texts);
                // Only a field read from its own bytes is the same wherever they are.
                if (known && cell) {
                    known->is_held = true;
                    known->field = fields[place];
                }
            }
            if (fields[place].size == Field::far) part.far_fields.push_back(row * width + place);
        }
    }
    return part;
}

bool KeyGroups::covers(const std::vector<int>& key_columns, const std::vector<int>& columns) const {
    return key_columns == key_columns_ && std::ranges::includes(columns_, columns);
}

std::pair<qint64, qint64> KeyGroups::rows_of(quint32 hash) const {
    const auto [first, past] = std::ranges::equal_range(hashes_, hash);
    return {first - hashes_.begin(), past - hashes_.begin()};
}

KeyGroups::Field KeyGroups::field_of(const Cell& cell, std::string& far_texts) {
    Field field;
    field.type = static_cast<quint8>(cell.type);
    switch (cell.type) {
        case SQLITE_INTEGER: std::memcpy(field.bytes, &cell.whole, 8); break;
        case SQLITE_FLOAT: std::memcpy(field.bytes, &cell.fraction, 8); break;
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            if (cell.bytes.size() <= sizeof field.bytes) {
                std::memcpy(field.bytes, cell.bytes.data(), cell.bytes.size());
                field.size = static_cast<quint8>(cell.bytes.size());
            } else {
                const quint32 place_and_size[] = {static_cast<quint32>(far_texts.size()),
                                                  static_cast<quint32>(cell.bytes.size())};
                std::memcpy(field.bytes, place_and_size, sizeof place_and_size);
                field.size = Field::far;
                far_texts += cell.bytes;
            }
            break;
        default: break;
    }
    return field;
}

}  // namespace kriostor
