#pragma once

// The year closing of a pair of PCs. The second PC closes first and hands its data over, so that the main PC closes
// on the merged data.

#include "service/data_archive.h"
#include "service/year_switch.h"

namespace kriostor {

/// A step that throws Error stops those after it.
struct ClosingStep {
    QString caption;
    std::function<void()> run;
};

/// What the steps need of the program around them.
struct ClosingHooks {
    std::function<void()> close_year;
    Reload reload;
    ArchOptions archiving;
};

/// `pcnamf` receives the path of the closing archive once that is made.
std::vector<ClosingStep> zakl_dt_steps(Session& session, const ClosingHooks& hooks, QString& pcnamf);
/// The first of them refuses unless the second PC's closing archive is in the archive folder.
std::vector<ClosingStep> zakl_kt_steps(Session& session, const ClosingHooks& hooks);

}  // namespace kriostor
