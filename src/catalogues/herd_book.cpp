/*
 * Finds an animal and its relatives in the ОРСЕК tables and turns their fields into the texts of a
 * certificate. A search takes the rows with the right number, narrows them by name and lets
 * first_of_known_breed() pick one. A bull then also gets the better of his two evaluation sets. A
 * search without a result gives an Animal that tests false.
 */
#include "catalogues/herd_book.h"

#include "platform/text/strings.h"

namespace kriostor {
namespace {

constexpr const char* aklass[] = {"НБ", "НК", "2К", "1К", "ЕЛ", "ЕР"};

// Class 0 gives "НБ" and 5 gives "ЕР"; a number outside the array gives an empty text.
QString class_name(int klass) {
    return klass >= 0 && klass < std::ssize(aklass) ? aklass[klass] : "";
}

// Only a blank starts a new word, so "УКРАЇНСЬКА ЧОРНО-РЯБА" becomes "Українська Чорно-ряба".
QString proper_case(const QString& text) {
    QString proper = text.trimmed().toLower();
    for (qsizetype at = 0; at < proper.size(); ++at) {
        if (at == 0 || proper[at - 1] == ' ') proper[at] = proper[at].toUpper();
    }
    return proper;
}

// Fills %1 with the daughters, %2 with the herds and %3 with the repeatability; the last % of a
// pattern is printed as it stands. A bull without daughters gets a null value, not a line of
// zeros.
Value daughters_text(const Row& bull, const QString& pattern) {
    if (bull[ORS.k_doch] <= 0) return {};
    return pattern.arg(bull[ORS.k_doch].to_text(0), bull[ORS.k_std].to_text(0), bull[ORS.povtor].to_text(2));
}

}  // namespace

QString animal_table(AnimalKind kind) {
    return kind == AnimalKind::bull ? "K_B" : kind == AnimalKind::heifer ? "OKM" : "OKK";
}

QString y_m(Decimal days) {
    if (days <= 0) return {};
    // 30.42 days is a twelfth of a year, and the fraction of a month is dropped: 800 days make
    // 26.3, so 26 months, written "2р. 2м.".
    const qint64 months = (days / 30.42_d).whole();
    return QString("%1р. %2м.").arg(months / 12).arg(months % 12);
}

Value Animal::operator[](Fact fact) const {
    switch (fact) {
        case Fact::name: return row[ORS.name].trimmed();
        case Fact::number: return row[ORS.ind_n].to_text(0);
        case Fact::brand: return row[ORS.marka].trimmed();
        case Fact::index: return row[ORS.lpi].trimmed();
        case Fact::breed: return proper_case(n_prd);
        case Fact::blood: return row[ORS.krvn].trimmed();
        case Fact::weight: return row[ORS.jm] > 0 ? row[ORS.jm] : Value();
        case Fact::age: return y_m(row[ORS.wz]);
        case Fact::klass: return class_name(row[ORS.klass]);
        case Fact::category: return row[ORS.ktg_ors].trimmed();
        // Method "AB" and year "98" give "AB'98".
        case Fact::method: return QString(row[ORS.m_oc_pc].trimmed() + "'" + row[ORS.god_oc]);
        case Fact::daughters: return daughters_text(row, "Дочок %1 у %2 стадах; повторюваність %3%");
        case Fact::daughters_briefly: return daughters_text(row, "Дочок %1 у %2 ст; повт. %3%");
        case Fact::breed_with_label: return QString("Порода " + proper_case(n_prd));
        case Fact::blood_with_label: return QString("Кровність " + row[ORS.krvn].trimmed());
    }
    return {};
}

// Keeps a reference to `orsek`, which must outlive the book. These three tables are opened at
// once, so a missing one throws here; the others are opened by the search that needs them.
HerdBook::HerdBook(const Orsek& orsek, AnimalKind kind)
    : orsek_(orsek), kind_(kind), breeds_(orsek["SPR_PRD"]), bulls_(orsek["K_B"]), types_(orsek["K_B_TIP"]) {}

// Of several rows for one animal, one with an unknown breed code gives way to a later one. The
// breed's name is kept beside the row, which holds only the code.
Animal HerdBook::first_of_known_breed(const std::vector<Row>& rows) const {
    for (const Row& row : rows) {
        if (const Row breed = breeds_.find(ORS.k_prd, row[ORS.poroda.name])) return {row, breed[ORS.n_prd]};
    }
    return {};
}

Animal HerdBook::first_bull(const std::vector<Row>& rows) const {
    Animal bull = first_of_known_breed(rows);
    bull.row = with_chosen_evaluation(bull.row);
    return bull;
}

Animal HerdBook::subject(const QString& name, Decimal number) const {
    std::vector<Row> rows = orsek_[animal_table(kind_)].find_all(ORS.ind_n, number);
    // The stored name is trimmed, so `name` must come without outer blanks. An empty one lets
    // every row with the number through.
    std::erase_if(rows, [&](const Row& row) { return !row[ORS.name].trimmed().startsWith(name); });
    sort_rows(rows, {ORS.name});
    return kind_ == AnimalKind::bull ? first_bull(rows) : first_of_known_breed(rows);
}

Animal HerdBook::male(const AnimalKey& key) const {
    return first_bull(key.rows_in(bulls_));
}

Animal HerdBook::female(const AnimalKey& key) const {
    // The two flags record which figures the table can supply: KPJ has lactations but no
    // differences, OKK neither.
    const auto in = [&](const QString& table, bool has_lactations, bool has_differences) {
        const Animal found = first_of_known_breed(key.rows_in(orsek_[table]));
        return Animal{found.row, found.n_prd, has_lactations, has_differences};
    };
    Animal cow = in("K_MB", true, true);
    // For a bull's certificate K_MB is the only source. For the other kinds the later tables are
    // asked only while no cow is found, and has() keeps an absent one from throwing.
    if (kind_ == AnimalKind::bull) return cow;
    if (!cow && orsek_.has("KPJ")) cow = in("KPJ", true, false);
    if (!cow && orsek_.has("OKK")) cow = in("OKK", false, false);
    return cow;
}

Animal HerdBook::inseminator_of(const Row& female) const {
    const QString ind_n_b = female[ORS.ind_n_b];
    if (is_blank(ind_n_b)) return {};
    // 23 characters less 13 for the number leave 10 for the name.
    const int digits = ORS.ind_n.width, letters = ORS.ind_n_b.width - digits;
    std::vector<Row> rows = bulls_.find_all(ORS.ind_n, Decimal::leading(ind_n_b.left(digits)));
    std::erase_if(rows, [&](const Row& bull) {
        // The field holds only the start of a name, so "ВЕЛИКИЙ ОРЕЛ" is compared as "ВЕЛИКИЙ ОР".
        // A cut that falls just after a word leaves a blank at the end, which is removed first.
        return without_trailing_blanks(bull[ORS.name].left(letters)) != ind_n_b.mid(digits);
    });
    return first_bull(rows);
}

}  // namespace kriostor
