#pragma once

// The rules of a farm's card: its manager's birthday, its herd, and the bulls assigned to it.

#include "platform/store/transaction.h"
#include "schema/directories_tables.h"

namespace kriostor {

/// An unsaved farm of that district, still without a code.
Row new_farm(Tables& tables, const QString& rai);

// Each mends the manager's birthday after its box was left; 0 is "not known" and stays.
void mend_birth_day(Row& farm);
void mend_birth_month(Row& farm);
void mend_birth_year(Row& farm, int this_year);

/// An edit copy of a farm's rows of COWS or ZAKR, in which a deleted row is only marked and so can be restored.
class YearRows {
public:
    static constexpr FlagField deleted{"deleted"};

    YearRows(const Table& table, const QString& gosp);

    Row& add(const FieldValues& values);
    void show_only(std::optional<int> year);
    /// Those not marked deleted, shown or not.
    std::vector<Row*> live();
    /// Brings `saved` up to date with the edits.
    void collect();

    /// The latest year first, then by breed; added rows follow.
    std::vector<Row> shown;
    Buffer saved;

private:
    static constexpr WholeField rec{"rec", 9};  ///< the stored row's record number, or 0

    Buffer read_;
    Row blank_;
    std::vector<Row> hidden_;
};

/// A farm's herd by year and breed, and the bulls assigned to cover it.
struct Herd {
    Herd(Tables& tables, const QString& gosp) : cows(tables[COWS], gosp), zakr(tables[ZAKR], gosp) {}

    /// Reckons the covered and uncovered head. Of several herd rows of one year and breed the first is the covered one.
    void rozr();
    /// The breeds, among the rows shown, that have uncovered head; none when that year has none on balance.
    QStringList breeds_to_cover(int year);
    /// An assignment for cows, with the doses per head of the first one that has any.
    void assign(const Row& bull, int year);

    YearRows cows;
    YearRows zakr;
};

}  // namespace kriostor
