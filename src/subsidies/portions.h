#pragma once

// A portion is a saved subsidy run: a table in ROB that lasts. Per working year a catalogue keeps the portions'
// comments, and a list names those that the state has compensated, which every later run subtracts.

#include "foundation/session.h"
#include "platform/store/transaction.h"
#include "schema/subsidies_tables.h"

namespace kriostor {

class Gathering;

/// The files of one subsidy.
struct PortionKind {
    const char* portion_prefix;
    const char* list_prefix;
    TableDef portion;
    TableDef paid;
    TextField paid_name;  ///< the column of `paid` that names a portion
    WholeField count;     ///< what the subsidy pays for
};
/// DT_yy_NN, DOT_yyC and DOT_yy.
inline constexpr PortionKind per_dose{"DT", "DOT", DT_PORTION, DOT_PAID, DOT_PAID.dot, DT_PORTION.doz};
/// DP_yy_NN, DPS_yyC and DPS_yy.
inline constexpr PortionKind per_head{"DP", "DPS", DP_PORTION, DPS_PAID, DPS_PAID.dps, DP_PORTION.gol};

/// A line of a manager's list.
struct PortionLineFields {
    TextField f_name{"f_name", 10};  ///< the portion
    DateField dat{"dat"};            ///< date of its file
    TextField txt{"txt", 200};       ///< "12.35 тис. грн. - за січень 2007р."
};
inline constexpr Declared<PortionLineFields> PORTION_LINE{"PORTION_LINE", Home::nowhere};

/// What a save wrote, by which saving again tells the portion it made from one that another PC has since deleted and
/// saved anew under the freed name.
struct SavedPortion {
    QString name;
    FileStamp stamp;
    QByteArray digest;       ///< of the file's bytes
    QString comment;         ///< as the catalogue holds it
    bool rewritten = false;  ///< the save replaced the portion that it was given
};

/// The comment in a line's text.
QString comment_of(const Row& line);

/// The portions of one subsidy in the working year. Each change is one commit, so several PCs may work at once.
class Portions {
public:
    Portions(Session& session, const PortionKind& kind);

    /// Makes the catalogue and the compensated list, or the columns that they lack.
    void provide_lists();

    // Lines, the latest portion first.
    std::vector<Row> waiting() const;
    std::vector<Row> compensated() const;
    Row line_of(const QString& name, QDate dat) const;

    /// One above the highest number in the catalogue, the compensated list and the folder; "" when 99 is taken.
    QString next_name() const;
    /// Saves a run as a new portion, or again in place of `before` while that is still as this save left it. One that
    /// has been changed or deleted meanwhile stays as it is, and the run becomes a new portion; one that has been
    /// compensated refuses.
    SavedPortion save(const WorkTable& run, const QString& comment, const std::optional<SavedPortion>& before = {});
    /// Refuses a compensated portion.
    void remove(const QString& name);

    /// Gives the rows of farm `from` in every portion of the year to farm `to`, when farms are merged: what was
    /// compensated for the one must not become due again under the other.
    void hand_over_farm(Transaction& change, const QString& from, const QString& to) const;

    void compensate(const std::vector<Row>& lines);
    void take_back(const QString& name);
    void take_all_back();

    using RowVisitor = std::function<void(const Row&)>;

    // A portion without a file has no rows. A file that cannot be read, or whose rows lack one of `needed`, throws
    // Error: to skip it would claim its rows again.

    /// A portion in the present columns, whichever its file has.
    WorkTable rows_of(const QString& name) const;
    /// The same rows uncopied, each with the columns of its file.
    void for_each_row(const QString& name, const RowVisitor& visit) const;
    /// All compensated rows, in the order of their list, uncopied and each with the columns of its own file.
    void for_each_compensated(const std::vector<FieldName>& needed, const RowVisitor& visit) const;
    /// Adds the compensated rows to `groups`, each copied into the shape of its list and given first to `keep`,
    /// which may change it or refuse it: a year's portions are many, and only the last row of each group is kept.
    using RowShaper = std::function<bool(Row& row)>;
    void gather_compensated(Gathering& groups, const std::vector<FieldName>& needed = {},
                            const RowShaper& keep = {}) const;
    bool has_column(const QString& name, FieldName column) const;

private:
    void read(const QString& name, const std::vector<FieldName>& needed, const RowVisitor& visit) const;
    bool exists(const QString& name) const;
    /// What the portion's file and catalogue row hold now.
    SavedPortion as_stored(const QString& name) const;
    QStringList file_names() const;
    std::vector<Row> rows_in(const TableRef& list) const;
    QStringList compensated_names() const;
    QString line_text(const QString& name) const;

    Session& session_;
    Tables& tables_;
    PortionKind kind_;
    QString stem_;  ///< "DT_24_"
    TableRef catalogue_;
    TableRef paid_;
};

}  // namespace kriostor
