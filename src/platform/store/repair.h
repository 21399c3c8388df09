#pragma once

#include "platform/store/transaction.h"

namespace kriostor {

/// Makes a table readable whose file is shorter than its header says: the header then counts the whole records that
/// are there. A sound table is left alone.
void mend_record_count(Transaction& change, const TableRef& table);

}  // namespace kriostor
