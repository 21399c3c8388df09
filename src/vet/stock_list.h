#pragma once

// The list of all vet goods in which their openings and sort codes are typed.

#include "vet/vet_stock.h"

namespace kriostor {

/// `srt`
enum class GoodsOrder { sort_code = 1, name, code };

/// `cOTSOD`: an edit copy of MAT, with the columns of LINE_COPY.
WorkTable vet_stock_list(Tables& tables, GoodsOrder srt);
/// Writes the sort codes and the openings, deletes the marked goods, and recounts the stock. Returns the names of the
/// marked goods that stay because they have stock or documents name them.
QStringList save_vet_stock_list(Transaction& change, const WorkTable& list);

}  // namespace kriostor
