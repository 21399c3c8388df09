#pragma once

#include "technicians/forms/technician_form.h"

namespace kriostor {

/// The window of a technician's monthly report.
class TsoForm : public TechnicianForm {
public:
    explicit TsoForm(Desktop& desktop);

private:
    Item period();
    Item inseminations();
    Item pay();
    Item receipt();
    Item balance();
    Item heads_check();

    /// A box whose value the doses used or the pay depend on.
    Box& factor(const QString& label, const Column& field);
    Box& figure(const QString& label, std::function<int()> value);
    /// Green while the heads of the semen lines are those of the first inseminations, else red.
    Box& heads_box(const QString& label, Binding binding);
    int unaccounted_heads() const { return record[TSO.gol1] - heads_by_bulls(lines); }

    bool check_start();
    void rozr() override { default_report_months(record); }
};

}  // namespace kriostor
