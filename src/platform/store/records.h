#pragma once

#include <array>
#include <string_view>

#include "platform/store/dbf/format.h"
#include "platform/store/row.h"

namespace kriostor {

/// The records of a table, in blocks under pages. A copy shares them all, and a write copies only the block and the
/// page that it touches, so neither costs more in a long table than in a short one.
class Records {
public:
    static constexpr int block_size = 64;

    explicit Records(std::shared_ptr<const dbf::Format> format) : format_(std::move(format)) {}

    const dbf::Format& format() const { return *format_; }
    const std::shared_ptr<const dbf::Format>& shared_format() const { return format_; }
    int count() const { return count_; }
    /// Counted on first use, since a table just read may never be asked.
    int live_count() const;

    // The number must lie in 1 to count().
    const std::shared_ptr<dbf::Block>& block_of(int recno) const {
        const int block = (recno - 1) / block_size;
        return (*pages_[block / page_size])[block % page_size];
    }
    const char* record(int recno) const { return block_of(recno)->data() + offset_in_block(recno); }
    std::string_view bytes(int recno) const {
        return {record(recno), static_cast<std::size_t>(format_->record_size())};
    }
    bool is_live(int recno) const { return *record(recno) != dbf::deleted_mark; }
    Row row(int recno) const;

    /// Any whole number of records.
    void append(std::string_view records);
    /// The records as read from the file, which the blocks then point into: only to records that end in a whole
    /// block.
    void append(std::shared_ptr<const QByteArray> file);
    void replace(int recno, std::string_view record);

    /// The numbers of the records that differ from, or were added to, an earlier state of this table.
    std::vector<int> changed_since(const Records& earlier) const;

private:
    static constexpr int page_size = 128;
    using Page = std::array<std::shared_ptr<dbf::Block>, page_size>;

    int offset_in_block(int recno) const { return (recno - 1) % block_size * format_->record_size(); }
    dbf::Block& own_block_of(int recno);

    std::shared_ptr<const dbf::Format> format_;
    std::vector<std::shared_ptr<Page>> pages_;
    int count_ = 0;
    mutable int live_count_ = 0;  ///< unknown while below zero
};

}  // namespace kriostor
