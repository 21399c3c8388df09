/*
 * Converts between a cell's name and its row and column, both counted from 1; every Cell passes
 * the range check.
 */
#include "platform/workbook/cell.h"

#include "platform/text/error.h"

namespace kriostor {
namespace {

// "AB12" gives column 1 * 26 + 2 = 28. Missing letters or digits leave a 0, which the constructor
// refuses.
Cell cell_named(QStringView name) {
    int column = 0;
    qsizetype letters = 0;
    for (; letters < std::min<qsizetype>(name.size(), 3) && name[letters].isUpper(); ++letters) {
        column = column * 26 + name[letters].unicode() - u'A' + 1;
    }
    return {name.sliced(letters).toInt(), column};
}

}  // namespace

Cell::Cell(int row, int column) : row(row), column(column) {
    if (row < 1 || row > 1'048'576 || column < 1 || column > 16'384) {
        throw Error(QString("На аркуші немає клітинки в рядку %1 і стовпці %2.").arg(row).arg(column));
    }
}

Cell::Cell(const QString& name) : Cell(cell_named(name)) {}

QString Cell::name() const {
    QString name = QString::number(row);
    // No letter stands for zero, hence rest - 1: 28 gives B, then A.
    for (int rest = column; rest > 0; rest = (rest - 1) / 26) name.prepend(QChar(u'A' + (rest - 1) % 26));
    return name;
}

}  // namespace kriostor
