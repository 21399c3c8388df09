/*
 * Reads rows out of the one Snapshot that a Table shares with its copies and iterators. Searches
 * get record numbers from the snapshot and turn them into rows through at(), where a number out of
 * range gives an empty Row; that is how "not found" is reported. The iterator instead steps
 * through the record bytes block by block, passing over deleted rows. parse_key_expression stands
 * apart and makes the sort keys that order() takes.
 */
#include "platform/store/table.h"

#include <QRegularExpression>

#include "platform/store/dbf/header.h"
#include "platform/store/snapshot.h"
#include "platform/text/error.h"

namespace kriostor {

// Starts before record 1 and steps once, so it stands on the first live row, or equals end() if
// there is none.
Table::Iterator::Iterator(std::shared_ptr<const Snapshot> snapshot) : snapshot_(std::move(snapshot)) {
    ++*this;
}

Table::Iterator& Table::Iterator::operator++() {
    const Records& records = snapshot_->records();
    while (row_.recno_ < records.count()) {
        // Numbers start at 1, so a multiple of block_size is the last record of its block. With
        // blocks of 4, stepping from 4 to 5 fetches the next block, while 5 to 6 only advances the
        // pointer.
        if (row_.recno_++ % Records::block_size == 0) {
            row_.block_ = records.block_of(row_.recno_);
            row_.record_ = row_.block_->data();
        } else {
            row_.record_ += records.format().record_size();
        }
        if (*row_.record_ != dbf::deleted_mark) return *this;
    }
    // Iterators compare by record number alone, so the row is reset to match the default one that
    // end() returns.
    row_ = {};
    return *this;
}

Table::Iterator Table::begin() const {
    return Iterator(snapshot_);
}

Table::Iterator Table::end() const {
    return {};
}

const Structure& Table::structure() const {
    return snapshot_->format().structure;
}

CodePage Table::code_page() const {
    return snapshot_->format().page;
}

int Table::code_page_mark() const {
    // Without the cast a signed char would turn a byte of 200 into -56.
    return static_cast<quint8>(snapshot_->format().header[dbf::code_page_mark_at]);
}

bool Table::is_read_only() const {
    return snapshot_->format().read_only;
}

int Table::size() const {
    return snapshot_->records().live_count();
}

bool Table::empty() const {
    return size() == 0;
}

int Table::record_count() const {
    return snapshot_->records().count();
}

Row Table::at(int recno) const {
    return recno >= 1 && recno <= record_count() ? snapshot_->records().row(recno) : Row();
}

Row Table::first() const {
    // On an empty table begin() already equals end(), whose row is the empty one.
    return *begin();
}

Row Table::last() const {
    int recno = record_count();
    while (recno > 0 && !snapshot_->records().is_live(recno)) --recno;
    return at(recno);
}

Row Table::find(const FieldValues& key) const {
    // Stays 0 when nothing matches, and at(0) is no row.
    int found = 0;
    snapshot_->find(key, [&](int recno) {
        found = recno;
        return false;
    });
    return at(found);
}

std::vector<Row> Table::find_all(const FieldValues& key) const {
    std::vector<Row> found;
    snapshot_->find(key, [&](int recno) {
        found.push_back(at(recno));
        return true;
    });
    return found;
}

std::vector<Row> Table::find_all_once(const FieldValues& key) const {
    std::vector<Row> found;
    snapshot_->find_once(key, [&](int recno) {
        found.push_back(at(recno));
        return true;
    });
    return found;
}

std::vector<Row> Table::rows() const {
    std::vector<Row> rows;
    rows.reserve(size());
    for (const Row& row : *this) rows.push_back(row);
    return rows;
}

std::vector<Row> Table::rows_with_deleted() const {
    std::vector<Row> rows;
    rows.reserve(record_count());
    for (int recno = 1; recno <= record_count(); ++recno) rows.push_back(at(recno));
    return rows;
}

std::shared_ptr<const std::vector<int>> Table::order(const std::vector<SortKey>& keys) const {
    return snapshot_->order(keys);
}

Row Table::new_row(const FieldValues& values) const {
    Row row(snapshot_->records().shared_format());
    for (const auto& [name, value] : values) row.set(name, value);
    return row;
}

std::vector<SortKey> parse_key_expression(const QString& expression) {
    static const QRegularExpression field_name(QRegularExpression::anchoredPattern("[A-Za-z_][A-Za-z0-9_]{0,9}"));
    std::vector<SortKey> keys;
    // Empty terms are kept by the split and fail the match, so "", "A+" and "A++B" all throw, as
    // does a name longer than ten characters.
    for (const QString& term : expression.split('+')) {
        if (!field_name.match(term.trimmed()).hasMatch()) {
            throw Error(
                QString("Ключ «%1» має складатися з імен полів, сполучених знаком +.").arg(expression.trimmed()));
        }
        keys.emplace_back(term.trimmed().toLatin1().constData());
    }
    return keys;
}

}  // namespace kriostor
