#pragma once

#include "foundation/forms/form.h"

namespace kriostor {

/// The period and the numbering of an export to 1С. The numbering is kept whether or not the export goes ahead.
class VDat1c : public Form {
public:
    VDat1c(Desktop& desktop, const Options& def1c);

    std::optional<DateRange> ask();

private:
    QDate pddat1_;
    QDate pddat2_;  ///< the last day, not the day after
};

/// Asks, exports and tells how it went.
void exp1c_n(Desktop& desktop);

}  // namespace kriostor
