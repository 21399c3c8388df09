#pragma once

#include <functional>

#include "platform/store/row.h"

namespace kriostor {

/// A hash that agrees with Value's ==.
struct ValueHash {
    size_t operator()(const Value& value) const;
};

std::strong_ordering compare_rows(const Row& a, const Row& b, const std::vector<SortKey>& keys);

/// The numbers 0 to `count` - 1 in the stable order of their rows. Each key is read once.
std::vector<int> sorted_positions(int count, const std::function<const Row&(int)>& row_at,
                                  const std::vector<SortKey>& keys);

}  // namespace kriostor
