/*
 * Sorts rows by several keys without comparing whole rows: each key becomes a column of small
 * numbers standing for its distinct values, and a stable counting sort runs once per key, from the
 * last key to the first. ValueHash serves to find the distinct values. compare_rows gives the same
 * key order for just two rows.
 */
#include "platform/store/sorting.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

#include "platform/text/strings.h"

namespace kriostor {
namespace {

/// One key of all the rows. Names and dates repeat endlessly, so only the distinct values are kept and compared.
class KeyColumn {
public:
    void add(Value value) {
        // A run of equal values skips the hash lookup. Adding A, A, B, A leaves rows_ as 0, 0, 1,
        // 0 and two entries in values_.
        if (!rows_.empty() && value == *values_[rows_.back()]) return rows_.push_back(rows_.back());
        const auto [known, is_new] = numbers_.try_emplace(std::move(value), static_cast<int>(values_.size()));
        if (is_new) values_.push_back(&known->first);
        rows_.push_back(known->second);
    }

    /// A counting sort: rows that agree in this key stay as they stand in `positions`.
    std::vector<int> ordered(const std::vector<int>& positions, bool descending) const {
        std::vector<int> numbers(values_.size());
        std::iota(numbers.begin(), numbers.end(), 0);
        std::ranges::sort(numbers, [&](int a, int b) { return *values_[a] < *values_[b]; });
        // Reversing the distinct values, not the rows, keeps tied rows in their incoming order
        // when descending too.
        if (descending) std::ranges::reverse(numbers);

        std::vector<int> places(values_.size());
        for (const int number : rows_) ++places[number];
        // Turns each count into the first place of its value. With counts of 2 for number 0 and 3
        // for number 1, and number 1 sorting first, places becomes 0 for number 1 and 3 for number
        // 0.
        for (int first = 0; const int number : numbers) first += std::exchange(places[number], int{first});
        std::vector<int> result(positions.size());
        // rows_ is indexed by the original position, whatever earlier passes did to the order.
        for (const int position : positions) result[places[rows_[position]]++] = position;
        return result;
    }

private:
    std::unordered_map<Value, int, ValueHash> numbers_;
    // These point at the keys in numbers_, which an unordered_map does not move when it rehashes.
    std::vector<const Value*> values_;  ///< by number
    std::vector<int> rows_;             ///< the number of each row's value
};

}  // namespace

// Equal values must hash alike, hence the trimmed text. Unequal values may share a hash, such as
// the 0 of the default case, since == still decides.
size_t ValueHash::operator()(const Value& value) const {
    switch (value.kind()) {
        case Value::Kind::text: return qHash(without_trailing_blanks(value.text()));
        case Value::Kind::number: return qHash(value.number().digits(4).value_or(0));
        case Value::Kind::date: return qHash(value.date());
        case Value::Kind::moment: return qHash(value.moment());
        case Value::Kind::bytes: return qHash(value.bytes());
        default: return 0;
    }
}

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
    std::vector<KeyColumn> columns(keys.size());
    for (int position = 0; position < count; ++position) {
        const Row& row = row_at(position);
        for (std::size_t key = 0; key < keys.size(); ++key) columns[key].add(row[keys[key].name]);
    }

    std::vector<int> positions(count);
    std::iota(positions.begin(), positions.end(), 0);
    // Each pass is stable, so the key that is taken last decides first.
    for (std::size_t key = keys.size(); key-- > 0;) positions = columns[key].ordered(positions, keys[key].descending);
    return positions;
}

void sort_rows(std::vector<Row>& rows, const std::vector<SortKey>& keys) {
    const auto row_at = [&](int position) -> const Row& { return rows[position]; };
    std::vector<Row> sorted;
    sorted.reserve(rows.size());
    // The order is complete before the first row is moved, and each position occurs in it once.
    for (const int position : sorted_positions(static_cast<int>(rows.size()), row_at, keys)) {
        sorted.push_back(std::move(rows[position]));
    }
    rows = std::move(sorted);
}

}  // namespace kriostor
