#pragma once

#include "platform/store/key_index.h"

namespace kriostor {

/// One state of a table: its records, and the indexes and tags built over them so far. A transaction changes only
/// a copy that nobody else holds.
class Snapshot {
public:
    /// What a reader works out from these records alone and keeps beside them: it lasts until a record changes.
    class Derived {
    public:
        virtual ~Derived() = default;
        /// The memory that it holds.
        virtual std::size_t bytes() const = 0;
    };

    explicit Snapshot(Records records) : records_(std::move(records)) {}

    const Records& records() const { return records_; }
    const dbf::Format& format() const { return records_.format(); }

    /// Calls `visit` for the live records with this key, in stored order, for as long as it returns true.
    void find(const FieldValues& key, const std::function<bool(int recno)>& visit) const;
    /// The same, but where no index on these columns has been built it reads every record instead of building one.
    void find_once(const FieldValues& key, const std::function<bool(int recno)>& visit) const;
    /// Adds the numbers of the records that may have this key, as KeyIndex::add_candidates gives them; false when the
    /// key holds a value that its columns cannot, and no record has it.
    bool add_candidates(const FieldValues& key, std::vector<int>& numbers) const;
    std::shared_ptr<const std::vector<int>> order(const std::vector<SortKey>& keys) const;
    /// The hash of the group of this key there; nothing when the key holds a value that its columns cannot.
    std::optional<quint32> group_of(const FieldValues& key) const;

    /// The kept derivation that `fits`, or null.
    std::shared_ptr<const Derived> derived(const std::function<bool(const Derived&)>& fits) const;
    /// Keeps it, and those kept before it as long as all of them hold less memory than the records.
    void keep(std::shared_ptr<const Derived> derived) const;

    /// Replaces a record, or appends one when the number is one past the last.
    void put(int recno, std::string_view record);

private:
    struct Tag {
        std::vector<SortKey> keys;
        std::shared_ptr<const std::vector<int>> order;
        std::vector<int> misplaced;  ///< added, deleted or changed in a key since `order` was made
    };

    const KeyIndex& index_on(const std::vector<int>& columns) const;
    /// Null when the key holds a value that the columns cannot.
    std::optional<std::pair<std::vector<int>, KeyIndex::Key>> key_of(const FieldValues& key) const;
    std::vector<int> sorted(const std::vector<SortKey>& keys) const;
    std::vector<int> mended(const Tag& tag) const;
    bool moves_in(const Tag& tag, int recno, std::string_view record) const;

    Records records_;
    mutable std::vector<std::shared_ptr<KeyIndex>> indexes_;
    mutable std::vector<Tag> tags_;
    mutable std::vector<std::shared_ptr<const Derived>> derived_;
};

}  // namespace kriostor
