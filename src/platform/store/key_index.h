#pragma once

#include <functional>
#include <set>

#include "platform/store/records.h"
#include "platform/text/parts.h"

namespace kriostor {

/// Finds records by the hash of some columns. It lists every record that has had a key in any state of the table
/// since it was built, and each hit is checked against the state in hand; so later states share it and only add.
class KeyIndex {
public:
    /// For each column, bytes that are equal exactly when the values are.
    using Key = std::vector<std::string>;

    KeyIndex(const Records& records, std::vector<int> columns);

    const std::vector<int>& columns() const { return columns_; }
    /// Nothing when the column can hold no such value.
    static std::optional<std::string> key_part(const dbf::Format& format, int column, const Value& value);

    void add(const Records& records, int recno);
    /// Calls `visit` for the live records with this key, in stored order, for as long as it returns true.
    void visit(const Records& records, const Key& key, const std::function<bool(int recno)>& visit) const;
    /// Adds the numbers of the records that may have this key in this state, in stored order, without reading them:
    /// among them are those of other keys of the same hash and of deleted records, and numbers past the last.
    void add_candidates(const Key& key, std::vector<int>& numbers) const;
    /// The hash that groups a key's records.
    static quint32 hash_of(const Key& key);
    /// The same of a record's key in these columns.
    static quint32 hash_of(const dbf::Format& format, const std::vector<int>& columns, const char* record);
    /// The same as visit() without an index, reading every record.
    static void scan(const Records& records, const std::vector<int>& columns, const Key& key,
                     const std::function<bool(int recno)>& visit);

private:
    /// The hash above the record number, so that one key's entries lie together in stored order.
    using Entry = quint64;

    Entry entry_for(const Records& records, int recno) const;
    Entry entry_of(const dbf::Format& format, const char* record, int recno) const;
    static void fetch(const Records& records, Entry entry, Entry first);
    static bool matches(const Records& records, const std::vector<int>& columns, int recno, const Key& key);

    std::vector<int> columns_;
    std::vector<Entry, Unfilled<Entry>> built_;
    std::set<Entry> added_;
};

}  // namespace kriostor
