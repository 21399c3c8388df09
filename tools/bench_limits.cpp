/*
 * Computes grouped sums straight from the bytes of stored tables, as the least work that a pass
 * could do. Each sum looks up its field places once, walks the records, parses just the fields it
 * needs and adds them into a hash map. It returns the number of groups, which a measure can
 * compare with the rows of the real pass.
 */
#include <array>
#include <string_view>
#include <unordered_map>

#include "bench.h"

namespace kriostor {
namespace {

using Place = DbfBytes::Field;

/// The number in a field, in hundredths when it has two decimals: blanks and the point are skipped.
qint64 number(const char* record, Place field) {
    // "12.50" gives 1250, "-3" gives -3, and a blank field gives 0. The scale is not kept, so only
    // values of the same field may be added up.
    qint64 number = 0;
    bool negative = false;
    for (const char* digit = record + field.offset; digit < record + field.offset + field.width; ++digit) {
        if (*digit >= '0' && *digit <= '9') {
            number = number * 10 + (*digit - '0');
        } else if (*digit == '-') {
            negative = true;
        }
    }
    return negative ? -number : number;
}

// The view points into the table's bytes and copies nothing, so it must not outlive them.
std::string_view text(const char* record, Place field) {
    return {record + field.offset, static_cast<size_t>(field.width)};
}

template <class Each>
void for_each_record(const DbfBytes& table, Each each) {
    const char* record = table.first_record();
    for (int number = 0; number < table.records(); ++number, record += table.record_size()) {
        // An asterisk in the first byte marks a deleted record, which is passed over.
        if (*record != '*') each(record);
    }
}

}  // namespace

int doses_by_stock_key(const DbfBytes& orders) {
    const Place bull = orders.field("bull"), fas = orders.field("fas"), doz = orders.field("doz");
    std::unordered_map<qint64, qint64> sums;
    for_each_record(orders, [&](const char* order) {
        // Bull 12 with packaging 3 becomes the key 120,003. The packaging must stay below 10,000,
        // or two pairs could share a key. An order of zero doses makes no group.
        if (const qint64 doses = number(order, doz)) sums[number(order, bull) * 10'000 + number(order, fas)] += doses;
    });
    return static_cast<int>(sums.size());
}

int usage_by_bull(const DbfBytes& orders) {
    const Place bull = orders.field("bull"), dat = orders.field("dat"), vidord = orders.field("vidord"),
                doz = orders.field("doz");
    std::unordered_map<qint64, std::array<qint64, 4>> sums;
    for_each_record(orders, [&](const char* order) {
        const std::string_view day = text(order, dat);
        // Dates are stored as YYYYMMDD, so comparing the text compares the days. An order before
        // February goes to column 0, one of 15 March 2026 with vidord 2 to column 2, and one of
        // 2027 is left out.
        const qint64 column = day < "20260201" ? 0 : day < "20270101" ? number(order, vidord) : -1;
        if (column >= 0 && column < 4) sums[number(order, bull)][column] += number(order, doz);
    });
    return static_cast<int>(sums.size());
}

int turnover_by_farm(const DbfBytes& points, const DbfBytes& orders) {
    std::unordered_map<qint64, qint64> farm_of;
    const Place point = points.field("pkt"), farm = points.field("gosp");
    for_each_record(points, [&](const char* row) { farm_of[number(row, point)] = number(row, farm); });
    const Place pkt = orders.field("pkt"), dat = orders.field("dat"), sum = orders.field("sum");
    std::unordered_map<qint64, std::array<qint64, 2>> sums;
    for_each_record(orders, [&](const char* order) {
        const std::string_view day = text(order, dat);
        if (day >= "20270101") return;
        const auto found = farm_of.find(number(order, pkt));
        // The comparison serves as the index: 0 for what came before February, 1 for the period.
        // An order whose point is unknown is dropped, as the peer's inner join drops it.
        if (found != farm_of.end()) sums[found->second][day >= "20260201"] += number(order, sum);
    });
    return static_cast<int>(sums.size());
}

}  // namespace kriostor
