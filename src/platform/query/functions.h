#pragma once

// Private to this folder.

#include <string_view>

struct sqlite3;

namespace kriostor {

/// Adds the collation `store`, the exact arithmetic that translate_sql calls, and the functions that Query offers.
void add_functions(sqlite3* database);
/// Two UTF-8 texts in the order of the collation `store`.
int compare_store_texts(std::string_view a, std::string_view b);

}  // namespace kriostor
