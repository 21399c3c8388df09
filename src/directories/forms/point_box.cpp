/*
 * Binds a box for a point's code to a field that holds either that code or, when keeps_farm() is
 * true, the code of the farm. Typing stays in typed_ until the box is left; then confirm() accepts
 * it or opens the picker, and take() is the step that writes the record. stored() goes the other
 * way, from the field back to a point, and place() finds the farm, district, region and country
 * shown beside it.
 */
#include "directories/forms/point_box.h"

#include "foundation/command_ids.h"
#include "foundation/lookup.h"
#include "hv_lib/look.h"
#include "platform/text/strings.h"

namespace kriostor {

PointBox::PointBox(FmBlank& form, Desktop& desktop, Setup setup)
    : form_(form),
      desktop_(desktop),
      setup_(std::move(setup)),
      box_(form.field("Пункт", {setup_.field, [this] { return Value(shown()); },
                                [this](const Value& typed) { typed_ = typed.text(); }})) {
    box_.code().on_leave([this] { confirm(shown()); }).key(Qt::Key_F4, [this] { pick(); });
}

Item PointBox::line() {
    Items items = {form_.with_picker(box_, [this] { pick(); })};
    if (auto* document = dynamic_cast<FmButton*>(&form_); document && !setup_.previous_tip.isEmpty()) {
        const auto take_previous = [this, document] { confirm(document->previous()[setup_.field]); };
        items.push_back(form_.button("Д", take_previous).beside(box_).tip(setup_.previous_tip));
    }
    items.push_back(form_.shown({}, [this] { return place().point[PKT.pktname]; }));
    return row(items);
}

Item PointBox::panel(const QString& title, const QString& farm_label) {
    const auto policy = [this] { return name_of(desktop_.tables(), HOLD, place().farm[GOSP.hold]); };
    return group(title,
                 {
                     row({line(), form_.shown("Цінова політика", policy, 14)}),
                     row({form_.shown(farm_label, [this] { return place().farm[GOSP.gospname]; }),
                          form_.label("ПС").bold().coloured(colour::alarm).tip("Приватний сектор").visible_when([this] {
                              return place().is_private_sector();
                          })}),
                     row({form_.shown(
                              "Район", [this] { return place().district[RAI.rainame]; }, 18),
                          form_.shown(
                              "Область", [this] { return place().region[OBL.oblname]; }, 18),
                          form_.shown(
                              "Країна", [this] { return place().country[COUNTRY.countrynam]; }, 12)}),
                 });
}

QString PointBox::stored() const {
    const QString code = form_.record[setup_.field];
    if (!keeps_farm() || code.isEmpty()) return code;
    // A farm may have several points but the field keeps only the farm, so while editing the point
    // just taken is preferred to the one find() gives. The comparison drops it once the field
    // holds another farm.
    const bool is_just_taken = form_.editing() && taken_[PKT.gosp] == code;
    return (is_just_taken ? taken_ : desktop_.tables()[PKT].find(PKT.gosp, code))[PKT.pkt];
}

// A farm without a point still has its place in the tree, so it is looked up directly when no
// point is found.
Place PointBox::place() const {
    const QString pkt = stored();
    return keeps_farm() && pkt.isEmpty() ? place_of_farm(desktop_.tables(), form_.record[setup_.field])
                                         : place_of(desktop_.tables(), pkt);
}

void PointBox::confirm(const QString& typed) {
    const QString pkt = keeps_farm() && !typed.isEmpty() ? right_aligned(number_in(typed), PKT.pkt.width) : typed;
    // An empty code is judged by the setup alone; otherwise the point must exist. A code that
    // fails opens the picker.
    const bool is_acceptable = pkt.isEmpty() ? setup_.may_be_empty : bool(entry_of(desktop_.tables(), PKT, pkt));
    is_acceptable ? take(pkt, false) : pick();
}

QString PointBox::shown() const {
    // Typing that the box was left without, by Esc or by a click elsewhere, is forgotten.
    if (typed_ && form_.focused() != &box_) typed_.reset();
    return typed_.value_or(blank_ ? QString() : stored());
}

void PointBox::pick() {
    const QString typed = shown();
    typed_.reset();
    if (const std::optional<QString> chosen = desktop_.commands.run(cmd::pick_point, typed)) {
        return take(*chosen, true);
    }
    // A code that no point has is corrected where it was typed; an empty box lets the clerk pass on.
    if (typed.trimmed().isEmpty() || typed.trimmed() == stored().trimmed()) return;
    // The focus goes back first, because shown() forgets typing while another control has the
    // focus.
    box_.focus();
    typed_ = typed;
}

// taken_ is set before the field, as stored() compares the two, and the callback comes last so
// that it sees both.
void PointBox::take(const QString& pkt, bool picked) {
    typed_.reset();
    blank_ = false;
    picked_ = picked;
    taken_ = entry_of(desktop_.tables(), PKT, pkt);
    form_.record.set(setup_.field, keeps_farm() ? taken_[PKT.gosp] : pkt);
    if (setup_.taken) setup_.taken();
}

}  // namespace kriostor
