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

    PointBox point_;
    Box& date_;
};

}  // namespace kriostor
