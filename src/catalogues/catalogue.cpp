/*
 * Builds the dairy and beef catalogues by joining the bulls in stock to their animals in one
 * folder of ОРСЕК, and turns a finished catalogue into reports. Matcher makes a filled entry for
 * each animal found, or else puts the bull into the unmatched list; the beef path then adds
 * growth, measurements and class names. Tables are marked as code page 866 before Matcher opens
 * them. Ranking reads fields that fill has set, so the entries are sorted last. Reports take
 * copies of the rows and leave the catalogue as it was.
 */
#include "catalogues/catalogue.h"

#include "foundation/options.h"
#include "platform/text/strings.h"
#include "schema/catalogues_tables.h"
#include "schema/starting_rows.h"

namespace kriostor {
namespace {

/// Aberdeen Angus, which the dairy folder holds too.
constexpr auto beef_breed_code = "АА";
constexpr int measured_name_width = 8;

QString layout_of(Direction direction, const QString& suffix) {
    return (direction == Direction::dairy ? "KT" : "KTB") + suffix;
}

// Stock and entry columns have fixed declarations, while those taken by name keep the definition
// that this folder's K_B gives them. Later steps read them back from the entry: kt_old sorts by
// poroda, and ktb needs dat_rjd, wz and klass.
std::vector<Column> entry_columns(const Structure& k_b, Direction direction) {
    std::vector<Column> columns = columns_of<KrsFields>();
    std::ranges::copy(columns_of<EntryFields>(), std::back_inserter(columns));
    const auto take = [&](FieldName name) { columns.push_back(k_b.columns()[k_b.require(name)]); };
    for (const char* name : {"ind_n", "name", "marka", "dat_rjd", "poroda", "krvn", "lin", "ktg", "ind_n_m", "name_m",
                             "ind_n_o", "name_o", "wz_g_lkt", "dopusk", "inv_n", "ktg_ors", "lpi", "pi", "spc_tip"}) {
        take(name);
    }
    if (direction == Direction::dairy) {
        for (const char* suffix : {"", "1"}) std::ranges::for_each(evaluation_columns(suffix), take);
    } else {
        for (const char* name : {"gen_test", "wz", "jm", "klass"}) take(name);
        std::ranges::copy(columns_of<BeefFields>(), std::back_inserter(columns));
    }
    return columns;
}

// Cuts the store's name to the width of ОРСЕК's name field. Blanks are removed again after the
// cut, since it may fall right behind a space inside the name.
QString name_in_orsek(const Row& bull) {
    return without_trailing_blanks(bull[KRS.klich].trimmed().left(ORS.name.width));
}

/// Every animal whose number is the bull's identification code, or else the first of the bull's name and number.
std::vector<Row> animals_of(const Row& bull, const Table& k_b, Direction direction) {
    const auto is_left_out = [&](const Row& animal) {
        return direction == Direction::dairy && animal[ORS.poroda] == beef_breed_code;
    };
    // A code may yield several animals, and each becomes an entry of its own. A zero code, or one
    // with no animal left after the erasing, falls through to the search by name and number, which
    // gives one animal at most.
    if (const Decimal code = Decimal::leading(bull[KRS.id_kod]); code > 0) {
        std::vector<Row> animals = k_b.find_all(ORS.ind_n, code);
        std::erase_if(animals, is_left_out);
        sort_rows(animals, {ORS.name});
        if (!animals.empty()) return animals;
    }
    for (const Row& animal : k_b.find_all(ORS.name, name_in_orsek(bull))) {
        const int width = ORS.ind_n.width;
        if (!is_left_out(animal) && p_0(animal[ORS.ind_n], width) == p_0(bull[KRS.nom], width)) return {animal};
    }
    return {};
}

// Drops pairs of a character and a dot from the front, then cuts to the width of nm: "А.Б.ЗОРЯ"
// becomes "Б.ЗОРЯ" and then "ЗОРЯ". The size test keeps ni[1] in range for a text of one character
// or none.
QString sort_name(QString ni) {
    while (ni.size() > 1 && ni[1] == '.') ni.remove(0, 2);
    return ni.left(KT.nm.width);
}

/// Joins the bulls in stock to one folder of ОРСЕК.
class Matcher {
public:
    Matcher(const Orsek& orsek, Direction direction, Decimal ppr_pdv)
        : k_b_(orsek["K_B"]),
          k_mb_(orsek["K_MB"]),
          lines_(orsek["SPR_LIN"]),
          direction_(direction),
          ppr_pdv_(ppr_pdv) {}

    Catalogue match(const WorkTable& stock) const {
        Catalogue made{
            direction_,
            {layout_of(direction_, ""), entry_columns(k_b_.structure(), direction_)},
            {layout_of(direction_, "_NL"),
             {KRS.bull, KRS.nom, KRS.klich, KRS.porname, KRS.id_cou, KRS.id_kod, KRS.doz1, KRS.doz3, KT.nm}}};
        for (const Row& bull : stock) {
            const std::vector<Row> animals = animals_of(bull, k_b_, direction_);
            for (const Row& animal : animals) fill(made.entries.append(), bull, animal);
            if (!animals.empty()) continue;
            // Padding the name to its full width puts the number at the same place in every such
            // text.
            const QString ni = name_in_orsek(bull).leftJustified(ORS.name.width) + p_0(bull[KRS.nom], ORS.ind_n.width);
            made.unmatched.append_copy(bull).set(KT.nm, sort_name(ni));
        }
        made.unmatched.sort({KT.nm});
        return made;
    }

private:
    void fill(Row& entry, const Row& bull, const Row& animal) const {
        entry.copy_from(direction_ == Direction::dairy ? with_chosen_evaluation(animal) : animal).copy_from(bull);
        // The price adds the VAT just stored, so pdv has to be set first in the chain. With cena0
        // 100 and a rate of 20, pdv is 20 and cena 120; with the rate 0 that kt_old passes, no VAT
        // is added.
        entry.set(KT.pdv, percent_of(bull[KRS.cena0], ppr_pdv_)).set(KT.cena, bull[KRS.cena0] + entry[KT.pdv]);

        const AnimalKey sire = AnimalKey::sire_of(animal), dam = AnimalKey::dam_of(animal);
        const QString ni = AnimalKey::of(animal).text();
        entry.set(KT.ni, ni).set(KT.nm, sort_name(ni)).set(KT.nio, sire.text()).set(KT.nim, dam.text());
        entry.set(KT.sld_n, 0).set(KT.line_name, lines_.find(ORS.k_lin, animal[ORS.lin.name])[ORS.nam_rdn]);

        // The empty islpi sorts before "1", so a bull ranked by pi alone comes after those with an
        // lpi, however high its pi is.
        const bool has_lpi = !is_blank(animal[ORS.lpi]);
        entry.set(KT.islpi, has_lpi ? "" : "1").set(KT.allpi, Decimal::leading(animal[has_lpi ? ORS.lpi : ORS.pi]));

        // The sire is looked up in K_B and the dam in K_MB. on_en_kt tests each row and leaves the
        // lines of an absent parent empty.
        const ParentLines parents =
            on_en_kt(with_chosen_evaluation(sire.first_in(k_b_)), dam.first_in(k_mb_), direction_);
        entry.set(KT.txt, parents.txt).set(KT.txt1, parents.txt1).set(KT.txt2, parents.txt2);
    }

    Table k_b_, k_mb_, lines_;
    Direction direction_;
    Decimal ppr_pdv_;
};

// Within a breed, bulls with lpi 120 and 95 come in that order, then one that has only pi 300;
// equal indexes go by name. With by_line the line's name becomes the second key, so the ranking
// starts anew in each line.
void rank(WorkTable& entries, const Column& breed, bool by_line) {
    std::vector<SortKey> keys{breed, KT.islpi, descending(KT.allpi), KT.nm};
    if (by_line) keys.insert(keys.begin() + 1, KT.line_name);
    entries.sort(keys);
}

Decimal months_in(Decimal days) {
    return days / 30.5_d;
}

// Both weights are read back from the entry, so the gain is reckoned from the stored whole
// numbers. From 40 kg at birth to 430 kg at twelve months it is 390 * 1000 / 365, about 1068 g a
// day. Without a birth weight, or with a later weight that is not greater, it is 0.
void add_growth(Row& entry, const Row& weighed) {
    entry.set(KTB.wz_m, months_in(entry[ORS.wz])).set(KTB.jm_r, weighed[ORS.jm_r]).set(KTB.jm_12, weighed[ORS.jm_12]);
    const int born = entry[KTB.jm_r], yearling = entry[KTB.jm_12];
    entry.set(KTB.sdp, born > 0 && yearling > born ? Decimal(yearling - born) * 1000 / 365 : Decimal());
}

void add_measurement(Row& entry, const Row& measured) {
    entry.set(KTB.h_xlk, measured[ORS.h_xlk]).set(KTB.sum_bl, measured[ORS.sum_bl]);
    entry.set(KTB.dat_ocn, measured[ORS.dat_ocn])
        .set(KTB.h_m, months_in(entry[ORS.dat_rjd].daysTo(measured[ORS.dat_ocn])));
}

Table class_names(Tables& tables) {
    if (!tables.exists(KLASS)) {
        Transaction change(tables);
        // The table is looked for again inside the transaction, because another user may have
        // created it since the first test.
        if (!tables.exists(KLASS)) create_with_starting_rows(change, KLASS);
        change.commit();
    }
    return tables[KLASS];
}

Catalogue dairy_matches(Session& session, const CatalogueOptions& options, Decimal ppr_pdv) {
    const Orsek orsek(session.tables, session.settings.ppath_ors);
    if (options.mark_866) orsek.mark_866({"K_B", "K_MB", "SPR_LIN"});
    return Matcher(orsek, Direction::dairy, ppr_pdv)
        .match(catalogue_stock(session.tables, Direction::dairy, options.stock));
}

Report with_logo(Tables& tables, Direction direction, const QString& suffix, WorkTable rows) {
    return {
        layout_of(direction, suffix), std::move(rows), {{"pic", Options(tables, logo_table(direction))[KT_PICT.pic]}}};
}

}  // namespace

Catalogue kt(Session& session, const CatalogueOptions& options) {
    Catalogue made = dairy_matches(session, options, session.settings.ppr_pdv);
    rank(made.entries, KRS.porname, options.by_line);
    return made;
}

Catalogue kt_old(Session& session) {
    // Only the named options change: the stock filter still takes admitted bulls alone and still
    // counts the rows held at the start of the year.
    Catalogue made = dairy_matches(session, {.stock = {.with_kept_out = true}, .mark_866 = true}, 0);
    rank(made.entries, ORS.poroda, false);
    return made;
}

Catalogue ktb(Session& session, const CatalogueOptions& options) {
    const Orsek orsek(session.tables, session.settings.ppath_b);
    if (options.mark_866) orsek.mark_866({"K_B", "K_MB", "SPR_LIN", "OKB_PP", "PROM_B"});
    Catalogue made = Matcher(orsek, Direction::beef, session.settings.ppr_pdv)
                         .match(catalogue_stock(session.tables, Direction::beef, options.stock));

    const Table growth = orsek["OKB_PP"], measurements = orsek["PROM_B"], classes = class_names(session.tables);
    for (Row& entry : made.entries) {
        AnimalKey key = AnimalKey::of(entry);
        add_growth(entry, key.first_in(growth));
        // The growth table is searched by the full name and PROM_B by its first eight characters.
        // The key is shortened in place, so the growth lookup has to come first.
        key.name = without_trailing_blanks(key.name.left(measured_name_width));
        add_measurement(entry, key.first_in(measurements));
        entry.set(KTB.klassname, classes.find(KLASS.klass, entry[ORS.klass])[KLASS.klassname]);
    }
    // Without by_line beef bulls go by breed and name, not by index as the dairy ones do.
    options.by_line ? rank(made.entries, KRS.porname, true) : made.entries.sort({KRS.porname, KRS.klich});
    return made;
}

const TableDef& logo_table(Direction direction) {
    return direction == Direction::dairy ? KT_PICT.definition : KTB_PICT.definition;
}

Report catalogue_report(Tables& tables, const Catalogue& catalogue, CatalogueList list, bool by_line) {
    const Direction direction = catalogue.direction;
    const bool dairy = direction == Direction::dairy;
    if (list == CatalogueList::unmatched) return with_logo(tables, direction, "_NL", catalogue.unmatched);
    if (list == CatalogueList::price_list) return with_logo(tables, direction, "_PRICE", catalogue.entries);
    if (list == CatalogueList::catalogue)
        return with_logo(tables, direction, dairy && by_line ? "_L" : "", catalogue.entries);

    // with_logo takes its rows by value, so the renaming and sorting below touch the report's copy
    // and not the catalogue's order.
    Report prices = with_logo(tables, direction, "_CINA", catalogue.entries);
    if (dairy) {
        prices.rows.rename("KTCINA");
        prices.rows.sort({KRS.porname, KRS.klichd, KRS.nom});
    }
    return prices;
}

Report title_page(Tables& tables, Direction direction) {
    return with_logo(tables, direction, "_TITLE", {});
}

ParentLines on_en_kt(const Row& sire, const Row& dam, Direction direction) {
    const auto text = [&](const TextField& field) { return sire[field].trimmed(); };
    const auto whole = [&](const NumberField& field) { return sire[field].to_text(0); };
    const auto in_four = [](Decimal number, int scale) { return right_aligned(number.to_text(scale), 4); };

    ParentLines lines;
    if (sire) {
        lines.txt = text(ORS.m_oc_pc) + " ’" + text(ORS.god_oc) + " Д" + whole(ORS.k_doch);
        if (sire[ORS.k_std] != 0) lines.txt += " С" + whole(ORS.k_std);
        lines.txt += " П" + whole(ORS.povtor) + " М" + whole(ORS.udoj_sr) + ' ' + text(ORS.udoj_rz);
        // One arg call puts in all eight texts at once, so a per cent sign within a value is not
        // taken for a place marker.
        lines.txt1 = QString("Ж%1 %2/%3 %4 Б%5 %6/%7 %8")
                         .arg(in_four(sire[ORS.jir_sr_p], 2), text(ORS.jir_rz_p), whole(ORS.jir_sr), text(ORS.jir_rz),
                              sire[ORS.bel_sr_p].to_text(2), text(ORS.bel_rz_p), whole(ORS.bel_sr), text(ORS.bel_rz));
    }
    if (dam) {
        // Lactation set 4, for example year 2019, third lactation, 8500 kg of milk, 4.1 % and 349
        // kg of fat, 3.25 % and 276 kg of protein, gives "2019 3В 8500 4.1 349 3.25 276". The
        // blank before 4.1 comes from the alignment to four places. For beef the protein per cent
        // counts as 0 and shows as "-".
        const Lactation shown(dam, 4);
        const Decimal pr_x = direction == Direction::dairy ? shown.protein_percent : 0;
        lines.txt2 = (shown.year == 0 ? "-" : in_four(shown.year, 0)) + ' ' + dam[ORS.n_lkt4].to_text(0) + "В " +
                     shown.milk.to_text(0) + in_four(shown.fat_percent, 1) + ' ' + shown.fat.to_text(0);
        lines.txt2 += pr_x == 0 ? "-" : ' ' + in_four(pr_x, 2);
        if (shown.protein != 0) lines.txt2 += ' ' + shown.protein.to_text(0);
    }
    return lines;
}

}  // namespace kriostor
