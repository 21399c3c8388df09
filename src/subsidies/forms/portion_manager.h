#pragma once

#include "foundation/forms/form.h"
#include "subsidies/compact_rows.h"
#include "subsidies/dose_subsidy.h"
#include "subsidies/portions.h"

namespace kriostor {

/// The window of either subsidy: it computes a run, saves it as a portion, and moves portions between those still
/// waiting and those that the state has compensated. A manager ends its constructor with set_body().
class PortionManager : public Form {
protected:
    /// A line of a list's shortcut menu; as it is made, a separator.
    struct MenuLine {
        QString prompt;
        Action action;
    };

    PortionManager(Desktop& desktop, const QString& caption, const PortionKind& kind);

    virtual SubsidyRun compute() = 0;
    virtual void list_unsubsidised() = 0;
    virtual Report archived(const Row& line) = 0;
    /// What the shortcut menu prints of all compensated portions together.
    virtual std::vector<MenuLine> printouts() = 0;

    /// `options` are the subsidy's own check boxes.
    void set_body(const Items& options);
    void retitle();
    MenuLine printout(const QString& prompt, std::function<Report()> report);

    RunRequest request;

private:
    Item run_panel(const Items& options);
    Item result_row();
    Item lists();
    Grid& portion_list(std::vector<Row>& lines, Action move, std::function<std::vector<MenuLine>()> menu);
    std::vector<MenuLine> waiting_menu();
    std::vector<MenuLine> compensated_menu();

    void activated() override { list_portions(); }
    void list_portions();
    void run();
    void save();
    void compensate_current();
    void compensate_all();
    void take_current_back();
    void take_all_back();
    void remove_current();

    Portions portions_;
    bool title_in_words_ = true;
    std::vector<Row> waiting_;
    std::vector<Row> compensated_;
    Grid* waiting_list_ = nullptr;
    Grid* compensated_list_ = nullptr;

    std::optional<CompactRows> last_run_;
    Decimal pnsumdot_;
    QString f_name_;
    QString comments_;
    std::optional<SavedPortion> saved_;  ///< what the last run has become, which saving again rewrites
};

}  // namespace kriostor
