/*
 * Opens the tables of one ОРСЕК folder and makes sense of their rows. Each table is reached by its
 * bare name through existing(), so a missing one ends in an Error with its path. Animals are
 * matched by name and number together through AnimalKey. Evaluations and lactations come in
 * numbered sets, whose field names are built here from a stem and a digit.
 */
#include "catalogues/orsek.h"

#include "platform/host/paths.h"
#include "platform/store/transaction.h"
#include "platform/text/strings.h"

namespace kriostor {

std::vector<Column> evaluation_columns(const QString& suffix) {
    std::vector<Column> columns{ORS.m_oc_pc, ORS.god_oc, ORS.k_doch, ORS.k_std, ORS.povtor};
    columns.insert(columns.end(), daughters_yields.begin(), daughters_yields.end());
    columns.insert(columns.end(), yield_differences.begin(), yield_differences.end());
    // Changes the names alone, "povtor" to "povtor1"; the widths stay those of the first set.
    for (Column& column : columns) column.name = column.name.text() + suffix;
    return columns;
}

// Checks the folder once, here, while tables are checked at each access. `tables` is kept by
// reference and must outlive this object.
Orsek::Orsek(Tables& tables, QString folder) : tables_(tables), folder_(std::move(folder)) {
    if (is_blank(folder_)) throw Error("Не вказано папку програми ОРСЕК. Введіть її в довідник <Загальні дані>.");
    if (!tables.host().is_folder(folder_)) throw Error(QString("Не знайдено папку програми ОРСЕК %1.").arg(folder_));
}

TableRef Orsek::path_of(const QString& table) const {
    return TableRef(join_path(folder_, table + ".DBF"));
}

bool Orsek::has(const QString& table) const {
    return tables_.exists(path_of(table));
}

TableRef Orsek::existing(const QString& table) const {
    if (!has(table)) throw Error(QString("Не знайдено таблицю програми ОРСЕК %1.").arg(path_of(table).path));
    return path_of(table);
}

Table Orsek::operator[](const QString& table) const {
    return tables_[existing(table)];
}

void Orsek::mark_866(const QStringList& tables) const {
    Transaction change(tables_);
    // existing() may throw halfway through the list; commit() is then not reached, which is what
    // keeps the marks all or none.
    for (const QString& table : tables) change.set_code_page_mark(existing(table), code_page_mark(CodePage::cp866));
    change.commit();
}

QString p_0(const Value& value, int width) {
    if (value.kind() == Value::Kind::text) return right_aligned(value.text(), width);
    return value.kind() == Value::Kind::number ? right_aligned(value.number().to_text(0), width) : " ";
}

// "ОРЕЛ" with number 866 gives the name and 16 blanks, then 10 blanks and the number, 33
// characters in all. A longer name would not be cut and would shift the number.
QString AnimalKey::text() const {
    return name.leftJustified(ORS.name.width) + p_0(ind_n, ORS.ind_n.width);
}

std::vector<Row> AnimalKey::rows_in(const Table& table) const {
    // Without this, an unrecorded parent would match any row that has neither name nor number. A
    // key with just one of the two is still searched.
    if (is_blank(name) && ind_n == 0) return {};
    // By the number alone, so that one hash of a large table serves every search.
    std::vector<Row> rows = table.find_all(ORS.ind_n, ind_n);
    // Names must be equal in full here, unlike in HerdBook::subject(), where the beginning is
    // enough.
    std::erase_if(rows, [&](const Row& row) { return row[ORS.name] != name; });
    return rows;
}

Row AnimalKey::first_in(const Table& table) const {
    const std::vector<Row> rows = rows_in(table);
    return rows.empty() ? Row() : rows.front();
}

Row with_chosen_evaluation(const Row& bull) {
    // On equal repeatability the first set stays: 70 against 70 returns the bull as he is, 70
    // against 75 goes on to the copy.
    if (bull[NumberField("povtor1", 0, 0)] <= bull[ORS.povtor]) return bull;
    // In a work table, since a field of the second set may be wider than its counterpart.
    Row chosen = WorkTable(bull.structure().table_name(), bull.structure().columns()).append_copy(bull);
    // The second set's values go under the first set's names, so callers read the same fields
    // whichever set was chosen.
    for (const Column& column : evaluation_columns()) chosen.set(column, bull[FieldName(column.name.text() + "1")]);
    return chosen;
}

// `set` is the digit that ends the field names: set 2 reads "udoj2", "jir_kg2" and so on.
Lactation::Lactation(const Row& cow, int set) {
    const auto figure = [&](const char* name) { return cow[NumberField(name + QString::number(set), 0, 0)]; };
    if (set < 5) year = figure("god_lkt");
    days = figure("doj_dni");
    milk = figure("udoj");
    fat = figure("jir_kg");
    protein = figure("bel_kg");
    // Keeps the divisions below from dividing by zero; the figures read so far stay.
    if (milk <= 0) return;
    // 228 kg of fat in 6000 kg of milk is 22800 / 6000, or 3.8 per cent.
    fat_percent = (fat * 100 / milk).rounded(1);
    protein_percent = (protein * 100 / milk).rounded(1);
}

}  // namespace kriostor
