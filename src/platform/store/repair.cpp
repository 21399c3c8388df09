/*
 * Rewrites the record count in a table's header when the file holds fewer whole records than the
 * count claims.
 */
#include "platform/store/repair.h"

#include "platform/store/dbf/header.h"

namespace kriostor {

void mend_record_count(Transaction& change, const TableRef& table) {
    const Host& host = change.tables().host();
    const QString path = change.tables().path_of(table);
    QByteArray bytes = host.read_file(path);
    // The first test comes before header_size, which needs the prologue to be there.
    if (bytes.size() < dbf::prologue_size || bytes.size() < dbf::header_size(bytes)) dbf::throw_damaged(path);

    const int header_size = dbf::header_size(bytes);
    const int record_size = dbf::parse_header(path, bytes.left(header_size)).record_size();
    // Division drops a record that was cut off: ten and a half records count as ten.
    const qint64 present = (bytes.size() - header_size) / record_size;
    if (present >= dbf::record_count(bytes)) return;
    dbf::update_prologue(bytes, host.today(), static_cast<int>(present));
    change.write_file(path, bytes);
}

}  // namespace kriostor
