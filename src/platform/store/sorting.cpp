#include "platform/store/sorting.h"

#include <algorithm>
#include <numeric>

namespace kriostor {

SortKey descending(SortKey key) {
    key.descending = true;
    return key;
}

std::strong_ordering compare_rows(const Row& a, const Row& b, const std::vector<SortKey>& keys) {
    for (const SortKey& key : keys) {
        if (const auto order = a[key.name] <=> b[key.name]; order != 0) return key.descending ? 0 <=> order : order;
    }
    return std::strong_ordering::equal;
}

std::vector<int> sorted_positions(int count, const std::function<const Row&(int)>& row_at,
                                  const std::vector<SortKey>& keys) {
    std::vector<Value> values;
    values.reserve(count * keys.size());
    for (int position = 0; position < count; ++position) {
        const Row& row = row_at(position);
        for (const SortKey& key : keys) values.push_back(row[key.name]);
    }

    std::vector<int> positions(count);
    std::iota(positions.begin(), positions.end(), 0);
    std::ranges::stable_sort(positions, [&, width = keys.size()](int a, int b) {
        for (std::size_t key = 0; key < width; ++key) {
            const auto order = values[a * width + key] <=> values[b * width + key];
            if (order != 0) return keys[key].descending ? order > 0 : order < 0;
        }
        return false;
    });
    return positions;
}

void sort_rows(std::vector<Row>& rows, const std::vector<SortKey>& keys) {
    const auto row_at = [&](int position) -> const Row& { return rows[position]; };
    std::vector<Row> sorted;
    sorted.reserve(rows.size());
    for (const int position : sorted_positions(static_cast<int>(rows.size()), row_at, keys)) {
        sorted.push_back(std::move(rows[position]));
    }
    rows = std::move(sorted);
}

}  // namespace kriostor
