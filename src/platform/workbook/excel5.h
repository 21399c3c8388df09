#pragma once

#include "platform/store/work_table.h"

namespace kriostor {

/// The bytes of an Excel 5 .XLS file in code page 1251: the field names, then a row for each row.
/// That format cuts a text at 255 characters, and rows beyond its 16,384 go on to further sheets. Pictures are left
/// out.
QByteArray excel5_file(const Structure& structure, const std::vector<Row>& rows);

inline QByteArray excel5_file(const WorkTable& table) {
    return excel5_file(table.structure(), table.rows);
}

}  // namespace kriostor
