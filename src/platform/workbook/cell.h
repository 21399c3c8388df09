#pragma once

#include <QString>
#include <compare>

namespace kriostor {

/// A place on a sheet: {13, 5} or "E13". Both count from 1; a place that no sheet has throws Error.
struct Cell {
    Cell(int row, int column);
    Cell(const QString& name);
    Cell(const char* name) : Cell(QString(name)) {}

    QString name() const;
    auto operator<=>(const Cell&) const = default;

    int row = 0;
    int column = 0;
};

/// "A1:N2", "A1", or two corners.
struct CellRange {
    CellRange(Cell first, Cell last) : first(first), last(last) {}
    CellRange(Cell only) : CellRange(only, only) {}
    CellRange(const QString& name) : first(name.section(':', 0, 0)), last(name.section(':', -1)) {}
    CellRange(const char* name) : CellRange(QString(name)) {}

    QString name() const { return first.name() + ':' + last.name(); }

    Cell first;
    Cell last;
};

}  // namespace kriostor
