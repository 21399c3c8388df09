/*
 * Numbers documents within the year of their `dat` field. for_numbers_of_year picks the rows of
 * that year, and the functions for the highest, next and taken number differ only in what they do
 * with each number visited.
 */
#include "foundation/numbering.h"

#include "platform/text/dates.h"
#include "platform/text/strings.h"

namespace kriostor {
namespace {

constexpr DateField dat{"dat"};

template <class Visit>
void for_numbers_of_year(const Table& documents, FieldName number, int year, int except_recno, Visit visit) {
    const DateRange days = DateRange::year(year);
    for (const Row& other : documents) {
        // Year 0 stands for documents without a date, which form a group of their own.
        const bool same_year = year == 0 ? other[dat].isNull() : days.contains(other[dat]);
        if (same_year && other.recno() != except_recno) visit(number_of(other, number));
    }
}

}  // namespace

int number_of(const Row& row, FieldName field) {
    const Value value = row[field];
    return value.kind() == Value::Kind::text ? number_in(value.text()) : value.whole();
}

int highest_of_year(const Table& documents, FieldName number, int year, int except_recno) {
    int highest = 0;
    for_numbers_of_year(documents, number, year, except_recno, [&](int held) { highest = std::max(highest, held); });
    return highest;
}

int next_of_year(const Table& documents, FieldName number, const Row& document) {
    // The document itself is left out, so its present number does not push the result up. Gaps
    // stay open: 1, 2 and 5 give 6, and an empty year gives 1.
    return highest_of_year(documents, number, document[dat].year(), document.recno()) + 1;
}

bool is_number_taken(const Table& documents, FieldName number, const Row& document) {
    const int own = number_of(document, number);
    bool taken = false;
    for_numbers_of_year(documents, number, document[dat].year(), document.recno(),
                        [&](int held) { taken |= held == own; });
    return taken;
}

bool has_new_number(const Row& document, FieldName number) {
    // Numbers are compared, not spellings, so changing "04" to "4" is not a new number.
    return document.is_new() || number_of(document, number) != number_of(document.as_read(), number);
}

}  // namespace kriostor
