/*
 * Returns a hand-written map from ancestors to the cells of one sheet. Each entry gives a block of
 * cells, the cell for each known fact, and rows of cells for figures and differences. Nothing is
 * calculated here: the position of an entry in the list tells its kinship, and the lists left out
 * of an entry stay empty. The three generations get less and less room, so the last one has
 * neither figures nor differences.
 */
#include "catalogues/pedigree_cells.h"

namespace kriostor {

// The order carries the pedigree, so an entry can't be moved or inserted without changing who
// descends from whom. Place 13, "БББ", has its child at 13 / 2 - 1 = 5, "Батько батька", whose
// child is at 5 / 2 - 1 = 1, "Батько". Places 0 and 1 give -1, the animal the sheet is about.
// `shows_zeros` is true for place 5 alone. A cell takes one of the `_with_label` facts in place of
// the plain one, so no entry lists both.
std::vector<AncestorCells> pedigree_cells() {
    using enum Fact;
    // clang-format off
    return {
        {"Мати", "A4:T22", {{name, "E4"}, {number, "I5"}, {brand, "I6"}, {index, "I7"}, {breed, "E8"}, {blood, "F9"},
          {weight, "F10"}, {age, "K10"}, {klass, "E12"}},
         {"B17", "F17", "H17", "J17", "L17", "N17", "P17"},
         {"H22", "J22", "L22", "N22", "P22"}},
        {"Батько", "U4:AL22", {{name, "X4"}, {number, "AB5"}, {brand, "AB6"}, {index, "AB7"}, {breed, "X8"},
          {blood, "Y9"}, {weight, "Z10"}, {age, "AE10"}, {klass, "X12"}, {category, "Y13"}, {method, "AE14"},
          {daughters, "V15"}},
         {"Z19", "AB19", "AD19", "AF19", "AH19"},
         {"Z20", "AB20", "AD20", "AF20", "AH20"}},

        {"Мати матері", "A25:J39", {{name, "E25"}, {number, "H26"}, {brand, "F27"}, {index, "G28"}, {breed, "D29"},
          {blood, "E30"}, {klass, "D31"}},
         {"A35", "C35", "D35", "E35", "F35", "H35", "I35"}},
        {"Батько матері", "K25:T39", {{name, "N25"}, {number, "Q26"}, {brand, "P27"}, {index, "Q28"}, {breed, "M29"},
          {blood, "N30"}, {klass, "M31"}, {category, "N32"}, {method, "R33"}, {daughters_briefly, "K34"}},
         {"M38", "O38", "Q38", "R38", "S38"},
         {"M39", "O39", "Q39", "R39", "S39"}},
        {"Мати батька", "U25:AD39", {{name, "X25"}, {number, "AA26"}, {brand, "Z27"}, {index, "Z28"}, {breed, "W29"},
          {blood, "X30"}, {klass, "W31"}},
         {"U35", "W35", "X35", "Y35", "Z35", "AB35", "AC35"}},
        {"Батько батька", "AE25:AL39", {{name, "AH25"}, {number, "AK26"}, {brand, "AJ27"}, {index, "AJ28"},
          {breed, "AG29"}, {blood, "AH30"}, {klass, "AG31"}, {category, "AH32"}, {method, "AK33"},
          {daughters_briefly, "AE34"}},
         {"AG38", "AH38", "AJ38", "AK38", "AL38"},
         {"AG39", "AH39", "AI39", "AK39", "AL39"}, true},

        {"МММ", "A41:E46", {{name, "B41"}, {number, "B42"}, {breed, "C43"}, {blood, "D44"}, {index, "E45"},
          {klass, "C46"}}},
        {"БММ", "F41:J46", {{name, "H41"}, {number, "G42"}, {breed, "I43"}, {blood, "I44"}, {index, "I45"},
          {klass, "H46"}}},
        {"МБМ", "K41:O46", {{name, "L41"}, {number, "L42"}, {breed_with_label, "K43"}, {blood, "M44"}, {index, "N45"},
          {klass, "L46"}}},
        {"ББМ", "P41:T46", {{name, "Q41"}, {number, "Q42"}, {breed_with_label, "P43"}, {blood, "R44"}, {index, "S45"},
          {klass, "Q46"}}},
        {"ММБ", "U41:Y46", {{name, "V41"}, {number, "V42"}, {breed, "W43"}, {blood, "W44"}, {index, "X45"},
          {klass, "V46"}}},
        {"БМБ", "Z41:AD46", {{name, "AA41"}, {number, "AA42"}, {breed, "AB43"}, {blood, "AB44"}, {index, "AC45"},
          {klass, "AA46"}}},
        {"МББ", "AE41:AH46", {{name, "AF41"}, {number, "AF42"}, {breed, "AG43"}, {blood, "AG44"}, {index, "AH45"},
          {klass, "AF46"}}},
        {"БББ", "AI41:AL46", {{name, "AK41"}, {number, "AK42"}, {breed, "AK43"}, {blood_with_label, "AJ44"},
          {index, "AL45"}, {klass, "AK46"}}},
    };
    // clang-format on
}

}  // namespace kriostor
