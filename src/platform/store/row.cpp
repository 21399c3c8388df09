/*
 * Reads and changes one record, whose bytes stay in a shared block while newly set values wait in
 * values_. A read prefers a set value, then the stored bytes in their usual form, and last a
 * conversion through Value. Setting fits the value to its column first, so the row holds what the
 * column can hold. A row may also point to a pending save; if that save is dropped, its number,
 * deletion state and changes are answered from the row as it was before.
 */
#include "platform/store/row.h"

#include "platform/store/conversion.h"
#include "platform/store/dbf/fields.h"
#include "platform/store/row_access.h"
#include "platform/text/error.h"

namespace kriostor {
namespace {

constexpr std::size_t code_size = sizeof(quint64);

/// The first letter goes highest, so that codes order as their texts do.
quint64 packed(std::string_view letters) {
    quint64 bits = 0;
    for (std::size_t at = 0; at < letters.size(); ++at) {
        // "12" becomes 0x3132 followed by six zero bytes, so it sorts before "120". There must be
        // no more than eight letters, or the shift would leave its range.
        bits |= quint64{static_cast<unsigned char>(letters[at])} << 8 * (code_size - 1 - at);
    }
    return bits;
}

}  // namespace

Code::Code(const QString& text) {
    // Codes are digits and Latin letters nearly always, and those are their own bytes.
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == ' ') --end;
    // Trailing spaces are already left out, so "A1" and "A1  " get the same bits.
    if (end <= qsizetype{code_size} &&
        std::all_of(text.begin(), text.begin() + end, [](QChar letter) { return letter.unicode() < 0x80; })) {
        for (qsizetype at = 0; at < end; ++at) {
            bits_ |= quint64{text[at].unicode()} << 8 * (code_size - 1 - static_cast<std::size_t>(at));
        }
        return;
    }
    QByteArray letters = encode(text);
    while (letters.endsWith(' ')) letters.chop(1);
    // The limit applies to the encoded bytes without trailing spaces, not to the letters of the
    // text.
    if (letters.size() > qsizetype{code_size}) throw Error(QString("Код %1 задовгий.").arg(text));
    bits_ = packed({letters.constData(), static_cast<std::size_t>(letters.size())});
}

QString Code::text() const {
    std::string letters;
    // Letters come off the top until nothing is left, so the unused zero bytes at the end add
    // none.
    for (quint64 rest = bits_; rest != 0; rest <<= 8) letters += static_cast<char>(rest >> 8 * (code_size - 1));
    return decode(letters);
}

// Such a row has a format but no record: its fields read as empty values of their types until they
// are set.
Row::Row(std::shared_ptr<const dbf::Format> format) : block_(std::make_shared<dbf::Block>(std::move(format))) {}

Value Row::value_as_read(int column) const {
    const dbf::Format& format = *block_->format;
    return record_ ? dbf::read_field(format, column, record_) : empty_value(format.structure.columns()[column].type);
}

Value Row::value(int column) const {
    return is_set(column) ? values_[column] : value_as_read(column);
}

const Value* Row::set_as(int column, Value::Kind kind) const {
    // The pointer leads into values_ and lasts only until the row is next set or destroyed.
    return is_set(column) && values_[column].kind() == kind ? &values_[column] : nullptr;
}

Value Row::value_as(int column, const Column& wanted) const {
    const Value held = value(column);
    // Only name and type are asked for, without the width or scale of the wanted column.
    if (auto result = converted(held, {wanted.name, wanted.type})) return *std::move(result);
    // Text that is no number as a whole still yields the number it begins with, instead of an
    // error.
    if (held.kind() == Value::Kind::text && wanted.type == FieldType::number) return Decimal::leading(held.text());
    throw Error(
        QString("Поле %1 таблиці %2 має інший тип.").arg(wanted.name.text().toUpper(), structure().table_name()));
}

// Each typed read takes the bytes directly when they are stored the usual way, and goes through a Value otherwise.

const dbf::Slot* Row::as_stored(int column, char letter) const {
    // Null sends the caller to the slower path. A set value must go first, since the record still
    // holds the old bytes.
    if (!record_ || is_set(column)) return nullptr;
    // A column added to a work table after its rows were read lies past the record's slots.
    const std::vector<dbf::Slot>& slots = block_->format->slots;
    if (column >= static_cast<int>(slots.size())) return nullptr;
    const dbf::Slot& slot = slots[column];
    return slot.letter == letter ? &slot : nullptr;
}

QString Row::operator[](const Field<QString>& field) const {
    // A row without a block reads as empty here and in the other reads, while setting a field in
    // it throws.
    if (!block_) return {};
    const dbf::Format& format = *block_->format;
    const int column = format.structure.require(field.name);
    if (const dbf::Slot* slot = as_stored(column, 'C')) return decode(dbf::text_bytes_of(*slot, record_), format.page);
    if (const Value* held = set_as(column, Value::Kind::text)) return held->text();
    // Asking for a memo lets both text and bytes through; bytes are then decoded with the table's
    // own page.
    const Value held = value_as(column, {field.name, FieldType::memo});
    return held.kind() == Value::Kind::bytes ? decode(held.bytes().toStdString(), format.page) : held.text();
}

Decimal Row::operator[](const Field<Decimal>& field) const {
    if (!block_) return {};
    const dbf::Format& format = *block_->format;
    const int column = format.structure.require(field.name);
    if (const dbf::Slot* slot = as_stored(column, 'N')) return dbf::read_digits(dbf::bytes_of(*slot, record_));
    if (const Value* held = set_as(column, Value::Kind::number)) return held->number();
    return value_as(column, {field.name, FieldType::number}).number();
}

int Row::operator[](const Field<int>& field) const {
    if (!block_) return 0;
    const dbf::Format& format = *block_->format;
    const int column = format.structure.require(field.name);
    if (const dbf::Slot* slot = as_stored(column, 'N')) {
        // Where the bytes are not plain digits there is no result, and the general read below
        // takes over.
        if (const auto whole = dbf::plain_digits(dbf::bytes_of(*slot, record_))) return *whole;
    }
    if (const Value* held = set_as(column, Value::Kind::number)) return held->whole();
    return value_as(column, {field.name, FieldType::number}).whole();
}

QDate Row::operator[](const Field<QDate>& field) const {
    if (!block_) return {};
    const dbf::Format& format = *block_->format;
    const int column = format.structure.require(field.name);
    if (const dbf::Slot* slot = as_stored(column, 'D')) return dbf::read_date(record_ + slot->offset);
    if (const Value* held = set_as(column, Value::Kind::date)) return held->date();
    return value_as(column, {field.name, FieldType::date}).date();
}

QDateTime Row::operator[](const Field<QDateTime>& field) const {
    if (!block_) return {};
    // Moments have no direct path and are always read through a Value.
    return value_as(structure().require(field.name), {field.name, FieldType::moment}).moment();
}

bool Row::operator[](const Field<bool>& field) const {
    if (!block_) return false;
    const dbf::Format& format = *block_->format;
    const int column = format.structure.require(field.name);
    if (const dbf::Slot* slot = as_stored(column, 'L')) return dbf::read_flag(record_ + slot->offset);
    if (const Value* held = set_as(column, Value::Kind::flag)) return held->flag();
    return value_as(column, {field.name, FieldType::flag}).flag();
}

QByteArray Row::operator[](const Field<QByteArray>& field) const {
    if (!block_) return {};
    const dbf::Format& format = *block_->format;
    const int column = format.structure.require(field.name);
    if (record_ && !is_set(column) && format.slots[column].in_memo()) {
        // Memo bytes are returned as stored, without being decoded as text.
        return dbf::read_memo(format, format.slots[column], record_);
    }
    return value_as(column, {field.name, FieldType::picture}).bytes();
}

Value Row::operator[](FieldName name) const {
    return block_ ? value(structure().require(name)) : Value();
}

Code Row::code(const Field<QString>& field) const {
    if (!block_) return {};
    const dbf::Format& format = *block_->format;
    const int column = format.structure.require(field.name);
    // Only cp1251 bytes are packed as they stand. Other pages go through the text below, so that
    // equal codes get equal bits whatever table they come from.
    if (record_ && !is_set(column) && format.slots[column].letter == 'C' && format.page == CodePage::cp1251) {
        const dbf::Slot& slot = format.slots[column];
        // The whole field fits into a code, so it is packed with its filler, which is then removed
        // from the bits.
        if (slot.width <= static_cast<int>(code_size)) {
            Code code;
            code.bits_ = Code::without_filler(packed({record_ + slot.offset, std::size_t(slot.width)}), slot.width);
            return code;
        }
        // A wider field can still hold a short code. If its text is too long, the constructor at
        // the end throws.
        if (const auto letters = dbf::text_bytes_of(slot, record_); letters.size() <= code_size) {
            Code code;
            code.bits_ = packed(letters);
            return code;
        }
    }
    // A text set in a work table's row is taken as it is, without the round of conversions.
    if (is_set(column) && values_[column].kind() == Value::Kind::text) return Code(values_[column].text());
    return Code(value_as(column, field).text());
}

void Row::set_at(int column, const Value& value) {
    const dbf::Format& format = *block_->format;
    // Fitting comes before values_ is touched, so a value that is refused leaves the row
    // unchanged.
    Value held = fitted(value, format, column);
    // Makes room on the first set, and again if the structure has gained columns since.
    values_.resize(format.structure.columns().size());
    values_[column] = std::move(held);
}

Row& Row::set(FieldName name, const Value& value) {
    if (!block_) throw Error(QString("Немає запису, в якому можна змінити поле %1.").arg(name.text().toUpper()));
    set_at(structure().require(name), value);
    return *this;
}

Row& Row::add(FieldName name, Decimal difference) {
    // Reads through the row, so a value set earlier counts: 10 with 2 and then 3 added gives 15 if
    // the column can hold it.
    return set(name, (*this)[NumberField(name, 0, 0)] + difference);
}

Row& Row::copy_from(const Row& other) {
    // Without a block on either side there is nothing to copy, and this is no error.
    if (!block_ || !other.block_) return *this;
    const Structure& mine = structure();
    const Structure& theirs = other.structure();
    // Names are looked up in the longer structure, from the columns of the shorter one.
    if (theirs.columns().size() < mine.columns().size()) {
        for (int source = 0; source < std::ssize(theirs.columns()); ++source) {
            const FieldName name = theirs.columns()[source].name;
            // Of two columns with one name, which another program may write, the one that a search finds.
            const int column = mine.index_of(name);
            // Columns missing on either side are passed over, so fields of this row that the other
            // lacks keep their values.
            if (column >= 0 && theirs.index_of(name) == source) set_at(column, other.value(source));
        }
        return *this;
    }
    for (int column = 0; column < std::ssize(mine.columns()); ++column) {
        const int source = theirs.index_of(mine.columns()[column].name);
        if (source >= 0) set_at(column, other.value(source));
    }
    return *this;
}

bool Row::has(FieldName name) const {
    return structure().index_of(name) >= 0;
}

const Structure& Row::structure() const {
    // The reference must stay valid after the call, so rows without a block share one empty
    // structure.
    static const Structure none({}, {});
    return block_ ? block_->format->structure : none;
}

int Row::recno() const {
    return save_was_dropped() ? saving_->before.recno() : recno_;
}

bool Row::is_deleted() const {
    // A row that has no record is not deleted.
    return save_was_dropped() ? saving_->before.is_deleted() : record_ && *record_ == dbf::deleted_mark;
}

Row Row::as_read() const {
    if (save_was_dropped()) return saving_->before.as_read();
    Row row(block_, record_, recno_);
    // The copy leaves out the set values but keeps the link to the save, so that it too notices
    // when that save is dropped.
    row.saving_ = saving_;
    return row;
}

bool Row::is_changed() const {
    // The changes are then measured against the record before the save, not against the one that
    // was never written.
    if (save_was_dropped()) return before_saving().is_changed();
    bool changed = false;
    RowAccess::for_changes(*this, [&](int, const Value&) { changed = true; });
    return changed;
}

bool Row::save_was_dropped() const {
    // The outcome is asked on each call and not remembered in the row, so the answer follows its
    // state.
    return saving_ && saving_->outcome->deciding().state == Outcome::State::dropped;
}

// Lays the values set in this row over the one from before the save, and skips columns that one
// lacks. The row must have a save to go back to, as saving_ is not checked here.
Row Row::before_saving() const {
    Row row = saving_->before;
    for (int column = 0; column < std::ssize(values_); ++column) {
        const FieldName name = structure().columns()[column].name;
        if (is_set(column) && row.has(name)) row.set(name, values_[column]);
    }
    return row;
}

}  // namespace kriostor
