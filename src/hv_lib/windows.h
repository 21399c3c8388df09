#pragma once

#include <QMdiArea>
#include <QPointer>
#include <memory>

#include "hv_lib/form.h"
#include "hv_lib/modal_guard.h"

namespace kriostor {

/// The open forms of one session: the child windows of the main window, and the modal ones above it.
class Windows {
public:
    Windows(Tables& tables, Dialogs& dialogs);
    virtual ~Windows();

    Tables& tables() const { return tables_; }
    Dialogs& dialogs() const { return dialogs_; }
    /// Where the child windows stand: the main window's central widget.
    QMdiArea* area() const { return area_; }

    /// Takes the form and shows it without waiting; while a modal form is open, above that one. A `name` lets
    /// find() return it.
    FmBlank& show(std::unique_ptr<FmBlank> form, const QString& name = {});
    FmBlank* find(const QString& name) const;
    /// Restores the form to its normal size and brings it to the front.
    void bring_forward(FmBlank& form);

    /// The form that has the keys, or null.
    FmBlank* front() const;
    /// In the order of their opening.
    std::vector<FmBlank*> forms() const;
    bool has_modal() const;
    /// From now on the forms only close: none that comes to the front is refreshed, as the program is ending.
    void begin_ending() { ending_ = true; }

    /// How exec() waits for a modal form to close. Tests and the tour answer the form here instead.
    std::function<void(FmBlank&)> wait_for;

private:
    friend class FmBlank;

    struct Entry {
        FmBlank* form;
        QWidget* frame;
        QString name;
        bool modal;
        bool owned;
        Action on_close;
    };

    void run_modal(FmBlank& form);
    void present(Entry entry);
    void place(QWidget& frame, const FmBlank& form);
    /// Places again the child windows that have a place of their own and no longer fit in the room.
    void refit();
    void remove(FmBlank& form);
    void subwindow_activated(QWidget* frame);
    Entry* entry_of(const FmBlank& form);

    Tables& tables_;
    Dialogs& dialogs_;
    QPointer<QMdiArea> area_;
    std::vector<Entry> entries_;
    FmBlank* front_child_ = nullptr;
    bool ending_ = false;
    ModalGuard guard_{*this};
};

}  // namespace kriostor
