#pragma once

// Where the pedigree sheet has each ancestor. The writer fills these cells, and the template is drawn round them.

#include <vector>

#include "platform/workbook/cell.h"

namespace kriostor {

/// What a cell says of an animal.
enum class Fact {
    name,
    number,
    brand,
    index,
    breed,
    blood,
    weight,
    age,
    klass,
    category,
    method,
    daughters,
    daughters_briefly,
    breed_with_label,
    blood_with_label,
};

struct AncestorCells {
    QString title;
    CellRange area;
    std::vector<std::pair<Fact, Cell>> facts;
    /// A female's first row of lactations, from the year on; a male's row of daughters' yields.
    std::vector<Cell> figures;
    /// From herd mates, in the order of `yield_differences`.
    std::vector<Cell> differences;
    bool shows_zeros = false;
};

/// The dam and the sire, then the dam and the sire of each in turn, for three generations: so females have the even
/// places, and the child of place `n` has place `n / 2 - 1`.
std::vector<AncestorCells> pedigree_cells();

inline constexpr auto line_cell = "X3";
inline constexpr auto sire_type_cell = "Y22";

}  // namespace kriostor
