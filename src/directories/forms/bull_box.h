#pragma once

#include "foundation/forms/form.h"
#include "schema/directories_tables.h"

namespace kriostor {

/// The bull of a form's `record`, entered by its number, with its name and breeding data.
///
/// Leaving the box with a number that is no bull's opens the bull picker, as does "...". Taking a bull sets `bull`
/// and, where the record has them, `nom` and `klich`. When the picker is cancelled the record keeps its bull, and a
/// number that was typed stays in the box, with the focus, to be mended there.
class BullBox {
public:
    /// `taken` runs whenever a bull has been taken, a new one or the same again, and gets the record as it was before.
    BullBox(FmBlank& form, Desktop& desktop, std::function<void(const Row& before)> taken = {});

    /// The whole frame: number, name, breed, class, evaluation, purity and owner.
    Item panel();
    /// Only the number with its button and the name.
    Item line();
    Box& box() const { return box_; }

    /// The record's row of BULL.
    Row bull() const;
    void pick();

private:
    /// The record's own copy of a field of the bull or, without one, the directory's.
    QString copied(const TextField& field) const;
    /// What was typed counts only while the box has the focus: elsewhere the box shows the record's own bull.
    QString shown() const;
    void confirm();
    void take(const Row& bull);

    FmBlank& form_;
    Desktop& desktop_;
    std::function<void(const Row&)> taken_;
    mutable std::optional<QString> typed_;
    Box& box_;
};

}  // namespace kriostor
