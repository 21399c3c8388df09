/*
 * Corrects a manager's birthday and keeps a farm's herd and bull assignments as editable copies.
 * YearRows reads the stored rows once and holds them split into shown and hidden ones. Edits stay
 * in memory until collect() turns them into `saved`, which is what a caller can store. Herd joins
 * two such copies: rozr sets the assignments against the head, and the other methods build on its
 * figures or add assignments.
 */
#include "directories/farm.h"

#include "directories/prices.h"

namespace kriostor {
namespace {

constexpr int cows_group = 1;
constexpr int heifers_group = 2;
constexpr int usual_doses_per_head = 2;

}  // namespace

Row new_farm(Tables& tables, const QString& rai) {
    return tables[GOSP].new_row({{GOSP.rai, rai}, {GOSP.hold, standard_policy}});
}

void mend_birth_day(Row& farm) {
    // 31 passes here whatever the month; mend_birth_month shortens it.
    if (farm[GOSP.dd] < 0 || farm[GOSP.dd] > 31) farm.set(GOSP.dd, 1);
}

void mend_birth_month(Row& farm) {
    if (farm[GOSP.mm] == 0) return;
    if (farm[GOSP.mm] < 0 || farm[GOSP.mm] > 12) farm.set(GOSP.mm, 1);
    constexpr int leap_year = 2000;
    const int longest = QDate(leap_year, farm[GOSP.mm], 1).daysInMonth();
    // The leap year lets 29 February stand, since the year of birth may be unknown. 30 February
    // becomes 28, and 31 April becomes 30.
    if (farm[GOSP.dd] > longest) farm.set(GOSP.dd, farm[GOSP.mm] == 2 ? 28 : longest);
}

void mend_birth_year(Row& farm, int this_year) {
    const int year = farm[GOSP.yyyy];
    if (year == 0) return;
    // 75 becomes 1975 and 5 becomes 2005. A full year too recent for a manager is replaced: with
    // `this_year` 2020, 2010 is after 2005 and becomes 1970, while 1990 stays.
    farm.set(GOSP.yyyy, year < 50 ? year + 2000 : year < 100 ? year + 1900 : year > this_year - 15 ? 1970 : year);
}

YearRows::YearRows(const Table& table, const QString& gosp) : read_(table, {{GOSP.gosp, gosp}}) {
    WorkTable copy(table.structure().table_name(), table.structure().columns());
    copy.add_column(rec);
    copy.add_column(deleted);
    // The record number ties each copy to its stored row for collect().
    for (const Row& row : read_.rows) copy.append_copy(row).set(rec, row.recno());
    blank_ = copy.blank_row().set(GOSP.gosp, gosp);
    shown = std::move(copy.rows);
    show_only({});
}

Row& YearRows::add(const FieldValues& values) {
    // The reference points into `shown`, so the next add() or show_only() may invalidate it.
    Row& row = shown.emplace_back(blank_);
    for (const auto& [name, value] : values) row.set(name, value);
    return row;
}

void YearRows::show_only(std::optional<int> year) {
    std::vector<Row> all = std::exchange(hidden_, {});
    std::ranges::copy(std::exchange(shown, {}), std::back_inserter(all));
    // Rows of ZAKR are sorted by these fields too, so they need the same `year` and `por`.
    sort_rows(all, {descending(COWS.year), COWS.por});
    // Without a year everything is shown. Rows marked deleted are moved like the others and can
    // still be restored.
    for (const Row& row : all) (!year || row[COWS.year] == year ? shown : hidden_).push_back(row);
}

// The pointers hold only until rows are next added or regrouped.
std::vector<Row*> YearRows::live() {
    std::vector<Row*> rows;
    for (std::vector<Row>* part : {&hidden_, &shown}) {
        for (Row& row : *part) {
            if (!row[deleted]) rows.push_back(&row);
        }
    }
    return rows;
}

void YearRows::collect() {
    saved = read_;
    saved.rows.clear();
    for (const Row* row : live()) {
        // An edited row starts from its stored original and an added one from a new row. Rows
        // marked deleted are simply missing from `saved`. `read_` is not changed, so this can be
        // repeated after more edits.
        const auto stored = std::ranges::find(read_.rows, (*row)[rec], &Row::recno);
        (stored == read_.rows.end() ? saved.add() : saved.rows.emplace_back(*stored)).copy_from(*row);
    }
}

void Herd::rozr() {
    std::map<std::tuple<int, QString, int>, int> covered;
    for (const Row* row : zakr.live())
        covered[{(*row)[ZAKR.year], (*row)[ZAKR.por], (*row)[ZAKR.ch]}] += (*row)[ZAKR.doz0];
    for (Row* each : cows.live()) {
        Row& row = *each;
        // Taking a sum leaves 0 behind. With 30 covered cows, a first row of 50 gets 30 covered
        // and 20 uncovered; a second row of 10 for that year and breed gets 0 and 10.
        const auto take = [&](int group) { return std::exchange(covered[{row[COWS.year], row[COWS.por], group}], 0); };
        row.set(COWS.cow_z, take(cows_group)).set(COWS.heifer_z, take(heifers_group));
        row.set(COWS.cow_r, row[COWS.cow] - row[COWS.cow_z]).set(COWS.heifer_r, row[COWS.heifer] - row[COWS.heifer_z]);
    }
}

QStringList Herd::breeds_to_cover(int year) {
    rozr();
    int uncovered = 0;
    for (const Row* row : cows.live()) {
        // Uncovered head is negative where more is assigned than the herd has, so 5 over in one
        // breed cancels 5 short in another.
        if ((*row)[COWS.year] == year) uncovered += (*row)[COWS.cow_r] + (*row)[COWS.heifer_r];
    }
    QStringList breeds;
    for (const Row& row : cows.shown) {
        if (!row[YearRows::deleted] && (row[COWS.cow_r] > 0 || row[COWS.heifer_r] > 0)) breeds << row[COWS.por];
    }
    return uncovered == 0 ? QStringList() : breeds;
}

void Herd::assign(const Row& bull, int year) {
    const auto model =
        std::ranges::find_if(zakr.shown, [](const Row& row) { return !row[YearRows::deleted] && row[ZAKR.koef] != 0; });
    // Copied before the add() below, which may move the rows `model` points to.
    const Decimal koef = model == zakr.shown.end() ? usual_doses_per_head : (*model)[ZAKR.koef];
    Row& row = zakr.add({{ZAKR.por_bull, bull[BULL.por]}, {ZAKR.ch, cows_group}, {ZAKR.koef, koef}, {ZAKR.year, year}});
    // `por` starts as the bull's own breed, and rozr counts the assignment towards herd rows of
    // that breed.
    for (const TextField& field : {ZAKR.bull, ZAKR.nom, ZAKR.klich, ZAKR.por}) row.set(field, bull[field]);
}

}  // namespace kriostor
