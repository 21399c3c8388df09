#pragma once

#include <optional>

#include "platform/store/dbf/format.h"

namespace kriostor::dbf {

/// The part of the header before the fields.
constexpr int prologue_size = 32;
constexpr int flags_at = 28;
constexpr int code_page_mark_at = 29;
constexpr char has_index_flag = 0x01;
constexpr char end_of_file = 0x1A;

/// One field as the header lists it. A type that we do not know is no column, but its bytes are carried along.
struct Descriptor {
    QByteArray name;
    char letter = 'C';
    int width = 0;
    int scale = 0;
    char flags = 0;

    FieldName field_name() const;
    bool operator==(const Descriptor&) const = default;
};

/// Throws Error for a column that a DBF file cannot have.
Descriptor descriptor_for(const Column& column, const QString& path);
std::vector<Descriptor> descriptors_in(const QByteArray& header);

/// The header of the one kind that we write, 0x30, for an empty table.
QByteArray make_header(const QString& path, std::vector<Descriptor> fields, int code_page_mark);
/// Without the memos, which the caller adds. Throws Error when the header makes no sense.
Format parse_header(const QString& path, QByteArray header);

// These need only the prologue.
int header_size(const QByteArray& header);
qint64 record_count(const QByteArray& header);
/// Sets what every write of ours changes: the day, the count, and that no index file goes with the table.
void update_prologue(QByteArray& header, QDate today, int record_count);

/// Nothing when no field needs a memo file.
std::optional<MemoFile::Kind> memo_kind(const Format& format);
QString memo_path(const QString& table_path, MemoFile::Kind kind);

[[noreturn]] void throw_damaged(const QString& path);

}  // namespace kriostor::dbf
