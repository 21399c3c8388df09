#pragma once

#include <deque>

#include "foundation/forms/desktop.h"
#include "support/session/installation.h"

namespace kriostor {

/// Types into the real windows. A test fails if it ends with a message that it has not taken by dialogs.told().
///
/// With KRIOSTOR_PICTURES set to a folder, picture() saves windows there, and every printout is saved there as a PDF.
class WindowTest : public Installation {
protected:
    WindowTest();
    explicit WindowTest(NotYet);
    ~WindowTest() override;

    /// A new session and desktop over the same files, as the next run of the program has them.
    void begin_next_run();

    template <class Form, class... Arguments>
    Form& open(Arguments&&... arguments) {
        return desktop.open<Form>(std::forward<Arguments>(arguments)...);
    }

    /// Sends keys to whichever form is in front, or to an open menu: characters as they stand, others in braces, as in
    /// "{Ins}12{Tab}",
    /// "{Shift+Tab}" or "{Ctrl+Del}". The keys run on into a modal form that they open, and it must be closed by them
    /// or by an answer().
    void type(const QString& keys);
    /// Queues keys for the modal forms that the next call opens: keys_ahead("{Enter}"); vib_dt(desktop).
    void keys_ahead(const QString& keys);
    /// Deals with the next modal form of this class when it opens; type() and the rest act on it meanwhile.
    template <class Form>
    void answer(std::function<void(Form&)> act) {
        answers_.push_back([act](FmBlank& form) {
            auto* wanted = dynamic_cast<Form*>(&form);
            return wanted ? Action([wanted, act] { act(*wanted); }) : Action();
        });
    }
    template <class Form>
    void answer(const QString& keys) {
        answer<Form>([this, keys](Form&) { type(keys); });
    }

    // These find a control of the front form by its label, caption or tooltip.

    Control& control(const QString& name);
    /// What a box, list or label shows.
    QString text_of(const QString& name);
    /// With the mouse, which also gives a box the focus.
    void click(const QString& name);
    /// Presses Tab until that control has the focus.
    void tab_to(const QString& name);
    /// The name of the control that has the focus.
    QString focused();
    /// The front form's grids in their order, from 0.
    Grid& grid(int place = 0);

    /// The text of the preview in front, which is then closed.
    QString previewed();
    void picture(const QString& name);
    /// The box in which the program shows this message, as the user sees it; it must fit on the screen. Saved as a
    /// picture like the windows.
    void picture_of_message(const QString& name, const Message& message);

    Desktop desktop{session};
    std::vector<Printout> printed;

private:
    void take_over_desktop();
    FmBlank& front();
    void send_next_key();
    void wait_for(FmBlank& form);

    std::deque<QString> keys_;
    std::deque<std::function<Action(FmBlank&)>> answers_;
};

}  // namespace kriostor
