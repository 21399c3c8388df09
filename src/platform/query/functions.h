#pragma once

// Private to this folder.

struct sqlite3;

namespace kriostor {

/// Adds the collation `store`, the exact arithmetic that translate_sql calls, and the functions that Query offers.
void add_functions(sqlite3* database);

}  // namespace kriostor
