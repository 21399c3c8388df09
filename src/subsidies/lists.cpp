/*
 * Builds, groups and prices the rows behind the subsidy lists and wraps them into reports. A list
 * starts as an empty shape, is filled and condensed by gathered() or a Gathering, and can then be
 * cleared of settled rows and priced from its `dot` rate. Both forms of gathered() and the
 * Gathering class keep one rule: rows with equal keys become one, the named columns are summed,
 * and everything else comes from the last row. The remaining functions fill columns from the
 * directories, choose a subsidy class and word the headings.
 */
#include "subsidies/lists.h"

#include "foundation/periods.h"
#include "foundation/texts.h"
#include "platform/store/sorting.h"
#include "platform/text/strings.h"

namespace kriostor {
namespace {

/// The columns that only the lists have.
struct ListFields {
    WholeField mis{"mis", 2};          ///< month
    NumberField cina{"cina", 13, 3};   ///< price of a dose, with VAT
    NumberField sum{"sum", 15, 2};     ///< money
    WholeField doz3{"doz3", 9};        ///< doses in straws
    WholeField doz_pl{"doz_pl", 9};    ///< compensated doses that went to breeding enterprises
    TextField comment{"comment", 50};  ///< why heads are refused
    TextField countrynam{"countrynam", 40};
};

// Where several sources define the same name, find() takes the first, so the order of the sources
// below decides the type: DT_PORTION's columns go before those of the directories. An unknown name
// throws, so a misspelt column shows up as soon as the list is built.
Column column_named(FieldName name) {
    static const std::vector<Column> known = [] {
        std::vector<Column> all;
        for (const auto columns :
             {columns_of<DtPortionFields>, columns_of<ListFields>, columns_of<DpPortionFields>, columns_of<BullFields>,
              columns_of<GospFields>, columns_of<FasFields>, columns_of<RDotFields>}) {
            std::ranges::copy(columns(), std::back_inserter(all));
        }
        return all;
    }();
    const auto found = std::ranges::find(known, name, &Column::name);
    if (found == known.end()) throw Error(QString("Невідоме поле %1.").arg(name.text().toUpper()));
    return *found;
}

std::vector<FieldName> names_in(const QString& columns) {
    const QStringList names = columns.split(' ', Qt::SkipEmptyParts);
    return {names.begin(), names.end()};
}

}  // namespace

// Columns keep the order in which the string names them.
WorkTable subsidy_list(const QString& name, const QString& columns) {
    std::vector<Column> shape;
    std::ranges::transform(names_in(columns), std::back_inserter(shape), column_named);
    return {name, std::move(shape)};
}

// Sorting brings equal keys together, so each row is compared only with the latest group. It
// replaces that group and carries its sums on: doses of 3, 4 and 5 become 3, then 7, then 12, held
// by the row that came last.
WorkTable gathered(WorkTable rows, const std::vector<SortKey>& keys, const std::vector<FieldName>& added) {
    rows.sort(keys);
    std::vector<Row> groups;
    for (Row& row : rows) {
        // The innermost key is the likeliest to differ.
        const auto agrees = [&](const SortKey& key) { return groups.back()[key.name] == row[key.name]; };
        if (!groups.empty() && std::all_of(keys.rbegin(), keys.rend(), agrees)) {
            // The sums have to be taken over before pop_back() destroys the group that holds them.
            for (const FieldName& name : added) row.add(name, groups.back()[name].number());
            groups.pop_back();
        }
        groups.push_back(std::move(row));
    }
    rows.rows = std::move(groups);
    return rows;
}

WorkTable gathered(WorkTable list, const WorkTable& rows, const std::vector<SortKey>& keys,
                   const std::vector<FieldName>& added) {
    // The rows stay as they are: only their order is worked out, and the last of each group is copied into the list.
    const std::vector<int> order = sorted_positions(
        static_cast<int>(rows.rows.size()), [&](int at) -> const Row& { return rows.rows[at]; }, keys);
    const auto agree = [&](const Row& one, const Row& other) {
        return std::all_of(keys.rbegin(), keys.rend(),
                           [&](const SortKey& key) { return one[key.name] == other[key.name]; });
    };
    // `rows` is const, so the sums run beside it and go back to zero after each group.
    std::vector<Decimal> sums(added.size());
    for (size_t at = 0; at < order.size(); ++at) {
        const Row& row = rows.rows[order[at]];
        for (size_t i = 0; i < added.size(); ++i) sums[i] += row[added[i]].number();
        // More rows of the same group follow, and only its last one is copied.
        if (at + 1 < order.size() && agree(row, rows.rows[order[at + 1]])) continue;
        Row& group = list.append_copy(row);
        for (size_t i = 0; i < added.size(); ++i) {
            // A summed column that the list's shape lacks is left out.
            if (group.has(added[i])) group.set(added[i], sums[i]);
            sums[i] = Decimal();
        }
    }
    return list;
}

Gathering::Gathering(WorkTable list, std::vector<SortKey> keys, std::vector<FieldName> added)
    : list_(std::move(list)), keys_(std::move(keys)), added_(std::move(added)) {}

// Each value is mixed with the hash of those before it. Keys that compare equal must hash equally,
// or one group would split in two.
size_t Gathering::KeyHash::operator()(const std::vector<Value>& key) const {
    size_t hash = 0;
    for (const Value& value : key) hash = qHashMulti(hash, ValueHash()(value));
    return hash;
}

// groups_ leads from a key to a position in list_, and sums_ runs parallel to list_. This holds
// only if the list given to the constructor was empty, so that the first group gets position 0 in
// both.
void Gathering::add(Row row) {
    std::vector<Value> key;
    key.reserve(keys_.size());
    for (const SortKey& sort_key : keys_) key.push_back(row[sort_key.name]);
    // The present size is the position that a new group's row is about to take; for a known key
    // try_emplace() changes nothing.
    const auto [group, is_new] = groups_.try_emplace(std::move(key), list_.size());
    if (is_new) {
        list_.rows.push_back(std::move(row));
        sums_.emplace_back(added_.size());
    } else {
        // The newer row replaces the older one, whose amounts are already in sums_.
        list_.rows[group->second] = std::move(row);
    }
    // `row` has been moved from by now, so its amounts are read from the list.
    const Row& last = list_.rows[group->second];
    std::vector<Decimal>& sums = sums_[group->second];
    for (size_t i = 0; i < added_.size(); ++i) sums[i] += last[added_[i]].number();
}

// Callable only on an expiring object, because it empties the gathering. Until this point the rows
// still show the amounts of their last source row, not the sums.
WorkTable Gathering::result() && {
    for (size_t at = 0; at < list_.rows.size(); ++at) {
        Row& group = list_.rows[at];
        for (size_t i = 0; i < added_.size(); ++i) {
            if (group.has(added_[i])) group.set(added_[i], sums_[at][i]);
        }
    }
    groups_ = {};
    // Sorting comes after the sums are written: sums_ refers to rows by their order of arrival,
    // which sorting destroys.
    list_.sort(keys_);
    return std::move(list_);
}

// 12 heads at a rate of 30 give 360. A former sum is overwritten, so the rows can be priced again
// after their counts change.
void price_rows(WorkTable& rows, const WholeField& count) {
    for (Row& row : rows) row.set(DT_PORTION.sumdot, row[count] * row[DT_PORTION.dot]);
}

bool is_subsidised(const Row& row) {
    return row[DT_PORTION.dot] != 0 && row[DT_PORTION.doz] != 0;
}

void price_subsidised(WorkTable& rows) {
    std::erase_if(rows.rows, std::not_fn(is_subsidised));
    price_rows(rows);
}

// The count falls to zero or below where compensated amounts were subtracted: 8 reported less 8
// compensated leave 0, and less 10 leave -2.
void drop_settled(WorkTable& rows, const WholeField& count) {
    std::erase_if(rows.rows, [&](const Row& row) { return row[count] <= 0; });
}

QString breeding_index(const Row& bull) {
    return is_blank(bull[BULL.lpi]) ? bull[BULL.pi] : bull[BULL.lpi];
}

// Columns absent from `rows` are struck off beforehand, so the loop can set all the remaining
// names without checking each row.
void take_from_bulls(Tables& tables, WorkTable& rows, const QString& columns) {
    const QHash<Code, Row> bulls = rows_by_code(tables[BULL], BULL.bull);
    std::vector<FieldName> names = names_in(columns);
    std::erase_if(names, [&](FieldName name) { return !rows.structure().find(name); });
    // A bull's fields are read once for all of its rows, which then share them.
    QHash<Code, std::vector<Value>> taken;
    for (Row& row : rows) {
        const Code code = row.code(BULL.bull);
        auto values = taken.constFind(code);
        if (values == taken.constEnd()) {
            const Row bull = bulls.value(code);
            // Stays empty for a missing bull, which the check below takes as the sign to leave the
            // row alone.
            std::vector<Value> read;
            if (bull) {
                for (const FieldName& name : names)
                    read.push_back(name == BULL.lpi.name ? Value(breeding_index(bull)) : bull[name]);
            }
            values = taken.insert(code, std::move(read));
        }
        if (values->empty()) continue;
        for (size_t at = 0; at < names.size(); ++at) row.set(names[at], (*values)[at]);
    }
}

// A category that D_DOT lacks gets an empty name, replacing whatever the row had.
void name_categories(Tables& tables, WorkTable& rows) {
    QHash<QString, QString> names;
    for (const Row& category : tables[D_DOT]) names.insert(category[D_DOT.d_dot], category[D_DOT.name1]);
    for (Row& row : rows) row.set(D_DOT.name1, names.value(row[D_DOT.d_dot]));
}

SubsidyClasses::SubsidyClasses(Tables& tables, std::vector<int> holstein_breeds)
    : holstein_breeds_(std::move(holstein_breeds)) {
    // Of several rows with the same class number, the first one counts.
    for (const Row& row : tables[R_DOT]) {
        if (const int r_dot = row[R_DOT.r_dot]; !classes_.contains(r_dot)) classes_.insert(r_dot, row);
    }
}

// `intbull` outranks direction and breed. Otherwise a beef bull is in class 11, and a dairy bull
// is looked up by its rate, in classes 2 to 6 for a Holstein breed and 7 to 10 for the rest. The
// lowest match is taken: if classes 3 and 5 both had the bull's rate, the result would be 3.
int SubsidyClasses::of(const Row& bull, int napr) const {
    if (bull[BULL.intbull] == 1) return 1;
    if (napr != 1) return napr == 2 ? 11 : 0;
    const bool is_holstein = std::ranges::count(holstein_breeds_, number_in(bull[BULL.por])) > 0;
    for (int r_dot = is_holstein ? 2 : 7; r_dot <= (is_holstein ? 6 : 10); ++r_dot) {
        if (const Row found = classes_.value(r_dot); found && found[R_DOT.dot] == bull[BULL.dot]) return r_dot;
    }
    return 0;
}

Report titled(const QString& layout, WorkTable rows, const QString& ptitle) {
    return {layout, std::move(rows), {{"ptitle", ptitle.trimmed()}}};
}

// An empty table goes in when there are no prices, so the report carries a second table either
// way, and `plblack_list` says whether prices were given.
Report claim_report(const QString& layout, WorkTable dotr, const QString& ptitle, std::optional<WorkTable> dotrb) {
    Report report = titled(layout, std::move(dotr), ptitle);
    report.variables.insert({"plblack_list", dotrb.has_value()});
    report.more_tables.push_back(dotrb ? *std::move(dotrb) : empty_black_list());
    return report;
}

WorkTable empty_black_list() {
    return subsidy_list("DOTRB",
                        "oblname rainame gospname d_dot klich nom bull mis dat doz dot gsp typ sumdot napr lpi intbull "
                        "por gosp plem porname id_cou id_kod plem_sv dot_a prc_dot sts cina sum");
}

QString subsidy_title(DateRange period, int nyear, bool in_words) {
    if (!in_words) return vib_datd_title(period);
    const QDate first = period.from;
    const QDate last = period.last_day();
    // A period of a single day also ends here, since its first and last days are equal.
    if (!first.isValid() || first >= last) return "невірний термін";
    const QString from = misname(first.month(), 2);
    const QString to = misname(last.month(), 2);
    // Both years are printed only when the months alone would mislead: March 2023 to May 2024
    // names both, whereas November 2023 to February 2024 names just 2024, as the smaller month
    // number already shows that a new year began.
    if (first.year() != last.year() && last.month() >= first.month()) {
        return QString("за %1 %2р. - %3 %4р.").arg(from).arg(first.year()).arg(to).arg(last.year());
    }
    // Equal months of different years cannot get this far, as the test above has caught them.
    if (first.month() == last.month()) return QString("за %1 %2р.").arg(from).arg(nyear);
    return QString("за %1 - %2 %3р.").arg(from, to).arg(last.year());
}

}  // namespace kriostor
