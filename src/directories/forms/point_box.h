#pragma once

#include "directories/place.h"
#include "foundation/forms/form.h"

namespace kriostor {

/// The usual `previous_tip`.
inline constexpr const char* previous_point_tip =
    "Вибрати господарство, що було виведене на екран перед вводом нового запису";

/// The delivery point of a form's `record`, with the names of the tree above it.
///
/// Leaving the box with a code that is no point's opens the organisations picker, as do F4 and "...". Only a point
/// that exists ever reaches the record: when the picker is cancelled the record keeps its point, and a code that was
/// typed stays in the box, with the focus, to be mended there.
class PointBox {
public:
    struct Setup {
        /// With `gosp` the record keeps the point's farm, and the box shows that farm's first point.
        TextField field = PKT.pkt;
        /// Runs whenever a point has been taken, a new one or the same again.
        Action taken;
        /// An empty box clears the point instead of opening the picker.
        bool may_be_empty = false;
        /// With this tooltip there is the button "Д", which takes the point of the row shown before Add or Edit.
        QString previous_tip;
    };

    PointBox(FmBlank& form, Desktop& desktop, Setup setup);

    /// The whole frame: the code, the point, the farm with its "ПС" mark and price policy, and the tree above it.
    Item panel(const QString& title, const QString& farm_label = "Госп");
    /// Only the code with its buttons and the point's name.
    Item line();
    Box& box() const { return box_; }

    /// As if the code had been typed and the box left.
    void confirm(const QString& typed);
    /// Whether the point last taken came from the picker.
    bool was_picked() const { return picked_; }
    /// Leaves the box empty, whatever the record holds, until a point is typed or taken or forget_typing() is called.
    void show_empty() { typed_.reset(), blank_ = true; }
    /// Shows the record's point again.
    void forget_typing() { typed_.reset(), blank_ = false; }
    Place place() const;

private:
    bool keeps_farm() const { return setup_.field.name == PKT.gosp.name; }
    QString stored() const;
    /// What was typed counts only while the box has the focus: elsewhere the box shows the record's own point.
    QString shown() const;
    void pick();
    void take(const QString& pkt, bool picked);

    FmBlank& form_;
    Desktop& desktop_;
    Setup setup_;
    mutable std::optional<QString> typed_;
    bool blank_ = false;  ///< see show_empty()
    Row taken_;           ///< the point last taken
    bool picked_ = false;
    Box& box_;
};

}  // namespace kriostor
