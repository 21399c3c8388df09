/*
 * Translates between the header bytes of a DBF table and the Format by which its records are read
 * and written. Reading goes through parse_header, which has descriptors_in cut out the fields,
 * then lays out slots and a blank record. Writing goes from columns through descriptor_for to
 * make_header, whose result has no records and no date until update_prologue sets them. Both
 * directions take offsets as running sums of the widths, so even a field that becomes no column
 * counts.
 */
#include "platform/store/dbf/header.h"

#include <QSet>
#include <QtEndian>

#include "platform/host/paths.h"
#include "platform/store/code_page_mark.h"
#include "platform/store/conversion.h"
#include "platform/store/dbf/fields.h"
#include "platform/text/error.h"

namespace kriostor::dbf {
namespace {

constexpr int record_count_at = 4;
constexpr int header_size_at = 8;
constexpr int record_size_at = 10;
constexpr char our_kind = 0x30;
constexpr char kind_with_dbt = '\x83';
constexpr char has_memo_flag = 0x02;

constexpr int descriptor_size = 32;
constexpr int name_size = 10;
constexpr int letter_at = 11;
constexpr int offset_at = 12;
constexpr int width_at = 16;
constexpr int scale_at = 17;
constexpr int field_flags_at = 18;
constexpr char nullable_flag = 0x02;
constexpr char counter_flag = 0x08;
constexpr char null_flags_letter = '0';
constexpr char end_of_fields = 0x0D;
constexpr int database_link_size = 263;
constexpr int max_width = 254;
constexpr int max_size = 0xFFFF;

bool is_memo(const Descriptor& field) {
    return Slot{field.letter}.in_memo();
}

/// Nothing for a type that is only carried along.
std::optional<FieldType> type_of(const Descriptor& field) {
    // The first group can be cast because those letters are the values of FieldType. The slot
    // keeps the original letter, by which read_field and write_field tell F, Y and B apart.
    switch (field.letter) {
        case 'C':
        case 'N':
        case 'D':
        case 'L':
        case 'T':
        case 'I':
        case 'M': return static_cast<FieldType>(field.letter);
        case 'F':
        case 'Y':
        case 'B': return FieldType::number;
        default: return is_memo(field) ? std::optional(FieldType::picture) : std::nullopt;
    }
}

bool is_sound(const Descriptor& field) {
    if (field.name.isEmpty() || field.width == 0) return false;
    // read_field takes four or eight bytes for the fixed types without looking at the width, so a
    // narrower field would make it read beyond its end. A memo pointer is four binary bytes or ten
    // characters. A letter not accepted here fails the whole table.
    switch (field.letter) {
        case 'C':
        case 'N':
        case 'F':
        case 'V':
        case 'Q':
        case null_flags_letter: return true;
        case 'L': return field.width == 1;
        case 'I': return field.width == 4;
        case 'D':
        case 'T':
        case 'Y':
        case 'B': return field.width == 8;
        default: return is_memo(field) && (field.width == 4 || field.width == 10);
    }
}

Column column_of(const Descriptor& field, FieldType type) {
    int scale = type == FieldType::number ? field.scale : 0;
    // A Y field counts ten-thousandths whatever scale its descriptor gives, and a B field is a
    // double without a fixed scale.
    if (field.letter == 'Y') scale = 4;
    if (field.letter == 'B') scale = Column::any_scale;
    return {field.field_name(), type, field.width, scale};
}

/// Numbers start as zeros and flags as false: outside readers take a blank one for "unknown".
void fill_blank_record(Format& format) {
    for (int column = 0; column < std::ssize(format.slots); ++column) {
        const Slot& slot = format.slots[column];
        const Value empty = empty_value(format.structure.columns()[column].type);
        // Memo slots are filled by hand because parse_header has no memo file to give yet, and
        // write_field would call it. Zero bytes and blanks both read as the empty memo.
        if (slot.in_memo()) {
            std::fill_n(format.blank_record.data() + slot.offset, slot.width, slot.width == 4 ? 0 : ' ');
        } else if (empty.kind() != Value::Kind::number || fits(slot, 0)) {
            // A zero that does not fit leaves the blanks: with width 2 and scale 2 even .00 takes
            // three characters, too many for put_right.
            write_field(format, column, empty, format.blank_record.data());
        }
    }
}

}  // namespace

FieldName Descriptor::field_name() const {
    return decode(name.toStdString());
}

Descriptor descriptor_for(const Column& column, const QString& path) {
    Descriptor field{encode(column.name.text().toUpper()), static_cast<char>(column.type), column.width};
    switch (column.type) {
        case FieldType::text: break;
        case FieldType::number: field.scale = column.scale; break;
        case FieldType::flag: field.width = 1; break;
        case FieldType::date:
        case FieldType::moment: field.width = 8; break;
        case FieldType::integer:
        case FieldType::memo:
        case FieldType::picture: field.width = 4; break;
    }
    // The name is measured in encoded bytes. The scale must be below the width, so a width of 0
    // fails for text too, and a number column with any_scale fails by its negative scale.
    if (field.name.isEmpty() || field.name.size() > name_size || field.width > max_width || field.scale < 0 ||
        field.scale >= field.width) {
        throw Error(QString("Поле %1 не можна записати в таблицю %2.").arg(column.name.text().toUpper(), path));
    }
    return field;
}

std::vector<Descriptor> descriptors_in(const QByteArray& header) {
    std::vector<Descriptor> fields;
    for (int at = prologue_size; at + descriptor_size <= header.size() && header[at] != end_of_fields;
         at += descriptor_size) {
        const char* bytes = header.constData() + at;
        // The name may fill all eleven bytes without a closing zero. Width and scale go through
        // quint8 because a signed char would turn 200 into -56.
        fields.push_back({QByteArray(bytes, qstrnlen(bytes, letter_at)).trimmed(), bytes[letter_at],
                          static_cast<quint8>(bytes[width_at]), static_cast<quint8>(bytes[scale_at]),
                          bytes[field_flags_at]});
    }
    return fields;
}

QByteArray make_header(const QString& path, std::vector<Descriptor> fields, int code_page_mark) {
    QByteArray header(prologue_size, 0);
    QSet<quint64> names;
    // The deletion mark takes the first byte of a record. Fields of widths 10 and 6 start at 1 and
    // 11 and make a record of 17 bytes.
    int offset = 1;
    for (Descriptor& field : fields) {
        if (names.contains(field.field_name().hash())) {
            throw Error(QString("Поле %1 повторюється в таблиці %2.").arg(field.field_name().text().toUpper(), path));
        }
        names.insert(field.field_name().hash());
        if (is_memo(field)) {
            field.width = 4;
            header[flags_at] = has_memo_flag;
        }
        QByteArray bytes = field.name.leftJustified(descriptor_size, 0);
        bytes[letter_at] = field.letter;
        qToLittleEndian<quint32>(offset, bytes.data() + offset_at);
        bytes[width_at] = static_cast<char>(field.width);
        bytes[scale_at] = static_cast<char>(field.scale);
        bytes[field_flags_at] = static_cast<char>(field.flags & ~counter_flag);
        header += bytes;
        offset += field.width;
    }
    header.append(end_of_fields).append(database_link_size, 0);
    // This comes before the sizes are stored, since sixteen bits would silently cut a larger one.
    // Two fields make a header of 32 + 64 + 1 + 263 = 360 bytes.
    if (fields.empty() || offset > max_size || header.size() > max_size) {
        throw Error(QString("Таблицю %1 не можна створити з такими полями.").arg(path));
    }
    header[0] = our_kind;
    qToLittleEndian<quint16>(header.size(), header.data() + header_size_at);
    qToLittleEndian<quint16>(offset, header.data() + record_size_at);
    header[code_page_mark_at] = static_cast<char>(code_page_mark);
    return header;
}

Format parse_header(const QString& path, QByteArray header) {
    if (header.size() <= prologue_size || !QByteArray("\x03\x83\xF5\x30\x31\x32").contains(header[0]))
        throw_damaged(path);
    const bool knows_nulls = (header[0] & 0xF0) == our_kind;

    std::vector<Column> columns;
    std::vector<Slot> slots;
    // Grows with each field, so its size is the offset of the next one.
    QByteArray blank(1, ' ');
    Slot null_flags{.width = 0};
    int null_bits = 0;
    for (const Descriptor& field : descriptors_in(header)) {
        if (!is_sound(field)) throw_damaged(path);
        Slot slot{field.letter, static_cast<int>(blank.size()), field.width, field.scale};
        if (field.letter == 'V' || field.letter == 'Q') ++null_bits;  // says whether the field is full
        // Bits go out in field order, and a V or Q field takes its own first. If a nullable V
        // field leads, it uses bits 0 and 1, and a nullable column after it gets bit 2, though the
        // V field becomes no column.
        if (knows_nulls && (field.flags & nullable_flag)) slot.null_bit = null_bits++;
        if (field.letter == null_flags_letter) null_flags = slot;
        blank.append(field.width, field.letter == null_flags_letter ? 0 : ' ');
        if (const auto type = type_of(field)) {
            columns.push_back(column_of(field, *type));
            slots.push_back(slot);
        }
    }
    // If the widths did not add up to the stored record size, records after the first would be
    // read from the wrong place.
    if (columns.empty() || blank.size() != qFromLittleEndian<quint16>(header.constData() + record_size_at)) {
        throw_damaged(path);
    }
    // Drops bits that the flags field has no room for; one byte holds bits 0 to 7. Without a flags
    // field the width is 0 and all are dropped, or else write_field would clear bits at offset 0,
    // in the deletion mark.
    for (Slot& slot : slots) {
        if (slot.null_bit >= 8 * null_flags.width) slot.null_bit = -1;
    }

    // The mark has to be read before the header is moved into the format.
    const CodePage page = code_page_of_mark(static_cast<quint8>(header[code_page_mark_at]));
    const QString name = file_name_of(path).section('.', 0, 0).toUpper();
    Format format{{name, std::move(columns)}, path, std::move(slots), std::move(header), blank,
                  null_flags.offset,          page};
    fill_blank_record(format);
    return format;
}

int header_size(const QByteArray& header) {
    return qFromLittleEndian<quint16>(header.constData() + header_size_at);
}

qint64 record_count(const QByteArray& header) {
    return qFromLittleEndian<quint32>(header.constData() + record_count_at);
}

void update_prologue(QByteArray& header, QDate today, int record_count) {
    header[1] = static_cast<char>(today.year() % 100);
    header[2] = static_cast<char>(today.month());
    header[3] = static_cast<char>(today.day());
    qToLittleEndian<quint32>(record_count, header.data() + record_count_at);
    header[flags_at] = static_cast<char>(header[flags_at] & ~has_index_flag);
}

std::optional<MemoFile::Kind> memo_kind(const Format& format) {
    // The slots decide first, so a table of kind 0x83 without a memo column needs no memo file.
    if (std::ranges::none_of(format.slots, &Slot::in_memo)) return std::nullopt;
    return format.header[0] == kind_with_dbt ? MemoFile::Kind::dbt : MemoFile::Kind::fpt;
}

QString memo_path(const QString& table_path, MemoFile::Kind kind) {
    return with_extension(table_path, MemoFile::extension(kind));
}

void throw_damaged(const QString& path) {
    throw Error(QString("Файл %1 пошкоджено, або це не таблиця.").arg(path));
}

}  // namespace kriostor::dbf
