#pragma once

#include "directories/forms/point_box.h"

namespace kriostor {

/// Business trips: a visit of one or two employees to a farm. No field is required.
class VidrForm : public DocumentForm {
public:
    explicit VidrForm(Desktop& desktop);

private:
    Item manager(const QString& caption, const WholeField& peop);
    void write(Transaction& change) override;
    void record_shown() override { point_.forget_typing(); }
    /// A visit just added leaves the point box empty for the next one.
    void committed() override;

    PointBox point_;
    Box& date_;
    bool adding_ = false;
};

}  // namespace kriostor
