/*
 * Keeps a document's header and its lines together while the lines are edited in a work table.
 * copy_of_lines takes the stored lines out, each with its record number, and save_with_lines uses
 * those numbers to tell changed lines from new and dropped ones. Saving and removing both go
 * through the caller's Transaction.
 */
#include "foundation/document_lines.h"

#include "foundation/free_codes.h"
#include "platform/text/strings.h"

namespace kriostor {
namespace {

QString free_key(const Transaction& change, const LinedDocument& kind) {
    const Table headers = change[kind.header];
    const Table lines = change[kind.lines];
    QString key =
        kind.keys == LinedDocument::Keys::smallest_live ? ins_chn_live(headers, kind.key) : ins_chn(headers, kind.key);
    // Lines that have lost their header must not become the new document's.
    while (lines.find(kind.key, key)) key = right_aligned(ins_n(headers, kind.key, number_in(key)), kind.key.width);
    // A key is free only when no header and no stray line has it; a rejected one is passed to
    // ins_n as the number to go on from.
    return key;
}

}  // namespace

std::vector<Row> stored_lines(Tables& tables, const LinedDocument& kind, const Row& header) {
    // The key as it was read finds the lines even after the header's key has been edited. A new
    // header or an empty key has no lines.
    const Value key = header && !header.is_new() ? header.as_read()[kind.key.name] : Value();
    return key.is_empty() ? std::vector<Row>() : tables[kind.lines].find_all(kind.key, key);
}

WorkTable copy_of_lines(Tables& tables, const LinedDocument& kind, const Row& header, const std::vector<Column>& more) {
    std::vector<Column> columns = kind.lines.columns();
    columns.insert(columns.end(), more.begin(), more.end());
    columns.insert(columns.end(), {LINE_COPY.rec, LINE_COPY.marked});
    WorkTable copy(QString("c") + kind.lines.name, std::move(columns));
    for (const Row& line : stored_lines(tables, kind, header)) copy.append_copy(line).set(LINE_COPY.rec, line.recno());
    return copy;
}

std::vector<Row> live_lines(const WorkTable& copy) {
    std::vector<Row> live = copy.rows;
    std::erase_if(live, [](const Row& line) { return line[LINE_COPY.marked]; });
    return live;
}

void number_lines(WorkTable& copy, FieldName number) {
    for (int place = 0; Row & line : copy) line.set(number, ++place);
}

void save_with_lines(Transaction& change, const LinedDocument& kind, Row& header, const WorkTable& copy) {
    std::map<int, Row> unclaimed;
    // The stored lines are read before the header gets its key and is saved, because they are
    // looked up by the header as it was read.
    for (const Row& line : stored_lines(change.tables(), kind, header)) unclaimed.emplace(line.recno(), line);
    if (kind.keys != LinedDocument::Keys::given && header[kind.key].isEmpty()) {
        header.set(kind.key, free_key(change, kind));
    }
    change.save(header);

    for (const Row& line : live_lines(copy)) {
        // extract() also takes the line off the map, so what remains at the end is what the copy
        // no longer has. With 11, 12 and 13 stored, and a copy of 11, 13 marked and one new line,
        // 11 is overwritten, a row is added, and 12 and 13 are removed.
        const auto stored = unclaimed.extract(line[LINE_COPY.rec]);
        Row row = stored ? stored.mapped() : change[kind.lines].new_row();
        // The key is set after the copying, so that the header's key replaces whatever the copied
        // line held.
        change.save(row.copy_from(line).set(kind.key, header[kind.key.name]));
    }
    for (const auto& [recno, line] : unclaimed) change.remove(line);
}

std::vector<Row> remove_with_lines(Transaction& change, const LinedDocument& kind, const Row& header) {
    std::vector<Row> lines = stored_lines(change.tables(), kind, header);
    // Lines that still have the key of a fresh row belong to no document; they are removed along
    // with this one and are among the rows returned.
    const Value no_key = change[kind.lines].new_row()[kind.key.name];
    std::ranges::copy(change[kind.lines].find_all(kind.key, no_key), std::back_inserter(lines));
    for (const Row& line : lines) change.remove(line);
    change.remove(header);
    return lines;
}

}  // namespace kriostor
