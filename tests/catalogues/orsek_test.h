/*
 * Gives the catalogue and certificate tests a folder of DBF tables and a quick way to stock bulls.
 * The constructor fills the small directories and points both path settings at one empty folder,
 * so no ORSEK table exists until write_orsek is called. Tests then describe the ORSEK side in a
 * short Python script and the program's own side with stocked_bull; the two are linked by nothing
 * except the names and numbers the test chooses.
 */
#pragma once

#include "schema/directories_tables.h"
#include "schema/stock_tables.h"
#include "support/outside.h"
#include "support/session/small_directories.h"
#include "support/session/window_test.h"

namespace kriostor {

/// The small directories, and one folder of ОРСЕК that serves as both the dairy and the beef one.
class OrsekTest : public WindowTest {
protected:
    OrsekTest() {
        add_small_directories(tables);
        session.settings.ppath_ors = session.settings.ppath_b = "D:\\ORS\\";
        tree.host.make_folder("D:\\ORS");
    }

    /// Has python3-dbf write every table in 866, with the rows that the script gives by row('K_B', name='…', …).
    void write_orsek(const QString& script) {
        // The caller's script is placed after the helpers, so it can use row, date and the open
        // tables, and may even remove fields. cols repeats its names for each suffix: udoj with
        // '12345' gives udoj1 to udoj5. A row without a poroda gets 'Г' wherever the table has
        // that field, so a test has to give another value to get a different breed. All tables are
        // created, even those left without rows, and are closed at the end so that their contents
        // reach the disk.
        run_python(R"(
import dbf
from datetime import date
def cols(kind, names, suffixes=('',)): return [f'{n}{s} {kind}' for s in suffixes for n in names.split()]
key = ['name C(20)', 'ind_n N(13,0)']
animal = key + cols('C(20)', 'name_o name_m marka poroda krvn lin lpi') + ['dat_rjd D'] \
    + cols('N(13,0)', 'ind_n_o ind_n_m jm wz klass')
differences = 'udoj_rz jir_rz_p jir_rz bel_rz_p bel_rz'
lactations = cols('N(6,0)', 'god_lkt doj_dni udoj jir_kg bel_kg', '12345') + ['n_lkt4 N(2,0)', 'k_lkt C(2)']
young = animal + ['dat_osm D', 'ind_n_b C(23)'] + cols('N(4,0)', 'jm_r jm_6 jm_12 jm_15 jm_18')
tables = {name: dbf.Table(f'{sys.argv[1]}/{name}.DBF', fields, codepage='cp866').open(dbf.READ_WRITE)
          for name, fields in dict(
    K_B=animal + cols('C(8)', 'pi ktg ktg_ors mst_rjd spc_tip gen_test') + cols('N(7,0)', 'wz_g_lkt dopusk inv_n')
        + cols('C(6)', 'm_oc_pc god_oc ' + differences, ('', '1'))
        + cols('N(9,2)', 'k_doch k_std povtor udoj_sr jir_sr_p jir_sr bel_sr_p bel_sr', ('', '1')),
    K_MB=animal + lactations + cols('C(6)', differences), KPJ=animal + lactations, OKM=young, OKK=young,
    K_B_TIP=key + cols('C(4)', 'mtd god zt kr ft om') + cols('N(5,0)', 'doc std pov'),
    OKB_PP=key + cols('N(5,1)', 'jm_r jm_12'),
    PROM_B=['name C(8)', 'ind_n N(13,0)', 'dat_ocn D'] + cols('N(3,0)', 'h_xlk sum_bl'),
    SPR_PRD=cols('C(30)', 'k_prd n_prd'), SPR_LIN=cols('C(30)', 'k_lin nam_rdn'),
    SPR_ORX=cols('C(30)', 'k_orx n_orx')).items()}
def row(table, **values):
    if 'poroda' in map(str.lower, tables[table].field_names): values.setdefault('poroda', 'Г')
    tables[table].append(values)
row('SPR_PRD', k_prd='Г', n_prd='ГОЛШТИН ЧОРНО-РЯБИЙ')
row('SPR_LIN', k_lin='352', nam_rdn='Старбака')
row('SPR_LIN', k_lin='166', nam_rdn='Белла')
)" + script + "\nfor table in tables.values(): table.close()",
                   {tree.host.host_path("D:\\ORS")});
    }

    /// An admitted dairy bull with ten straws at 150.00, unless `more` says otherwise. Returns its code.
    QString stocked_bull(const QString& klich, const QString& nom, const QString& id_kod, FieldValues more = {}) {
        // Codes start at 101 and are padded with blanks on the left to the width of the field.
        const QString code = QString::number(++last_code_).rightJustified(BULL.bull.width);
        // The defaults go in front of the caller's values, so that for a field given twice the
        // caller's value is set last and stands.
        more.insert(more.begin(), {{BULL.bull, code},
                                   {BULL.klich, klich},
                                   {BULL.klichd, klich},
                                   {BULL.nom, nom},
                                   {BULL.id_kod, id_kod},
                                   {BULL.por, known::holstein},
                                   {BULL.dopusk, 1},
                                   {BULL.cena, 150}});
        add(BULL, more);
        add(BANK, {{BANK.bull, code}, {BANK.fas, known::straws}, {BANK.doz, 10}});
        return code;
    }

private:
    int last_code_ = 100;
};

}  // namespace kriostor
