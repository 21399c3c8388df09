/*
 * Builds whole tables in memory, either from the rows of a work table or from existing records
 * whose fields, code page or deleted rows change. Every result starts in empty_table, which makes
 * a header and parses it back. Existing records then pass through rebuilt, where a RecordMover
 * copies the fields whose bytes can stand and converts the others. The numbering token is carried
 * over just when each record keeps its number. The source records are not altered.
 */
#include "platform/store/reshape.h"

#include "platform/store/code_page_mark.h"
#include "platform/store/conversion.h"
#include "platform/store/dbf/fields.h"
#include "platform/store/dbf/header.h"
#include "platform/store/table_file.h"
#include "platform/text/error.h"

namespace kriostor {
namespace {

constexpr int max_text_width = 254;

// The format comes from parsing the new header, so offsets and slots agree with what a reader of
// the file will find. Tables with memos get a memo file object of their own.
Records empty_table(const QString& path, const std::vector<dbf::Descriptor>& fields, int mark, quint64 numbering) {
    dbf::Format format = dbf::parse_header(path, dbf::make_header(path, fields, mark));
    if (const auto kind = dbf::memo_kind(format)) {
        format.memos = std::make_shared<dbf::MemoFile>(dbf::memo_path(path, *kind));
    }
    format.numbering = numbering;
    return Records(std::make_shared<dbf::Format>(std::move(format)));
}

Column sized_for(Column column, const WorkTable& rows) {
    const auto widest = [&](const auto& measure) {
        qsizetype most = 0;
        for (const Row& row : rows) {
            if (row.has(column))
                most = std::max<qsizetype>(most, measure(converted(row[column.name], column).value_or(Value())));
        }
        return static_cast<int>(most);
    };
    if (column.type == FieldType::text) {
        if (column.width <= 0)
            column.width = std::max(1, widest([](const Value& value) { return value.text().size(); }));
        // Applies to a width that was asked for as well as to a measured one.
        if (column.width > max_text_width) column.type = FieldType::memo;
    } else if (column.type == FieldType::number && (column.width <= 0 || column.scale == Column::any_scale)) {
        // The scale must be settled before the width, which is measured on texts written with it.
        // For a lone value of 12.25 the scale becomes 2 and the width 5.
        if (column.scale == Column::any_scale)
            column.scale = widest([](const Value& value) { return value.number().scale(); });
        const int needed = widest([&](const Value& value) { return value.number().to_text(column.scale).size(); });
        // A width that was given is only ever raised. The scale + 2 leaves room for one digit and
        // the point, as in 0.25.
        column.width = std::max({column.width, needed, column.scale + 2});
    }
    return column;
}

int mark_of(const dbf::Format& format) {
    // Without the cast to unsigned, a mark of 0x80 or above could come out negative where char is
    // signed.
    return static_cast<quint8>(format.header[dbf::code_page_mark_at]);
}

/// Moves records into a table whose fields are the old ones in their places, some changed, and perhaps more.
class RecordMover {
public:
    // Sorts the fields into those copied byte for byte and those converted. Both formats are kept
    // by reference and must outlive the mover, and the new table needs at least as many fields as
    // the old.
    RecordMover(const dbf::Format& from, const dbf::Format& to) : from_(from), to_(to) {
        const auto old_fields = dbf::descriptors_in(from.header);
        const auto new_fields = dbf::descriptors_in(to.header);
        // Byte 0 of a record is its deletion mark, so the fields start at 1.
        int old_offset = 1;
        int new_offset = 1;
        for (std::size_t place = 0; place < old_fields.size(); ++place) {
            const dbf::Descriptor& was = old_fields[place];
            const dbf::Descriptor& is = new_fields[place];
            // Memo fields are never copied this way, because what the record holds refers to the
            // old memo file. Text needs the same code page on both sides.
            const bool same_bytes = was.letter == is.letter && was.width == is.width && was.scale == is.scale &&
                                    !dbf::Slot{was.letter}.in_memo() && (was.letter != 'C' || from.page == to.page);
            if (same_bytes) {
                copied_.push_back({old_offset, new_offset, was.width});
            } else {
                // Columns are looked up by offset, since a field may have no slot. Such a field
                // can still be copied, but a change to it throws.
                converted_.emplace_back(column_at(from, old_offset), column_at(to, new_offset));
            }
            old_offset += was.width;
            new_offset += is.width;
        }
    }

    std::string moved(const char* old_record) const {
        // Starting from the blank record leaves added fields empty.
        std::string record = to_.blank_record.toStdString();
        // The deletion mark moves along, so deleted records stay deleted when they are kept.
        record[0] = old_record[0];
        for (const auto& [from, to] : converted_)
            dbf::write_field(to_, to, kept_value(old_record, from, to), record.data());
        for (const Copy& copy : copied_) std::copy_n(old_record + copy.from, copy.width, record.data() + copy.to);
        return record;
    }

private:
    struct Copy {
        int from, to, width;
    };

    static int column_at(const dbf::Format& format, int offset) {
        const auto slot = std::ranges::find(format.slots, offset, &dbf::Slot::offset);
        if (slot == format.slots.end()) throw Error(QString("Це поле таблиці %1 змінити не можна.").arg(format.path));
        return static_cast<int>(slot - format.slots.begin());
    }

    Value kept_value(const char* old_record, int from, int to) const {
        const dbf::Slot& slot = from_.slots[from];
        // A memo may hold bytes that are no text.
        if (slot.in_memo() && to_.slots[to].in_memo() && (slot.letter != 'M' || from_.page == to_.page)) {
            // Only an M memo whose code page changes goes on to be read as text; other memos keep
            // their bytes exactly.
            return dbf::read_memo(from_, slot, old_record);
        }
        const Value value = dbf::read_field(from_, from, old_record);
        const Value kept = fitted(value, to_, to);
        // The text after fitting is compared with the same text merely converted. If they differ,
        // fitting has altered it, and the error stops the rebuild before anything is lost.
        if (kept.kind() == Value::Kind::text && kept != *converted(value, to_.structure.columns()[to])) {
            throw Error(
                QString("Текст «%1» не вміщується в поле %2 таблиці %3.")
                    .arg(value.to_text().left(60), to_.structure.columns()[to].name.text().toUpper(), to_.path));
        }
        return kept;
    }

    const dbf::Format& from_;
    const dbf::Format& to_;
    std::vector<Copy> copied_;
    std::vector<std::pair<int, int>> converted_;
};

enum class Deleted { kept, dropped };

Records rebuilt(const Records& old, const std::vector<dbf::Descriptor>& fields, int mark, Deleted deleted) {
    // Numbers stand if no record is left out. When record 2 of 3 is dropped, record 3 becomes 2,
    // and a new numbering token must tell others so.
    const bool numbers_stand = deleted == Deleted::kept || old.live_count() == old.count();
    Records records =
        empty_table(old.format().path, fields, mark, numbers_stand ? old.format().numbering : unique_token());
    const RecordMover mover(old.format(), records.format());
    for (int recno = 1; recno <= old.count(); ++recno) {
        if (deleted == Deleted::kept || old.is_live(recno)) records.append(mover.moved(old.record(recno)));
    }
    return records;
}

}  // namespace

Records records_of(const QString& path, const WorkTable& rows, CodePage page) {
    std::vector<dbf::Descriptor> fields;
    // Each column is sized over all rows before the first record is made, because the offsets
    // depend on every width.
    for (const Column& column : rows.structure().columns())
        fields.push_back(dbf::descriptor_for(sized_for(column, rows), path));

    Records records = empty_table(path, fields, code_page_mark(page), unique_token());
    const dbf::Format& format = records.format();
    for (const Row& row : rows) {
        std::string record = format.blank_record.toStdString();
        for (int column = 0; column < std::ssize(fields); ++column) {
            const FieldName name = rows.structure().columns()[column].name;
            // A row that lacks the column leaves the field as it is in the blank record.
            if (row.has(name)) dbf::write_field(format, column, fitted(row[name], format, column), record.data());
        }
        records.append(record);
    }
    return records;
}

bool has_column(const Records& records, const Column& column) {
    const Column* existing = records.format().structure.find(column);
    // Sized without rows, a text that names no width gets 1, and a number that names neither width
    // nor scale gets 2 and 0.
    const dbf::Descriptor wanted = dbf::descriptor_for(sized_for(column, {}), records.format().path);
    return existing && static_cast<char>(existing->type) == wanted.letter && existing->width == wanted.width &&
           existing->scale == wanted.scale;
}

Records with_column(const Records& records, const Column& column) {
    auto fields = dbf::descriptors_in(records.format().header);
    dbf::Descriptor wanted = dbf::descriptor_for(sized_for(column, {}), records.format().path);
    // An existing column is replaced in its place and a new one goes to the end, since RecordMover
    // pairs old and new fields by position.
    if (const auto existing = std::ranges::find(fields, column.name, &dbf::Descriptor::field_name);
        existing != fields.end()) {
        // The flags of the old field are kept; the rest of the descriptor comes from the wanted
        // column.
        wanted.flags = existing->flags;
        *existing = wanted;
    } else {
        fields.push_back(wanted);
    }
    return rebuilt(records, fields, mark_of(records.format()), Deleted::kept);
}

Records in_code_page(const Records& records, CodePage page) {
    // The fields stay the same, so just the texts and M memos are converted, and only if the page
    // really changes.
    return rebuilt(records, dbf::descriptors_in(records.format().header), code_page_mark(page), Deleted::kept);
}

Records without_deleted(const Records& records) {
    return rebuilt(records, dbf::descriptors_in(records.format().header), mark_of(records.format()), Deleted::dropped);
}

Records without_rows(const Records& records) {
    const dbf::Format& format = records.format();
    // A fresh numbering token is needed, for record numbers start again at 1.
    return empty_table(format.path, dbf::descriptors_in(format.header), mark_of(format), unique_token());
}

}  // namespace kriostor
