#pragma once

#include "foundation/forms/desktop.h"
#include "foundation/forms/lookup_combo.h"
#include "foundation/options.h"
#include "foundation/search_lists.h"
#include "hv_lib/record_form.h"

namespace kriostor {

/// Gives a form base of hv_lib, which knows only tables and dialogs, the rest of the session.
template <class Base>
class InSession : public Base {
public:
    template <class... Arguments>
    InSession(Desktop& own, Arguments&&... arguments)
        : Base(own, std::forward<Arguments>(arguments)...), desktop(own), session(own.session) {}

    /// A field that holds a code of `directory` and shows its name.
    Cb& lookup(const QString& label, Binding binding, const TableDef& directory) {
        return this->template make<Cb>(label, this->bound(std::move(binding)), directory);
    }

    Desktop& desktop;
    Session& session;
};

/// A dialog, a picker or a list: Form(desktop, caption).
using Form = InSession<FmBlank>;

/// A control bound to an option, which is written as soon as it is changed.
Binding option(const Options& options, const Column& field);

struct PrintTips {
    QString preview = "Попередній перегляд";
    QString print = "Друк вказаної ліворуч кількості";
    QString print_with_dialog = "Друк з вибором параметрів";
};

/// A document or a card, with the record bar: DocumentForm(desktop, caption, table).
class DocumentForm : public InSession<FmButton> {
public:
    using InSession::InSession;

protected:
    /// A document's date. While a closed year is in use it takes no other year.
    Box& date_field(const QString& label, const DateField& field);
    /// How many copies to print, 1 to 4.
    Spin& copies_field(const QString& label, const Options& options, const Column& field);
    /// Preview, which the key P presses too, print, and print with the dialog; usable while a stored row is shown.
    /// `report` gives nothing when it has told the user why there is nothing to print.
    Item print_buttons(std::function<std::optional<Report>()> report, const PrintTips& tips = {}, Test enabled = {});
    /// The same for a report that depends on the button.
    Item print_buttons(std::function<std::optional<Report>(Output)> report, const PrintTips& tips = {},
                       Test enabled = {});
    /// Opens the document search on this form's table; F3 presses it too.
    Button& search_button(const SearchList& list, const QString& caption = "Пошук-F3");
    /// A button that acts on the row shown, while browsing.
    Button& record_button(const QString& caption, Action action);
};

}  // namespace kriostor
