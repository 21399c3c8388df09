#include "dump.h"

#include <QFileInfo>
#include <iostream>

#include "platform/text/strings.h"
#include "scratch_tree.h"
#include "subcommands.h"

namespace kriostor {
namespace {

/// Tabs and line breaks are written as \t, \r and \n, so that a row is always one line.
QString cell_text(const Value& value, const Column& column) {
    switch (value.kind()) {
        case Value::Kind::text:
            return without_trailing_blanks(value.text()).replace('\t', "\\t").replace('\r', "\\r").replace('\n', "\\n");
        // A query's computed column has no scale of its own, and must not lose the kopecks.
        case Value::Kind::number:
            return column.scale > 0 ? value.number().to_text(column.scale) : value.number().to_text();
        case Value::Kind::date: return value.date().toString(Qt::ISODate);
        case Value::Kind::moment: return value.moment().toString("yyyy-MM-dd HH:mm:ss");
        case Value::Kind::flag: return value.flag() ? "T" : "F";
        case Value::Kind::bytes: return value.is_empty() ? "" : QString("(%1 bytes)").arg(value.bytes().size());
        case Value::Kind::null: break;
    }
    return {};
}

template <class Rows>
void print_rows(const Rows& table) {
    const auto print_line = [&](const std::function<QString(const Column&)>& text_of) {
        QStringList cells;
        for (const Column& column : table.structure().columns()) cells << text_of(column);
        std::cout << cells.join('\t').toStdString() << '\n';
    };
    print_line([](const Column& column) { return column.name.text(); });
    for (const Row& row : table) print_line([&](const Column& column) { return cell_text(row[column.name], column); });
}

}  // namespace

void dump(const WorkTable& table) {
    print_rows(table);
}

void run_dump(const QStringList& arguments) {
    const QFileInfo file(arguments[0]);
    if (!file.isFile()) throw Error("No such file: " + file.filePath());

    // The file's folder is a drive of a scratch tree, so that nothing is written beside the file.
    ScratchTree tree;
    QFile::link(file.absolutePath(), tree.drives.filePath("F"));
    print_rows(tree.tables[TableRef("F:\\" + file.fileName())]);
}

}  // namespace kriostor
