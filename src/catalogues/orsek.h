#pragma once

// The tables of ОРСЕК, the outside program of breeding evaluation. We only read them, and set their code-page mark.

#include <array>

#include "platform/store/tables.h"

namespace kriostor {

/// The fields that are read, of whichever table. The widths are ОРСЕК's own affair, but for that of `name`.
struct OrsekFields {
    TextField name{"name", 20};         ///< with `ind_n`, what identifies an animal
    NumberField ind_n{"ind_n", 13, 0};  ///< individual number
    TextField name_o{"name_o", 20};     ///< sire
    NumberField ind_n_o{"ind_n_o", 13, 0};
    TextField name_m{"name_m", 20};  ///< dam
    NumberField ind_n_m{"ind_n_m", 13, 0};
    TextField marka{"marka", 10};     ///< brand
    DateField dat_rjd{"dat_rjd"};     ///< date of birth
    TextField mst_rjd{"mst_rjd", 6};  ///< farm of birth
    TextField poroda{"poroda", 3};    ///< breed
    TextField krvn{"krvn", 12};       ///< blood share
    TextField lin{"lin", 8};          ///< line
    TextField lpi{"lpi", 6};          ///< selection index
    TextField pi{"pi", 6};            ///< pedigree index
    TextField ktg_ors{"ktg_ors", 6};  ///< category
    NumberField jm{"jm", 4, 0};       ///< live weight, kg
    NumberField wz{"wz", 5, 0};       ///< age at that weight, days
    WholeField klass{"klass", 1};     ///< class, 0 to 5

    // A bull's evaluation by his daughters. The second set has the same names with "1" added.
    TextField m_oc_pc{"m_oc_pc", 4};         ///< method
    TextField god_oc{"god_oc", 2};           ///< year
    NumberField k_doch{"k_doch", 6, 0};      ///< daughters
    NumberField k_std{"k_std", 5, 0};        ///< herds
    NumberField povtor{"povtor", 5, 2};      ///< repeatability, per cent
    NumberField udoj_sr{"udoj_sr", 5, 0};    ///< the daughters' milk, kg
    NumberField jir_sr_p{"jir_sr_p", 4, 2};  ///< fat, per cent
    NumberField jir_sr{"jir_sr", 4, 0};      ///< fat, kg
    NumberField bel_sr_p{"bel_sr_p", 4, 2};  ///< protein, per cent
    NumberField bel_sr{"bel_sr", 4, 0};      ///< protein, kg
    TextField udoj_rz{"udoj_rz", 6};         ///< these five: the differences from herd mates, with their signs
    TextField jir_rz_p{"jir_rz_p", 6};
    TextField jir_rz{"jir_rz", 6};
    TextField bel_rz_p{"bel_rz_p", 6};
    TextField bel_rz{"bel_rz", 6};

    NumberField n_lkt4{"n_lkt4", 2, 0};  ///< which lactation set 4 holds
    TextField k_lkt{"k_lkt", 2};         ///< over how many lactations set 5 is the average
    DateField dat_osm{"dat_osm"};        ///< date of insemination
    TextField ind_n_b{"ind_n_b", 23};    ///< by which bull: his number in 13 characters, then 10 of his name
    NumberField jm_r{"jm_r", 3, 0};      ///< live weight at birth, kg
    NumberField jm_6{"jm_6", 3, 0};      ///< and at so many months
    NumberField jm_12{"jm_12", 3, 0};
    NumberField jm_15{"jm_15", 3, 0};
    NumberField jm_18{"jm_18", 3, 0};

    NumberField h_xlk{"h_xlk", 3, 0};    ///< height at the withers
    DateField dat_ocn{"dat_ocn"};        ///< date of the measurement
    NumberField sum_bl{"sum_bl", 3, 0};  ///< its score

    // A bull's evaluation by his daughters' type.
    TextField mtd{"mtd", 4};       ///< method
    TextField god{"god", 2};       ///< year
    NumberField doc{"doc", 6, 0};  ///< daughters
    NumberField herds{"std", 5, 0};
    NumberField pov{"pov", 3, 0};  ///< repeatability
    TextField zt{"zt", 4};         ///< these four: the scores
    TextField kr{"kr", 4};
    TextField ft{"ft", 4};
    TextField om{"om", 4};

    TextField k_prd{"k_prd", 3};  ///< SPR_PRD: code and name of a breed
    TextField n_prd{"n_prd", 40};
    TextField k_lin{"k_lin", 8};  ///< SPR_LIN: of a line
    TextField nam_rdn{"nam_rdn", 30};
    TextField k_orx{"k_orx", 6};  ///< SPR_ORX: of a farm
    TextField n_orx{"n_orx", 40};
};
inline constexpr OrsekFields ORS;

/// Milk, fat in per cent and in kg, protein in per cent and in kg: the order in which every paper has them.
inline constexpr std::array daughters_yields{ORS.udoj_sr, ORS.jir_sr_p, ORS.jir_sr, ORS.bel_sr_p, ORS.bel_sr};
inline constexpr std::array yield_differences{ORS.udoj_rz, ORS.jir_rz_p, ORS.jir_rz, ORS.bel_rz_p, ORS.bel_rz};
/// The fifteen columns of the first evaluation set, or with the suffix "1" of the second.
std::vector<Column> evaluation_columns(const QString& suffix = {});

/// One of ОРСЕК's two folders. A missing folder, table or column throws an Error that names it.
class Orsek {
public:
    Orsek(Tables& tables, QString folder);

    bool has(const QString& table) const;
    Table operator[](const QString& table) const;
    /// Marks all these tables as code page 866, or none.
    void mark_866(const QStringList& tables) const;

private:
    TableRef path_of(const QString& table) const;
    TableRef existing(const QString& table) const;

    Tables& tables_;
    QString folder_;
};

/// Right-aligns a text or a whole number; anything else is one blank.
QString p_0(const Value& value, int width);

struct AnimalKey {
    static AnimalKey of(const Row& animal) { return {animal[ORS.name], animal[ORS.ind_n]}; }
    static AnimalKey sire_of(const Row& animal) { return {animal[ORS.name_o], animal[ORS.ind_n_o]}; }
    static AnimalKey dam_of(const Row& animal) { return {animal[ORS.name_m], animal[ORS.ind_n_m]}; }

    /// `ni`: the name in 20 characters and the number in 13.
    QString text() const;
    /// The rows of this animal in stored order; none for a parent that is not recorded.
    std::vector<Row> rows_in(const Table& table) const;
    Row first_in(const Table& table) const;

    QString name;
    Decimal ind_n;
};

/// The bull with the second evaluation set in place of the first, if its repeatability is the higher.
Row with_chosen_evaluation(const Row& bull);

/// Sets 1 to 3 are a cow's first lactations, 4 the one chosen to show her, and 5 her average, which has no year.
struct Lactation {
    Lactation() = default;
    Lactation(const Row& cow, int set);

    Decimal year, days, milk, fat, protein;
    Decimal fat_percent, protein_percent;  ///< with one decimal; 0 without milk
};

}  // namespace kriostor
