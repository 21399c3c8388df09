#include "platform/query/key_groups.h"

#include <cstring>

namespace kriostor {

KeyGroups::KeyGroups(const Snapshot& snapshot, std::vector<int> key_columns, std::vector<int> columns)
    : key_columns_(std::move(key_columns)), columns_(std::move(columns)) {
    const Records& records = snapshot.records();
    const dbf::Format& format = records.format();
    const std::vector<Column>& stored_columns = format.structure.columns();
    for (int place = 0; place < std::ssize(columns_); ++place) {
        if (columns_[place] >= std::ssize(places_)) places_.resize(columns_[place] + 1, -1);
        places_[columns_[place]] = place;
    }

    const std::vector<quint64> entries = snapshot.grouped(key_columns_);
    const auto count = static_cast<qint64>(entries.size());
    hashes_.reserve(count);
    numbers_.reserve(count);
    // Each record's row, so that the records are read in stored order, as they lie in memory.
    std::vector<int> row_of(static_cast<std::size_t>(records.count()) + 1, -1);
    for (qint64 row = 0; row < count; ++row) {
        hashes_.push_back(static_cast<quint32>(entries[row] >> 32));
        numbers_.push_back(static_cast<int>(entries[row] & 0xffff'ffff));
        row_of[numbers_.back()] = static_cast<int>(row);
    }

    const auto width = static_cast<qint64>(columns_.size());
    fields_.resize(count * width);
    Converted converted;
    for (int recno = 1; recno <= records.count(); ++recno) {
        if (row_of[recno] < 0) continue;
        const char* record = records.record(recno);
        Field* fields = fields_.data() + row_of[recno] * width;
        std::optional<Row> row;
        for (qint64 place = 0; place < width; ++place) {
            const int column = columns_[place];
            if (const auto cell = stored_cell(format, record, recno, stored_columns[column], column, converted)) {
                fields[place] = field_of(*cell);
                continue;
            }
            if (!row) row = records.row(recno);
            fields[place] = field_of(Cell::of(to_sql((*row)[stored_columns[column].name])));
        }
    }
}

bool KeyGroups::covers(const std::vector<int>& key_columns, const std::vector<int>& columns) const {
    return key_columns == key_columns_ && std::ranges::includes(columns_, columns);
}

std::pair<qint64, qint64> KeyGroups::rows_of(quint32 hash) const {
    const auto [first, past] = std::ranges::equal_range(hashes_, hash);
    return {first - hashes_.begin(), past - hashes_.begin()};
}

Cell KeyGroups::cell(qint64 row, int place) const {
    const Field& field = fields_[row * std::ssize(columns_) + place];
    switch (field.type) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT: {
            Cell cell{field.type};
            std::memcpy(field.type == SQLITE_INTEGER ? static_cast<void*>(&cell.whole) : &cell.fraction, field.bytes,
                        8);
            return cell;
        }
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            if (field.size != Field::far)
                return {.type = field.type, .bytes = {field.bytes, field.size}, .lasting = true};
            quint32 place_and_size[2];
            std::memcpy(place_and_size, field.bytes, sizeof place_and_size);
            return {.type = field.type,
                    .bytes = std::string_view(far_texts_).substr(place_and_size[0], place_and_size[1]),
                    .lasting = true};
        }
        default: return {};
    }
}

KeyGroups::Field KeyGroups::field_of(const Cell& cell) {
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
                const quint32 place_and_size[] = {static_cast<quint32>(far_texts_.size()),
                                                  static_cast<quint32>(cell.bytes.size())};
                std::memcpy(field.bytes, place_and_size, sizeof place_and_size);
                field.size = Field::far;
                far_texts_ += cell.bytes;
            }
            break;
        default: break;
    }
    return field;
}

}  // namespace kriostor
