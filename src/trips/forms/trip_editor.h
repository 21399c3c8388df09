#pragma once

#include "foundation/forms/form.h"
#include "platform/text/dates.h"

namespace kriostor {

/// The trips of the nitrogen vehicle, with the runs and the points of the selected one. Every change is written at
/// once; there is nothing to save or cancel.
class RcForm : public Form {
public:
    explicit RcForm(Desktop& desktop);

private:
    struct MenuBar {
        const char* picture;
        const char* prompt;
        void (RcForm::*action)();
        Test offered = {};  ///< always, when absent
        Qt::Key key = Qt::Key_unknown;
    };

    void activated() override { show_trips(); }

    GridColumn driver_column();
    Item period_boxes();
    void add_menus();
    void add_menu(Grid& list, const std::vector<MenuBar>& bars);

    /// The selected trip; "" when there is none.
    QString raice() const;
    DateRange period() const { return {first_day_, last_day_.addDays(1)}; }
    // These read a list anew. It stays on its line, and the list of trips on its trip while that exists.
    void show_trips();
    void show_points();
    void show_runs();
    void trip_chosen();

    void add_raice();
    void del_raice();
    void choose_trip_driver();
    void clear_trip_driver();

    void add_gosp();
    void edit_gosp();
    void del_gosp();

    void add_dat();
    void del_dat();
    void choose_run_driver();
    void clear_run_driver();
    void set_run_driver(Row run, int vodiy);

    void preview_plan();

    QDate first_day_;
    QDate last_day_;
    bool all_runs_ = false;
    QHash<int, QString> employee_names_;
    std::vector<Row> trips_;
    std::vector<Row> points_;
    std::vector<Row> runs_;
    Grid& trip_list_;
    Grid& point_list_;
    Grid& run_list_;
};

}  // namespace kriostor
