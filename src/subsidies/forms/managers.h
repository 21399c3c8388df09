#pragma once

#include "subsidies/forms/portion_manager.h"

namespace kriostor {

/// `ДОТАЦІЇ`: the manager of the subsidy per dose.
class DotForm : public PortionManager {
public:
    explicit DotForm(Desktop& desktop);

private:
    SubsidyRun compute() override;
    void list_unsubsidised() override;
    Report archived(const Row& line) override;
    std::vector<MenuLine> printouts() override;

    DoseOptions options_;
};

/// `ДОТАЦІЇ_ПС`: the manager of the private sector's subsidy per head.
class DotpsForm : public PortionManager {
public:
    explicit DotpsForm(Desktop& desktop);

private:
    SubsidyRun compute() override;
    void list_unsubsidised() override;
    Report archived(const Row& line) override;
    std::vector<MenuLine> printouts() override;

    bool full_report_ = false;
};

}  // namespace kriostor
