#pragma once

// Document numbers. They compare by their numeric value, so " 12", "12" and "012" are one number, and run within the
// calendar year of the field `dat`. A number drawn while a document is typed is not reserved: draw or check it again
// inside the Transaction that saves the document.

#include "platform/store/table.h"

namespace kriostor {

/// The numeric value of a number or a code, whether its field is a text or a number.
int number_of(const Row& row, FieldName field);

/// The highest number among the documents of that year, or 0. The row `except_recno` does not count.
int highest_of_year(const Table& documents, FieldName number, int year, int except_recno = 0);

/// One above the highest number among the other documents of this one's year.
int next_of_year(const Table& documents, FieldName number, const Row& document);

/// Whether another document of this one's year has its number.
bool is_number_taken(const Table& documents, FieldName number, const Row& document);

/// Whether the document is new or has had its number changed, so that saving it must check the number.
bool has_new_number(const Row& document, FieldName number);

}  // namespace kriostor
