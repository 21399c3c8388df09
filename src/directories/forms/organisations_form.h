#pragma once

#include "directories/organisations.h"
#include "directories/tree_filter.h"
#include "foundation/forms/form.h"

namespace kriostor {

/// Runs a report for the chosen branch. The tree stays open for the next one.
using TreeReport = std::function<void(const TreeFilter&)>;
using ActReport = std::function<void(const TreeFilter&, const ActOptions&)>;

/// The organisations tree as a report launcher.
void corgp_report(Desktop& desktop, TreeReport report);
/// The same with the check boxes of the reconciliation act.
void corgp_act_report(Desktop& desktop, ActReport report);

/// `CORGP`: the organisations tree as five lists, each following the one above. In every role the tree can be edited.
class Corgp : public Form {
public:
    struct Role {
        QString start_point;
        /// Opened from a farm card: a double click on a farm chooses its point instead of opening another card.
        bool plIS_GOSP = false;
        /// With a report it is a launcher, and has no points.
        ActReport report;
        bool with_act_options = false;
    };
    Corgp(Desktop& desktop, Role role);

    /// Shows the tree modally; gives the chosen point.
    std::optional<QString> ask();
    /// `m_corgp`: the shortcut menu of a list, which deletes itself when closed.
    QMenu* menu_of(Level level);

private:
    Item make_list(Level level);
    Item act_options();
    Item buttons();

    bool launches() const { return static_cast<bool>(role_.report); }
    Row current(Level level) const { return lists_[level]->current(); }
    /// "" on "Пусто" and on the row of all countries.
    QString code(Level level) const;
    bool has_parent(Level level) const { return level == Level::country || !code(above(level)).isEmpty(); }
    QString parent(Level level) const { return level == Level::country ? QString() : code(above(level)); }
    TreePosition position() const;

    /// Reads the list anew and highlights that code, or else its first row.
    void fill(Level level, const QString& wanted = {});
    /// The same, and the lists below follow.
    void show_from(Level level, const QString& wanted = {});
    void follow(Level level);
    void go_to(const TreePosition& position);
    /// After a change made in this window.
    void changed(Level level, const QString& wanted = {});

    void add(Level level);
    void add_standard_point();
    void edit(Level level);
    void remove(Level level);
    void switch_zone();
    void search();
    void go_down(Level level);
    void choose();
    void run_report(Level level);

    Role role_;
    PerLevel<std::vector<Row>> items_;
    PerLevel<Grid*> lists_;
    Level zvt_ctrl_ = Level::country;  ///< the list that the report button acts on
    ActOptions options_;
    bool countries_by_name_ = false;
};

}  // namespace kriostor
