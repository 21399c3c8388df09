/*
 * Holds a table's records in blocks of 64 under pages of 128 blocks, shared between copies until
 * one of them writes. Writes to single records and appended bytes go through own_block_of, which
 * first makes the page and then the block this object's own. Blocks read from a file stay views
 * into it until they are written. Because untouched parts keep their pointers, changed_since can
 * compare two states without reading every record.
 */
#include "platform/store/records.h"

#include "platform/store/row_access.h"

namespace kriostor {
namespace {

// With a single owner the object is written in place; otherwise the pointer moves to a copy and
// the other owners keep the old state.
template <class T>
T& unshared(std::shared_ptr<T>& pointer) {
    if (pointer.use_count() > 1) pointer = std::make_shared<T>(*pointer);
    return *pointer;
}

}  // namespace

Row Records::row(int recno) const {
    return RowAccess::stored(block_of(recno), record(recno), recno);
}

int Records::live_count() const {
    // Any negative value means not counted yet; from then on append and replace keep the number
    // current.
    if (live_count_ < 0) {
        live_count_ = 0;
        for (int recno = 1; recno <= count_; ++recno) live_count_ += is_live(recno);
    }
    return live_count_;
}

dbf::Block& Records::own_block_of(int recno) {
    const int number = (recno - 1) / block_size;
    // The record may be the one just past the end. Record 8193 is in block 128, which opens page 1
    // when there is only page 0.
    if (number / page_size == std::ssize(pages_)) pages_.push_back(std::make_shared<Page>());
    // The page comes first: copying it adds an owner to each of its blocks, and that is how the
    // next step knows to copy the block too.
    auto& shared = unshared(pages_[number / page_size])[number % page_size];
    if (!shared) shared = std::make_shared<dbf::Block>(format_);
    dbf::Block& block = unshared(shared);
    if (block.file) {
        // The bytes must be copied before the file is let go, for in_file points into it.
        block.bytes.assign(block.in_file);
        block.file.reset();
        block.in_file = {};
    }
    return block;
}

void Records::append(std::string_view records) {
    const std::size_t size = format_->record_size();
    while (!records.empty()) {
        // Fills the last block before starting another: with 70 records, 6 are in the open block
        // and at most 58 more go there.
        const std::string_view portion = records.substr(0, (block_size - count_ % block_size) * size);
        std::string& bytes = own_block_of(count_ + 1).bytes;
        bytes.append(portion);
        for (std::size_t at = 0; at < portion.size(); at += size) {
            ++count_;
            if (live_count_ >= 0) live_count_ += portion[at] != dbf::deleted_mark;
        }
        // A full block grows no more, so its spare capacity is given back.
        if (count_ % block_size == 0) bytes.shrink_to_fit();
        records.remove_prefix(portion.size());
    }
}

void Records::append(std::shared_ptr<const QByteArray> file) {
    const std::size_t block_bytes = std::size_t{block_size} * format_->record_size();
    const std::string_view records(file->constData(), file->size());
    for (std::size_t at = 0; at < records.size(); at += block_bytes) {
        const int number = count_ / block_size;
        if (number % page_size == 0) pages_.push_back(std::make_shared<Page>());
        const std::string_view bytes = records.substr(at, block_bytes);
        (*pages_.back())[number % page_size] = std::make_shared<dbf::Block>(format_, std::string(), file, bytes);
        count_ += static_cast<int>(bytes.size() / format_->record_size());
    }
    live_count_ = -1;
}

void Records::replace(int recno, std::string_view record) {
    // Must be read before the bytes are overwritten, or the live count could not follow a change
    // of the deletion mark.
    const bool was_live = is_live(recno);
    own_block_of(recno).bytes.replace(offset_in_block(recno), record.size(), record);
    if (live_count_ >= 0) live_count_ += is_live(recno) - was_live;
}

std::vector<int> Records::changed_since(const Records& earlier) const {
    constexpr int records_in_page = block_size * page_size;
    std::vector<int> changed;
    for (int recno = 1; recno <= earlier.count_;) {
        // A shared page skips 8192 records at once and a shared block 64. After a change to record
        // 70 alone, records 1 to 64 are skipped and 65 to 128 compared by their bytes. This state
        // must have at least as many records as the earlier one.
        if (const int page = (recno - 1) / records_in_page; pages_[page] == earlier.pages_[page]) {
            recno += records_in_page;
        } else if (block_of(recno) == earlier.block_of(recno)) {
            recno += block_size;
        } else {
            if (bytes(recno) != earlier.bytes(recno)) changed.push_back(recno);
            ++recno;
        }
    }
    for (int recno = earlier.count_ + 1; recno <= count_; ++recno) changed.push_back(recno);
    return changed;
}

}  // namespace kriostor
