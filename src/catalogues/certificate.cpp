/*
 * Fills the two sheets of a pedigree certificate from ОРСЕК's tables and the store's own card of
 * the bull, and saves the workbook. kt_x finds the animal first and only then opens the template,
 * fills the front sheet according to the kind of animal, and walks the ancestors for the second
 * sheet. All writing goes through Filling, which skips null values and, unless told otherwise,
 * figures of zero, so that the template's blanks remain. Cell addresses here have to agree with
 * the ranges that the template draws.
 */
#include "catalogues/certificate.h"

#include <QRegularExpression>

#include "catalogues/certificate_template.h"
#include "foundation/lookup.h"
#include "foundation/texts.h"
#include "platform/text/strings.h"
#include "platform/workbook/workbook.h"
#include "schema/directories_tables.h"

namespace kriostor {
namespace {

constexpr auto output_folder = "D:\\_ Bulls\\";

/// A sheet on which a null value leaves the cell as the template has it.
struct Filling {
    void put(Cell cell, const Value& value) {
        if (!value.is_null()) sheet.set(cell, value);
    }
    void put_texts(std::initializer_list<std::pair<Cell, QString>> texts) {
        for (const auto& [cell, text] : texts) put(cell, text);
    }
    void put_facts(const Animal& animal, const std::vector<std::pair<Fact, Cell>>& facts) {
        for (const auto& [fact, cell] : facts) put(cell, animal[fact]);
    }
    // By default a zero or negative figure is not written and the cell stays blank; shows_zero
    // writes the figure whatever it is.
    void put_figure(Cell cell, Decimal figure, bool shows_zero = false) {
        if (figure > 0 || shows_zero) put(cell, figure);
    }
    // Cells pair with daughters_yields by position, so their order matters and there may not be
    // more of them than fields. An empty list writes nothing.
    void put_yields(const Row& bull, const std::vector<Cell>& cells, bool shows_zeros = false) {
        for (size_t at = 0; at < cells.size(); ++at) put_figure(cells[at], bull[daughters_yields[at]], shows_zeros);
    }
    void put_differences(const Row& animal, const std::vector<Cell>& cells) {
        for (size_t at = 0; at < cells.size(); ++at) put(cells[at], animal[yield_differences[at]]);
    }
    /// All but the year, so many rows below `cells`.
    void put_lactation(const Lactation& set, const std::vector<Cell>& cells, int below, bool shows_zeros = false) {
        int place = 0;
        for (const Decimal figure : {set.days, set.milk, set.fat_percent, set.fat, set.protein_percent, set.protein}) {
            // The first cell belongs to the year, which the caller writes, so days go to cells[1]
            // and protein to cells[6]. The list needs seven cells.
            const Cell cell = cells[++place];
            put_figure({cell.row + below, cell.column}, figure, shows_zeros);
        }
    }

    Sheet sheet;
};

QString month_and_year(QDate day) {
    return QString("%1 %2р.").arg(misname(day.month(), 3)).arg(day.year());
}

QString type_method(const Row& type) {
    return type[ORS.mtd].trimmed() + "'" + type[ORS.god].trimmed();
}

/// The store's own card of the animal, if it is one of its bulls.
Row own_bull(Tables& tables, const CertificateRequest& request) {
    const QString number = request.number.to_text(0);
    // Compared in 866, which has Latin letters in place of some Ukrainian ones.
    const QByteArray name = encode(request.name, CodePage::cp866);
    const Table bulls = tables[BULL];
    // The bulls are tried in the order of their codes, so if several fit, the lowest code wins.
    const auto order = bulls.order({BULL.bull});
    for (const int recno : *order) {
        const Row bull = bulls.at(recno);
        // The added blank ends the number, so there is a character to test even when the whole of
        // it matches. Request 123 fits "123" and "123/4" but not "1234". The name need only begin
        // with the requested one.
        const QString nom = bull[BULL.nom].trimmed() + ' ';
        if (nom.startsWith(number) && !nom[number.size()].isDigit() &&
            encode(bull[BULL.klich], CodePage::cp866).startsWith(name)) {
            return bull;
        }
    }
    return {};
}

// Uses the card's code with its country before it, as in "UA-123", the code alone if the country
// is blank, and the requested number if there is no code, as when own_bull found no card.
QString identification(const Row& bull, Decimal number) {
    const QString country = bull[BULL.id_cou].trimmed(), code = bull[BULL.id_kod].trimmed();
    if (code.isEmpty()) return number.to_text(0);
    return country.isEmpty() ? code : country + '-' + code;
}

QString line_name(const Orsek& orsek, const Row& animal) {
    const Row line = orsek["SPR_LIN"].find(ORS.k_lin, animal[ORS.lin.name]);
    // The outer trim removes the joining blank when the name or the code is missing.
    return (line[ORS.nam_rdn].trimmed() + ' ' + line[ORS.k_lin].trimmed()).trimmed();
}

void fill_identity(Filling& front, Tables& tables, const CertificateRequest& request, const Animal& animal) {
    // Indexed by the kind less one, so the values of AnimalKind have to run from 1 in the order of
    // these texts.
    constexpr const char* kind_texts[] = {"сперма бугая", "ВРХ, нетель", "ВРХ, корова"};
    const Row bull = own_bull(tables, request);
    const QDate born = animal.row[ORS.dat_rjd];
    front.put_facts(animal, {{Fact::blood, "J13"}, {Fact::brand, "E16"}, {Fact::breed, "D20"}});
    front.put_texts({{"E13", kind_texts[static_cast<int>(request.kind) - 1]},
                     {"E14", request.name},
                     {"E15", identification(bull, request.number)},
                     {"K16", "Клас " + animal[Fact::klass].text()},
                     {"J20", bull ? name_of(tables, MAST, bull[BULL.mast]) : QString()},
                     {"A25", "Селекційний індекс: " + animal[Fact::index].text()},
                     {"C52", request.gsp}});
    if (animal.row[ORS.jm] > 0) front.put_texts({{"H14", "Жива маса, кг " + animal.row[ORS.jm].to_text(0)}});
    if (born.isValid()) front.put_texts({{"E17", QString::number(born.day()) + ' ' + month_and_year(born)}});
}

void fill_evaluation(Filling& front, const Animal& bull) {
    front.put("C24", bull[Fact::method]);
    front.put("E24", bull.row[ORS.k_doch]);
    front.put("G24", bull.row[ORS.k_std]);
    front.put("J24", bull.row[ORS.povtor]);
    front.put_yields(bull.row, {"F28", "G28", "H28", "I28", "J28"});
    front.put_differences(bull.row, {"F29", "G29", "H29", "I29", "J29"});
}

// A weight of 0 counts as not taken and leaves a ruled gap to be filled in by hand.
void fill_growth(Filling& front, const Row& female) {
    const auto weight = [&](const NumberField& field, const char* placeholder) {
        return female[field] > 0 ? female[field].to_text(0) : QString(placeholder);
    };
    front.put_texts(
        {{"D49", "при народженні " + weight(ORS.jm_r, " ___") + " у 6 місяців " + weight(ORS.jm_6, " ___ ") +
                     " у 12 місяців " + weight(ORS.jm_12, " ___")},
         {"D50", "у 15 місяців " + weight(ORS.jm_15, " ___ ") + " у 18 місяців " + weight(ORS.jm_18, " ___")}});
}

void fill_insemination(Filling& front, const HerdBook& book, const Row& female) {
    // The date is written before the bull is looked for, so it appears even when the inseminating
    // bull is not found.
    if (const QDate day = female[ORS.dat_osm]; day.isValid())
        front.put_texts({{"G36", '"' + p00(day.day(), 2) + "\" " + month_and_year(day)}});
    const Animal bull = book.inseminator_of(female);
    if (!bull) return;

    using enum Fact;
    front.put_facts(
        bull, {{name, "C38"}, {breed, "C40"}, {blood, "F40"}, {klass, "I40"}, {category, "K40"}, {method, "E41"}});
    const QString marka = bull[brand].text();
    // Without a brand the text has a ruled gap in its place, and the index follows in the same
    // cell either way.
    const QString before_index = marka.isEmpty() ? "_______ Селекційний індекс " : marka + "Сел-й індекс ";
    front.put_texts(
        {{"E38", "№" + bull[number].text()}, {"G38", "Марка і № ДКПТ " + before_index + bull[index].text()}});
    const auto put_digits = [&](Cell cell, const NumberField& field, int scale) {
        if (bull.row[field] > 0) front.put(cell, bull.row[field].to_text(scale));
    };
    put_digits("B42", ORS.k_doch, 0);
    put_digits("D42", ORS.k_std, 0);
    put_digits("G42", ORS.povtor, 2);
    front.put_yields(bull.row, {"C45", "D45", "E45", "F45", "G45"});
    front.put_differences(bull.row, {"C46", "D46", "E46", "F46", "G46"});

    // The type evaluation is a separate record. Without one the yields above stay, and only the
    // type cells keep what the template has.
    const Row type = book.type_of(AnimalKey::of(bull.row));
    if (!type) return;
    const auto score = [&](const TextField& field) { return type[field].trimmed(); };
    front.put_texts(
        {{"K41", type_method(type)},
         {"I42", type[ORS.doc].to_text(0)},
         {"K42", type[ORS.herds].to_text(0)},
         {"J43", type[ORS.pov].to_text(0)},
         {"H44", "Т" + score(ORS.zt) + ", К" + score(ORS.kr) + ", ФТ" + score(ORS.ft) + ", ОМ" + score(ORS.om)}});
}

/// The dam has a row for each of the five sets; a grandmother only for the last two.
void fill_lactations(Filling& sheet, const Animal& cow, const AncestorCells& cells, bool is_dam) {
    const Row milked = cow.has_lactations ? cow.row : Row();
    const int first_set = is_dam ? 1 : 4;
    // For a dam sets 1 to 5 fall on rows 0 to 4 below her first one; for a grandmother sets 4 and
    // 5 fall on rows 0 and 1. Sets 1 to 3 are skipped when they have no days, but once shown they
    // print their zeros. Set 5 is the average, so its first cell names the number of lactations
    // instead of a year.
    for (int set = first_set; set <= 5; ++set) {
        const Lactation lactation(milked, set);
        if (set <= 3 && lactation.days <= 0) continue;
        const int below = set - first_set;
        const Cell lead(cells.figures.front().row + below, cells.figures.front().column);
        if (set == 5) {
            sheet.put_texts({{lead, (is_dam ? "Середня за " : "Сер.за ") + milked[ORS.k_lkt].trimmed()}});
        } else if (lactation.year > 0) {
            // A grandmother's year is cut to its last two digits: 2019 becomes "19".
            sheet.put(lead, is_dam ? Value(lactation.year) : Value(lactation.year.to_text(0).right(2)));
        }
        sheet.put_lactation(lactation, cells.figures, below, set <= 3);
    }
    if (cow.has_differences) sheet.put_differences(cow.row, cells.differences);
}

// Ancestors stand in pairs, dam before sire: places 0 and 1 are the animal's parents, 2 and 3 the
// dam's, 4 and 5 the sire's. The child of place p is therefore p / 2 - 1, so that 5 leads to 1,
// the sire. pedigree_cells has to keep this order.
void fill_pedigree(Filling& sheet, const HerdBook& book, const Animal& animal) {
    std::vector<Animal> ancestors;
    for (const AncestorCells& cells : pedigree_cells()) {
        const size_t place = ancestors.size();
        const bool female = place % 2 == 0;
        // A child that was not found has no keys, so its branch ends.
        const Row child = place < 2 ? animal.row : ancestors[place / 2 - 1].row;
        // An ancestor that was not found is still added to the list. Skipping it would shift the
        // places after it and tie them to the wrong children.
        const Animal& ancestor = ancestors.emplace_back(female ? book.female(AnimalKey::dam_of(child))
                                                               : book.male(AnimalKey::sire_of(child)));
        if (!ancestor) continue;
        sheet.put_facts(ancestor, cells.facts);
        if (!female) {
            sheet.put_yields(ancestor.row, cells.figures, cells.shows_zeros);
            sheet.put_differences(ancestor.row, cells.differences);
        } else if (!cells.figures.empty()) {
            fill_lactations(sheet, ancestor, cells, place == 0);
        }
    }
    // Only the animal's own sire has his type evaluation on this sheet. It is looked up by his
    // key, whether or not his row was found above.
    if (const Row type = book.type_of(AnimalKey::sire_of(animal.row))) {
        sheet.put_texts({{sire_type_cell, type_method(type) + " п" + type[ORS.pov].to_text(0) + "%, д" +
                                              type[ORS.doc].to_text(0) + ", с" + type[ORS.herds].to_text(0)}});
    }
}

/// The name comes from another program's table, so it must not be able to name a folder.
QString output_path(const CertificateRequest& request) {
    // Slashes, colons, other characters that Windows forbids in file names and control characters
    // each become "_", so the name "A/B" with number 12 gives "A_B 12.XLSX".
    const QString name = QString(request.name).replace(QRegularExpression(R"([\\/:*?"<>|\x00-\x1f])"), "_");
    return output_folder + name + ' ' + request.number.to_text(0) + ".XLSX";
}

}  // namespace

// The throw comes before the template is opened or a file saved, so a failed request leaves an
// earlier certificate untouched.
QString kt_x(Session& session, const CertificateRequest& request) {
    const Orsek orsek(session.tables, session.settings.ppath_ors);
    const HerdBook book(orsek, request.kind);
    const Animal animal = book.subject(request.name, request.number);
    if (!animal) {
        throw Error(QString("Тварини %1 %2 немає в таблиці %3 програми ОРСЕК, або її породи немає в довіднику SPR_PRD.")
                        .arg(request.name, request.number.to_text(0), animal_table(request.kind)));
    }

    Workbook workbook = Workbook::from_template(session.host, certificate_template_path, certificate_template);
    // Sheets count from 1, in the order in which certificate_template returns them.
    Filling front{workbook.sheet(1)}, pedigree{workbook.sheet(2)};
    const QString line = line_name(orsek, animal.row);
    fill_identity(front, session.tables, request, animal);
    front.put("I17", line);
    if (request.kind == AnimalKind::bull) {
        // A bull's birthplace is looked up by its code in SPR_ORX, while for a heifer or cow the
        // cell takes pngosp from the settings.
        front.put("C18", orsek["SPR_ORX"].find(ORS.k_orx, animal.row[ORS.mst_rjd.name])[ORS.n_orx].trimmed());
        fill_evaluation(front, animal);
    } else {
        front.put("C18", session.settings.pngosp.trimmed());
        fill_insemination(front, book, animal.row);
        fill_growth(front, animal.row);
    }
    pedigree.put(line_cell, line);
    fill_pedigree(pedigree, book, animal);

    const QString path = output_path(request);
    workbook.save(session.host, path);
    return path;
}

void mark_certificate_tables(const Orsek& orsek) {
    QStringList tables{"K_B", "K_MB", "SPR_LIN", "SPR_PRD", "SPR_ORX", "K_B_TIP"};
    // These four are marked only if the folder has them; the six above are taken as present.
    for (const char* optional : {"OKM", "OKK", "OKB", "KPJ"}) {
        if (orsek.has(optional)) tables << optional;
    }
    orsek.mark_866(tables);
}

}  // namespace kriostor
