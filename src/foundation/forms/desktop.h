#pragma once

#include <typeinfo>

#include "foundation/commands.h"
#include "foundation/session.h"
#include "hv_lib/windows.h"
#include "platform/report/forms/printing.h"

namespace kriostor {

enum class Output { preview, print, print_with_dialog };

/// A session with its windows and commands: what every form and every menu command is given.
class Desktop : public Windows {
public:
    explicit Desktop(Session& running);

    Session& session;
    Commands commands;

    /// The one window of this form: brought to the front when it is open, else made from these arguments.
    template <class Form, class... Arguments>
    Form& open(Arguments&&... arguments) {
        return open_kind<Form>(0, std::forward<Arguments>(arguments)...);
    }
    /// The same for a form that can be open once per kind.
    template <class Form, class... Arguments>
    Form& open_kind(int kind, Arguments&&... arguments) {
        if (Form* form = opened<Form>(kind)) {
            bring_forward(*form);
            return *form;
        }
        auto form = std::make_unique<Form>(*this, std::forward<Arguments>(arguments)...);
        return static_cast<Form&>(show(std::move(form), name_of<Form>(kind)));
    }
    /// Null when it is not open.
    template <class Form>
    Form* opened(int kind = 0) const {
        return static_cast<Form*>(find(name_of<Form>(kind)));
    }

    /// Beside its own variables a layout gets the settings (Settings::printed), `today`, `nyear`, `pcuser` and
    /// `is_jh`, and the functions mc(amount[, short]) and misname(month[, form]).
    Printout lay_out(Report report) const;
    /// A preview opens in a window of its own, and the caller goes on.
    void output(Report report, Output way = Output::preview);
    void preview(Report report) { output(std::move(report)); }
    /// For a caller that has a question to ask afterwards.
    void preview_and_wait(Report report);

    /// `DOC`: where the PDF files of printouts go, under the root.
    static constexpr const char* documents_folder = "DOC";
    /// Where a PDF of it is proposed: the documents folder of the installation, under the printout's own name, and
    /// with today's date when that name has no number.
    QString pdf_path(const Printout& printout) const;

    /// Where printouts go. Tests and the tour collect them here instead.
    std::function<void(const Printout&, bool choose_printer)> printer;

private:
    template <class Form>
    static QString name_of(int kind) {
        return typeid(Form).name() + QString::number(kind);
    }
};

/// `form_p`: the window of a preview.
class PreviewForm : public FmBlank {
public:
    PreviewForm(Desktop& desktop, Printout printout);

    const Printout& printout() const { return pane_->printout(); }

protected:
    /// At the top left, as high as the room: a portrait page 1.2 times as wide as that (1.1 in a room of 1500 pixels
    /// or more), a landscape one as wide as the room, so that both read without zooming.
    QRect placement(QRect room) const override;

private:
    PreviewPane* pane_;
};

}  // namespace kriostor
