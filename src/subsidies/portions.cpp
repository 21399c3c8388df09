/*
 * Keeps the saved subsidy portions of one year: each is a table of its own in ROB, beside a
 * catalogue of names and comments and a list of the compensated portions. A portion waits as long
 * as its file exists and its name is not on the compensated list, so compensating it or taking it
 * back edits that list and leaves the portion's rows alone. Later runs read the listed portions
 * through gather_compensated(). Changes go through a Transaction and take effect with its
 * commit(). Names are trimmed and upper-cased on reading so that they can be compared.
 */
#include "subsidies/portions.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include "foundation/texts.h"
#include "platform/text/strings.h"
#include "subsidies/lists.h"

namespace kriostor {
namespace {

constexpr int last_number = 99;

TableRef in_rob(const QString& name) {
    return TableRef("ROB\\" + name);
}

// For the year 2024 this is the prefix followed by _24.
QString of_year(const char* prefix, const Session& session) {
    return QString(prefix) + '_' + p00(session.nyear % 100, 2);
}

// Names come from files and from table fields, which may differ in case and padding, while the
// comparisons made with them are exact.
QString plain_name(const QString& stored) {
    return stored.trimmed().toUpper();
}

// The number in a name has a fixed width, so sorting the names as text also sorts them by number;
// the date decides only between equal names.
std::vector<Row> latest_first(WorkTable lines) {
    lines.sort({descending(PORTION_LINE.f_name), descending(PORTION_LINE.dat)});
    return std::move(lines.rows);
}

// `name` must already be in the form that plain_name() gives. Repeated rows of that name all go.
void remove_named(Transaction& change, const TableRef& list, const TextField& field, const QString& name) {
    for (const Row& row : change[list].rows()) {
        if (plain_name(row[field]) == name) change.remove(row);
    }
    change.pack(list);
}

// `rewritten` is not compared, since it tells how a save went and not what the file holds.
bool is_unchanged(const SavedPortion& now, const SavedPortion& then) {
    return now.name == then.name && now.stamp == then.stamp && now.digest == then.digest && now.comment == then.comment;
}

}  // namespace

// In a line such as "12.50 тис. грн. - March" the first hyphen is the one that line_text() puts
// in, and adding 2 skips it and the blank after it. Hyphens within the comment itself are kept.
QString comment_of(const Row& line) {
    const QString text = line[PORTION_LINE.txt];
    return text.mid(text.indexOf('-') + 2);
}

Portions::Portions(Session& session, const PortionKind& kind)
    : session_(session),
      tables_(session.tables),
      kind_(kind),
      stem_(of_year(kind.portion_prefix, session) + '_'),
      catalogue_(in_rob(of_year(kind.list_prefix, session) + 'C')),
      paid_(in_rob(of_year(kind.list_prefix, session))) {}

// compensate(), remove() and the methods that take portions back open these lists without checking
// that they exist, so this has to have run before them. A compensated list that is already there
// gains the columns it lacks.
void Portions::provide_lists() {
    Transaction change(tables_);
    if (!tables_.exists(catalogue_)) change.create(catalogue_, PORTIONS.definition.columns());
    if (!tables_.exists(paid_)) change.create(paid_, kind_.paid.columns());
    for (const Column& column : kind_.paid.columns()) {
        if (!change[paid_].has(column)) change.set_column(paid_, column);
    }
    change.commit();
}

std::vector<Row> Portions::waiting() const {
    const QStringList paid = compensated_names();
    WorkTable lines(PORTION_LINE);
    for (const QString& name : file_names()) {
        // The file may have been deleted since the folder was listed.
        const auto file = session_.host.find(tables_.path_of(in_rob(name)));
        if (!file || paid.contains(name)) continue;
        lines.rows.push_back(line_of(name, modification_time(file->stamp).date()));
    }
    return latest_first(std::move(lines));
}

// Built from the list alone, so a portion whose file is gone is still shown and can be taken back.
std::vector<Row> Portions::compensated() const {
    WorkTable lines(PORTION_LINE);
    for (const Row& row : rows_in(paid_))
        lines.append_copy(row).set(PORTION_LINE.f_name, plain_name(row[kind_.paid_name]));
    return latest_first(std::move(lines));
}

Row Portions::line_of(const QString& name, QDate dat) const {
    return WorkTable(PORTION_LINE)
        .append({{PORTION_LINE.f_name, name}, {PORTION_LINE.dat, dat}, {PORTION_LINE.txt, line_text(name)}});
}

// Numbering goes on from the highest number found in the files, the compensated list or the
// catalogue. Gaps are not filled, so 01, 02 and 05 are followed by 06. An empty result means that
// 99 is taken.
QString Portions::next_name() const {
    QStringList taken = file_names() + compensated_names();
    for (const Row& row : rows_in(catalogue_)) taken << plain_name(row[PORTIONS.f_name]);
    int highest = 0;
    for (const QString& name : taken) highest = std::max(highest, number_in(name.mid(stem_.size(), 2)));
    return highest < last_number ? stem_ + p00(highest + 1, 2) : QString();
}

SavedPortion Portions::save(const WorkTable& run, const QString& comment, const std::optional<SavedPortion>& before) {
    // Until what was written is known, lest another PC's portion be taken for this one.
    const Hold still = tables_.hold_still();
    Transaction change(tables_);
    provide_lists();
    // A name freed by another PC's deletion may already hold that PC's portion: only the file this save left is
    // rewritten.
    const bool is_own = before && exists(before->name) && is_unchanged(as_stored(before->name), *before);
    // Later runs subtract the rows of a compensated portion, so rewriting them would change what
    // counts as already paid.
    if (is_own && compensated_names().contains(before->name))
        throw Error(QString("Порцію %1 вже компенсовано. Порцію не збережено.").arg(before->name));
    const QString name = is_own ? before->name : next_name();
    if (name.isEmpty()) throw Error("За рік можна зберегти не більше 99 порцій дотації. Порцію не збережено.");
    change.store(in_rob(name), run);
    // Updating the row that is already there keeps one comment for each name.
    const Row listed = change[catalogue_].find(PORTIONS.f_name, name);
    change.update(listed ? listed : change[catalogue_].new_row(),
                  {{PORTIONS.f_name, name}, {PORTIONS.comments, comment}});
    change.commit();
    // Only after the commit does the file have the stamp and content that the next save will
    // compare with.
    SavedPortion saved = as_stored(name);
    saved.rewritten = is_own;
    return saved;
}

void Portions::remove(const QString& name) {
    Transaction change(tables_);
    if (compensated_names().contains(name)) throw Error(QString("Порцію %1 вже компенсовано.").arg(name));
    // A missing file is no obstacle, so a leftover catalogue entry can still be removed.
    if (exists(name)) change.drop(in_rob(name));
    remove_named(change, catalogue_, PORTIONS.f_name, name);
    change.commit();
}

// Works inside the caller's transaction and leaves the commit to it. Waiting and compensated
// portions are changed alike, because a later run finds the present name of a compensated farm by
// this code.
void Portions::hand_over_farm(Transaction& change, const QString& from, const QString& to) const {
    for (const QString& name : file_names()) {
        // Older portions name farms only by their names, which the merge leaves as they were.
        if (!has_column(name, DT_PORTION.gosp)) continue;
        const TableRef portion = in_rob(name);
        for (const Row& row : change[portion].find_all(DT_PORTION.gosp, from))
            change.update(row, {{DT_PORTION.gosp, to}});
    }
}

void Portions::compensate(const std::vector<Row>& lines) {
    Transaction change(tables_);
    const QStringList paid = compensated_names();
    for (const Row& line : lines) {
        // Another PC may have been first, and a portion listed twice would be subtracted twice.
        if (paid.contains(line[PORTION_LINE.f_name])) continue;
        // The line holds the portion's name in `f_name`, while the compensated list has a column
        // of its own for it, which depends on the kind.
        change.update(change.append_copy(paid_, line), {{kind_.paid_name, line[PORTION_LINE.f_name]}});
    }
    change.commit();
}

// The portion's file is untouched, so waiting() shows it again.
void Portions::take_back(const QString& name) {
    Transaction change(tables_);
    remove_named(change, paid_, kind_.paid_name, name);
    change.commit();
}

void Portions::take_all_back() {
    Transaction change(tables_);
    change.clear(paid_);
    change.commit();
}

// A name without a file gives an empty table, since read() then returns without visiting anything.
WorkTable Portions::rows_of(const QString& name) const {
    WorkTable rows(kind_.portion);
    read(name, {}, [&](const Row& row) { rows.append_copy(row); });
    return rows;
}

void Portions::for_each_row(const QString& name, const RowVisitor& visit) const {
    read(name, {}, visit);
}

// `needed` adds the caller's own columns to the three that are required of each portion. A missing
// one throws before the first visit, so a caller does not get part of a damaged portion.
void Portions::read(const QString& name, const std::vector<FieldName>& needed, const RowVisitor& visit) const {
    if (!exists(name)) return;
    std::vector<FieldName> columns{kind_.count, DT_PORTION.bull, DT_PORTION.gospname};
    columns.insert(columns.end(), needed.begin(), needed.end());
    // A year's portions outweigh the orders they came from: they are read a piece at a time and not kept.
    bool is_checked = false;
    tables_.pass(in_rob(name), [&](const Row& row) {
        for (const FieldName& column : columns) {
            // The first row stands for the rest, as they share the table's columns; a portion
            // without rows is therefore not checked.
            if (is_checked || row.has(column)) continue;
            throw Error(QString("Файл порції %1 пошкоджено: немає поля %2.").arg(name, column.text().toUpper()));
        }
        is_checked = true;
        visit(row);
        return true;
    });
}

void Portions::for_each_compensated(const std::vector<FieldName>& needed, const RowVisitor& visit) const {
    // The list and the portions it names must belong together, so they are held still from reading
    // the one to the end of the others.
    const Hold still = tables_.hold_still();
    for (const QString& name : compensated_names()) read(name, needed, visit);
}

// Each row is first copied into the shape of the list, then shown to `keep`, which may change it
// as well as refuse it. Its key is taken only after that, so dot_mps() can rename farms and turn
// heads negative on the way.
void Portions::gather_compensated(Gathering& groups, const std::vector<FieldName>& needed,
                                  const RowShaper& keep) const {
    const Row blank = groups.blank_row();
    for_each_compensated(needed, [&](const Row& row) {
        Row copy = blank;
        copy.copy_from(row);
        if (!keep || keep(copy)) groups.add(std::move(copy));
    });
}

bool Portions::has_column(const QString& name, FieldName column) const {
    // By the header alone: the rows may be many, and a printout reads them once.
    return exists(name) && tables_.stored_structure(in_rob(name)).find(column);
}

bool Portions::exists(const QString& name) const {
    // A name comes from a list on the disk, and must not lead out of ROB.
    static const QRegularExpression bare_name("^\\w+$", QRegularExpression::UseUnicodePropertiesOption);
    return bare_name.match(name).hasMatch() && tables_.exists(in_rob(name));
}

SavedPortion Portions::as_stored(const QString& name) const {
    const QString path = tables_.path_of(in_rob(name));
    const auto file = session_.host.find(path);
    // A save within a larger change is written when that commits, and is not taken for its own afterwards.
    if (!file) return {name};
    // The digest tells contents apart even where the stamps agree. A result with a name alone, as
    // returned above, does not match a file that exists by the next save, which then takes a new
    // name.
    return {name, file->stamp, QCryptographicHash::hash(session_.host.read_file(path), QCryptographicHash::Sha256),
            tables_[catalogue_].find(PORTIONS.f_name, name)[PORTIONS.comments]};
}

QStringList Portions::file_names() const {
    QStringList names;
    for (const QString& file : session_.host.files_in("ROB", stem_ + "??.DBF"))
        names << plain_name(file.section('.', 0, 0));
    return names;
}

// A list not yet created counts as empty, so reading works before provide_lists() has run.
std::vector<Row> Portions::rows_in(const TableRef& list) const {
    return tables_.exists(list) ? tables_[list].rows() : std::vector<Row>();
}

QStringList Portions::compensated_names() const {
    QStringList names;
    for (const Row& row : rows_in(paid_)) names << plain_name(row[kind_.paid_name]);
    // A portion listed twice must still be read, and subtracted, only once.
    names.removeDuplicates();
    return names;
}

QString Portions::line_text(const QString& name) const {
    const QString comment =
        tables_.exists(catalogue_) ? tables_[catalogue_].find(PORTIONS.f_name, name)[PORTIONS.comments] : QString();
    try {
        Decimal sumdot;
        tables_.pass(in_rob(name), [&](const Row& row) {
            sumdot += row[DT_PORTION.sumdot];
            return true;
        });
        // A sum of 12500 is shown as 12.50 thousand. comment_of() relies on the hyphen with its
        // blanks, so this wording and the one for a damaged file both need it.
        return (sumdot / 1000).to_text(2) + " тис. грн. - " + comment;
    } catch (const Error&) {
        // It stays in the list, where it can be deleted.
        return "файл пошкоджено - " + comment;
    }
}

}  // namespace kriostor
