/*
 * Writes two sets of ORSEK tables, one for dairy and one for beef bulls, after storing both folder
 * paths in the first PATH_ORS row. Each bull that is not skipped goes to one of the two makers,
 * chosen by the napr of its breed. The dairy maker then gets entries under new keys, which belong
 * to no bull of the sample.
 */
#include "orsek_maker.h"
#include "sample.h"
#include "schema/directories_tables.h"
#include "schema/shell_tables.h"

namespace kriostor {

/// ОРСЕК knows most bulls by their identification code, some only by name and number, and a few not at all.
void sample_orsek(Sample& sample) {
    const QString dairy_folder = "D:\\ORSEK\\", beef_folder = "D:\\ORSEK_M\\";
    sample.change.update(sample.change[PATH_ORS].first(),
                         {{PATH_ORS.path_ors, dairy_folder}, {PATH_ORS.path_b, beef_folder}});
    OrsekMaker dairy(sample.change, dairy_folder, sample.random, sample.year);
    OrsekMaker beef(sample.change, beef_folder, sample.random, sample.year);

    const Table breeds = sample.change[POR];
    for (const Row& bull : sample.change[BULL].rows()) {
        if (sample.random.chance(4)) continue;
        const Row breed = breeds.find(POR.por, bull[BULL.por]);
        // About 15 bulls in 100 are entered under nom instead of id_kod.
        const Decimal number = Decimal::leading(bull[sample.random.chance(85) ? BULL.id_kod : BULL.nom]);
        (breed[POR.napr] == 1 ? dairy : beef).add("K_B", {bull[BULL.klich], number}, breed[POR.porname], 3);
    }
    for (int count = 0; count < 20; ++count) {
        for (const char* table : {"OKM", "OKK"}) dairy.add(table, dairy.new_key(true), breeds.first()[POR.porname], 3);
    }
}

}  // namespace kriostor
