#include "platform/query/key_groups.h"

#include <cstring>
#include <span>

#include "platform/store/dbf/fields.h"
#include "platform/text/parts.h"

namespace kriostor {

/// A part of the copy, made on a thread of its own.
struct KeyGroups::Part {
    std::vector<quint32> hashes;
    std::vector<int> numbers;
    std::vector<Field> fields;
    std::string far_texts;
};

KeyGroups::KeyGroups(const Snapshot& snapshot, std::vector<int> key_columns, std::vector<int> columns)
    : key_columns_(std::move(key_columns)), columns_(std::move(columns)) {
    for (int place = 0; place < std::ssize(columns_); ++place) {
        if (columns_[place] >= std::ssize(places_)) places_.resize(columns_[place] + 1, -1);
        places_[columns_[place]] = place;
    }
    const std::vector<quint64> entries = snapshot.grouped(key_columns_);
    const auto count = std::ssize(entries);
    // Each part is one run of the groups; the records of a run lie all over the file, and a core can wait for
    // several of them at once.
    const int parts = part_count(count, 1 << 16);
    std::vector<Part> made(parts);
    run_in_parts(parts, [&](int part) {
        const qint64 first = part * count / parts, past = (part + 1) * count / parts;
        made[part] = copy_part(snapshot.records(), std::span(entries).subspan(first, past - first));
    });
    for (Part& part : made) {
        if (parts == 1) {
            hashes_ = std::move(part.hashes);
            numbers_ = std::move(part.numbers);
            fields_ = std::move(part.fields);
            far_texts_ = std::move(part.far_texts);
            break;
        }
        hashes_.insert(hashes_.end(), part.hashes.begin(), part.hashes.end());
        numbers_.insert(numbers_.end(), part.numbers.begin(), part.numbers.end());
        const auto first = std::ssize(fields_);
        fields_.insert(fields_.end(), part.fields.begin(), part.fields.end());
        // A longer text's place was counted in its part's texts.
        for (auto field = fields_.begin() + first; field != fields_.end(); ++field) {
            if ((field->type != SQLITE_TEXT && field->type != SQLITE_BLOB) || field->size != Field::far) continue;
            quint32 place_and_size[2];
            std::memcpy(place_and_size, field->bytes, sizeof place_and_size);
            place_and_size[0] += static_cast<quint32>(far_texts_.size());
            std::memcpy(field->bytes, place_and_size, sizeof place_and_size);
        }
        far_texts_ += part.far_texts;
        part = {};
    }
}

KeyGroups::Part KeyGroups::copy_part(const Records& records, std::span<const quint64> entries) const {
    const dbf::Format& format = records.format();
    const std::vector<Column>& stored_columns = format.structure.columns();
    Part part;
    part.hashes.reserve(entries.size());
    part.numbers.reserve(entries.size());
    part.fields.reserve(entries.size() * columns_.size());
    const auto record_of = [&](quint64 entry) {
        const auto recno = static_cast<int>(entry & 0xffff'ffff);
        return recno <= records.count() ? records.record(recno) : nullptr;
    };
    constexpr std::size_t ahead = 16;
    // One for each column: a record's decoded text is kept by its number.
    std::vector<Converted> converted(columns_.size());
    for (std::size_t at = 0; at < entries.size(); ++at) {
        if (at + ahead < entries.size()) {
            if (const char* later = record_of(entries[at + ahead])) __builtin_prefetch(later);
        }
        const char* record = record_of(entries[at]);
        if (!record || *record == dbf::deleted_mark) continue;
        const auto recno = static_cast<int>(entries[at] & 0xffff'ffff);
        part.hashes.push_back(static_cast<quint32>(entries[at] >> 32));
        part.numbers.push_back(recno);
        std::optional<Row> row;
        for (std::size_t place = 0; place < columns_.size(); ++place) {
            const int column = columns_[place];
            if (const auto cell =
                    stored_cell(format, record, recno, stored_columns[column], column, converted[place])) {
                part.fields.push_back(field_of(*cell, part.far_texts));
                continue;
            }
            if (!row) row = records.row(recno);
            part.fields.push_back(field_of(Cell::of(to_sql((*row)[stored_columns[column].name])), part.far_texts));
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
