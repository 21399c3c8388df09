#pragma once

// Tables made anew in memory, always in the kind of file that we write.

#include "platform/store/records.h"
#include "platform/store/work_table.h"

namespace kriostor {

/// A column without a width, or of any scale, is made as wide as its values.
Records records_of(const QString& path, const WorkTable& rows, CodePage page);

bool has_column(const Records& records, const Column& column);
/// Throws Error when a value would not survive.
Records with_column(const Records& records, const Column& column);
Records in_code_page(const Records& records, CodePage page);
Records without_deleted(const Records& records);
Records without_rows(const Records& records);

}  // namespace kriostor
