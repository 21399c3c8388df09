#pragma once

// The windows that close a year and switch between years.

#include "service/closing_steps.h"
#include "service/forms/archive_forms.h"

namespace kriostor {

/// The bar "Закрити рік": leads to the dialogs of this PC's role.
void begin_year_closing(Desktop& desktop);

/// The warning on a single PC.
class Zakl : public Form {
public:
    explicit Zakl(Desktop& desktop);

private:
    void close_the_year(bool archive_first);

    bool running_ = false;
};

/// The confirmation on either PC of a pair; accepted to close the year.
class ZaklDk : public Form {
public:
    explicit ZaklDk(Desktop& desktop);

private:
    Control* home_control() const override { return &exit_; }

    Button& exit_;
};

/// `ZAKL_DT` and `ZAKL_KT`: runs the steps of this PC's role, ticking each as it is done.
class ClosingProgress : public Form {
public:
    explicit ClosingProgress(Desktop& desktop);

    /// Once only. A timer calls it as soon as the window is on the screen.
    void run_steps();

private:
    bool may_close() override { return !running_; }
    void changeEvent(QEvent* event) override;
    void copy_archive();

    QString pcnamf_;  ///< the second PC's closing archive
    std::vector<ClosingStep> steps_;
    std::optional<DiskBox> disk_;
    std::size_t done_ = 0;
    bool started_ = false;
    bool running_ = false;
};

class VibDir : public Form {
public:
    explicit VibDir(Desktop& desktop);

private:
    void go_to(const Row& year);

    std::vector<Row> years_;
};

}  // namespace kriostor
