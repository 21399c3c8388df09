/*
 * Builds the hash table through which a Structure finds its columns by name.
 */
#include "platform/store/structure.h"

#include "platform/text/error.h"

namespace kriostor {

// A power of two lets the mask wrap a probe, and spare buckets let it end: 3 columns give
// bit_ceil(13) = 16 buckets and mask 15.
Structure::Structure(QString table_name, std::vector<Column> columns)
    : table_name_(std::move(table_name)),
      columns_(std::move(columns)),
      buckets_(std::bit_ceil(4 * columns_.size() + 1)),
      mask_(buckets_.size() - 1) {
    for (int index = 0; index < std::ssize(columns_); ++index) {
        const quint64 hash = columns_[index].name.hash();
        quint64 place = hash;
        while (buckets_[place & mask_].index >= 0) ++place;
        buckets_[place & mask_] = {hash, index};
    }
}

void Structure::throw_missing(const FieldName& name) const {
    throw Error(QString("У таблиці %1 немає поля %2.").arg(table_name_, name.text().toUpper()));
}

}  // namespace kriostor
