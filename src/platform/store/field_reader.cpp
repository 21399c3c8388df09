/*
 * Settles once, in the constructor, whether operator() may decode a field straight from a record's
 * bytes; where it may not, or format_ stays null for a missing column, reads go through usual().
 */
#include "platform/store/field_reader.h"

#include "platform/store/row_access.h"
#include "platform/store/snapshot.h"

namespace kriostor {
namespace {

char letter_read_straight(FieldType type) {
    switch (type) {
        case FieldType::number: return 'N';
        case FieldType::date: return 'D';
        default: return 'C';
    }
}

}  // namespace

template <class T>
FieldReader<T>::FieldReader(const Table& table, const Source& field) : field_(field) {
    const dbf::Format& format = RowAccess::snapshot(table).format();
    const int column = format.structure.index_of(field.name);
    // A missing column throws, as Row does, when a row is read.
    if (column < 0) return;
    format_ = &format;
    slot_ = format.slots[column];
    const bool wanted_letter =
        slot_.letter == letter_read_straight(std::is_same_v<T, Code> ? FieldType::text : field.type);
    if constexpr (std::is_same_v<T, Code>) {
        // The eight bytes are loaded at once, so they must all lie within the record.
        stored_as_read_ = wanted_letter && format.page == CodePage::cp1251 && slot_.width <= 8 &&
                          slot_.offset + 8 <= format.record_size();
        // The first letter loads into the top byte, so width 3 shifts by 40 and keeps the top
        // three bytes; width 0 would shift by 64, which is undefined.
        letters_ = slot_.width == 0 ? 0 : ~quint64{0} << 8 * (8 - slot_.width);
    } else if constexpr (std::is_same_v<T, Decimal>) {
        // number_at() finds the point from the scale: width 5 and scale 2 put it at index 2, as in
        // 12.50.
        stored_as_read_ = wanted_letter && slot_.scale >= 0 && slot_.scale <= Decimal::max_scale && slot_.width > 0;
    } else {
        stored_as_read_ = wanted_letter;
    }
}

template <class T>
T FieldReader<T>::usual(const Row& row) const {
    if constexpr (std::is_same_v<T, Code>) {
        return row.code(field_);
    } else {
        return row[field_];
    }
}

// Member bodies live here, so another T needs its own line to link.
template class FieldReader<Code>;
template class FieldReader<int>;
template class FieldReader<Decimal>;
template class FieldReader<QDate>;

}  // namespace kriostor
