#pragma once

// What the subsidy lists are made with: their columns, and the gathering of rows.

#include <unordered_map>

#include "foundation/lookup.h"
#include "foundation/session.h"
#include "platform/report/report.h"
#include "platform/text/dates.h"
#include "schema/directories_tables.h"
#include "schema/subsidies_tables.h"

namespace kriostor {

inline constexpr const char* sire_typ = "бугай-пл.";

/// An empty table of the columns named in `columns`, parted by blanks, each with the type it has in the portions or
/// the directories.
WorkTable subsidy_list(const QString& name, const QString& columns);

/// One row for each value of `keys`, in their order, with `added` summed and all else from the last row of the group.
WorkTable gathered(WorkTable rows, const std::vector<SortKey>& keys, const std::vector<FieldName>& added);
/// The same in the shape of the empty table `list`, leaving `rows` as they are.
WorkTable gathered(WorkTable list, const WorkTable& rows, const std::vector<SortKey>& keys,
                   const std::vector<FieldName>& added);

/// gathered() a row at a time, for sources too long to hold: only the last row of each group is kept.
class Gathering {
public:
    Gathering(WorkTable list, std::vector<SortKey> keys, std::vector<FieldName> added);

    /// Takes a row of the list's shape.
    void add(Row row);
    Row blank_row() const { return list_.blank_row(); }
    /// The groups in the order of the keys.
    WorkTable result() &&;

private:
    struct KeyHash {
        size_t operator()(const std::vector<Value>& key) const;
    };

    WorkTable list_;
    std::vector<SortKey> keys_;
    std::vector<FieldName> added_;
    std::unordered_map<std::vector<Value>, int, KeyHash> groups_;
    std::vector<std::vector<Decimal>> sums_;  ///< for each row of the list
};

/// Sets `sumdot` to `count` times the rate `dot`.
void price_rows(WorkTable& rows, const WholeField& count = DT_PORTION.doz);
/// Whether a row has both a rate and doses.
bool is_subsidised(const Row& row);
/// Drops the rows without a rate or without doses, and prices the rest.
void price_subsidised(WorkTable& rows);
/// Drops the rows with nothing left to pay for.
void drop_settled(WorkTable& rows, const WholeField& count = DT_PORTION.doz);

/// A bull's selection index, or else its pedigree index.
QString breeding_index(const Row& bull);
/// Brings the named columns up to date from BULL, with breeding_index() in `lpi`, skipping those that `rows` lack. A
/// row whose bull is gone stays.
void take_from_bulls(Tables& tables, WorkTable& rows, const QString& columns);
/// Fills `name1` from the category `d_dot`.
void name_categories(Tables& tables, WorkTable& rows);

/// The older subsidy classes of R_DOT.
class SubsidyClasses {
public:
    /// `holstein_breeds` are the dairy breeds of the classes 2 to 6, by number.
    SubsidyClasses(Tables& tables, std::vector<int> holstein_breeds);

    /// The class of a row that has `intbull`, `por` and `dot`; 0 when none has its rate.
    int of(const Row& bull, int napr) const;
    QString name(int r_dot) const { return classes_.value(r_dot)[R_DOT.name1]; }

private:
    QHash<int, Row> classes_;
    std::vector<int> holstein_breeds_;
};

/// A report whose heading carries `ptitle`.
Report titled(const QString& layout, WorkTable rows, const QString& ptitle);
/// The same for the layouts of the DOT_G family, which print the black-list prices `dotrb` when there are any.
Report claim_report(const QString& layout, WorkTable dotr, const QString& ptitle, std::optional<WorkTable> dotrb = {});
WorkTable empty_black_list();

/// A manager's heading for a period: "за січень - березень 2024р.", or its two dates as entered.
QString subsidy_title(DateRange period, int nyear, bool in_words);

}  // namespace kriostor
