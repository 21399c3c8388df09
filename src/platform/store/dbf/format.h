#pragma once

#include <memory>
#include <string_view>

#include "platform/store/dbf/memo_file.h"
#include "platform/store/structure.h"
#include "platform/text/code_page.h"

namespace kriostor::dbf {

constexpr char deleted_mark = '*';

/// Where and how a record holds one field.
struct Slot {
    char letter = 'C';  ///< the type in the header, which may be one that we never create
    int offset = 0;
    int width = 0;
    int scale = 0;
    int null_bit = -1;  ///< of a column that another program lets be null

    bool in_memo() const { return letter == 'M' || letter == 'G' || letter == 'P' || letter == 'W'; }
};

/// All that is needed to make sense of a table's records. A work table has nothing but a structure.
struct Format {
    Structure structure;
    QString path;             ///< as Host::plain_path gives it
    std::vector<Slot> slots;  ///< one for each column of the structure
    QByteArray header;        ///< as in the file, the record count aside
    QByteArray blank_record;
    int null_flags_offset = 0;  ///< 0 when no column can be null
    CodePage page = CodePage::cp1251;
    std::shared_ptr<MemoFile> memos;
    /// Equal for two states of a table in which a record number means the same row.
    quint64 numbering = 0;
    bool read_only = false;

    bool is_stored() const { return !header.isEmpty(); }
    int record_size() const { return static_cast<int>(blank_record.size()); }
};

/// Some adjacent records. Once a row or a second state of the table shares it, it never changes.
struct Block {
    std::shared_ptr<const Format> format;
    std::string bytes;  ///< the records, unless they still lie in `file`
    /// The bytes read from the table's file. A block just read points into them, so a table is read without a
    /// copy; it takes its own bytes before a change.
    std::shared_ptr<const QByteArray> file;
    std::string_view in_file;

    const char* data() const { return file ? in_file.data() : bytes.data(); }
    std::string_view records() const { return file ? in_file : std::string_view(bytes); }
};

}  // namespace kriostor::dbf
