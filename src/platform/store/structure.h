#pragma once

#include <vector>

#include "platform/store/field.h"

namespace kriostor {

/// The columns of a table, found by name.
class Structure {
public:
    Structure(QString table_name, std::vector<Column> columns);

    const QString& table_name() const { return table_name_; }
    const std::vector<Column>& columns() const { return columns_; }
    /// Null when there is none.
    const Column* find(FieldName name) const {
        const int index = index_of(name);
        return index < 0 ? nullptr : &columns_[index];
    }

    /// The place in columns(), or -1.
    int index_of(const FieldName& name) const {
        for (quint64 place = name.hash();; ++place) {
            const Bucket& bucket = buckets_[place & mask_];
            if (bucket.hash == name.hash() || bucket.index < 0) return bucket.index;
        }
    }
    /// The same, but a missing column throws Error.
    int require(const FieldName& name) const {
        const int index = index_of(name);
        if (index < 0) throw_missing(name);
        return index;
    }

private:
    struct Bucket {
        quint64 hash = 0;
        int index = -1;
    };

    [[noreturn]] void throw_missing(const FieldName& name) const;

    QString table_name_;
    std::vector<Column> columns_;
    std::vector<Bucket> buckets_;  ///< open addressing, at most a quarter full
    quint64 mask_ = 0;
};

}  // namespace kriostor
