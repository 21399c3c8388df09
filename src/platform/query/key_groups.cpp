#include "platform/query/key_groups.h"

#include <cstring>
#include <span>

#include "platform/store/dbf/fields.h"
#include "platform/text/parts.h"

namespace kriostor {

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
    run_in_parts(parts, [&](int part) {
        made[part] = copy_part(records, entries, count * part / parts, count * (part + 1) / parts);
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

KeyGroups::Part KeyGroups::copy_part(const Records& records, std::span<const quint64> entries, qint64 first,
                                     qint64 past) {
    const dbf::Format& format = records.format();
    const std::vector<Column>& stored_columns = format.structure.columns();
    const auto width = std::ssize(columns_);
    // The cache lines of a record that its mark and fields lie in are asked for some records ahead.
    std::vector<int> lines{0};
    for (const int column : columns_) {
        const dbf::Slot& slot = format.slots[column];
        if (slot.in_memo()) continue;
        lines.push_back(slot.offset);
        lines.push_back(slot.offset + slot.width - 1);
    }
    std::ranges::sort(lines);
    constexpr int line = 64;
    std::vector<int> apart;
    for (const int offset : lines) {
        if (apart.empty() || offset - apart.back() >= line) apart.push_back(offset);
    }
    const auto record_of = [&](qint64 row) {
        const auto recno = static_cast<int>(entries[row] & 0xffff'ffff);
        return recno <= records.count() ? records.record(recno) : nullptr;
    };
    constexpr qint64 ahead = 16;
    Part part;
    // One for each column: a record's decoded text is kept by its number.
    std::vector<Converted> converted(columns_.size());
    for (qint64 row = first; row < past; ++row) {
        if (row + ahead < past) {
            if (const char* later = record_of(row + ahead)) {
                for (const int offset : apart) __builtin_prefetch(later + offset);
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
            const auto cell = stored_cell(format, record, recno, stored_columns[column], column, converted[place]);
            if (!cell && !whole) whole = records.row(recno);
            const std::size_t far_size = part.far_texts.size();
            fields[place] =
                field_of(cell ? *cell : Cell::of(to_sql((*whole)[stored_columns[column].name])), part.far_texts);
            if (part.far_texts.size() != far_size) part.far_fields.push_back(row * width + place);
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
