/*
 * Edits the opening balances of the year, one row to a farm. The user types or picks a point, and
 * both ways lead to take_farm_of, which puts the point's farm into the record; pkt_ only backs the
 * box. The rule of one row to a farm is tested there and again when the record is written.
 */
#include "settlements/forms/opening_balance_form.h"

#include "foundation/command_ids.h"
#include "hv_lib/look.h"
#include "platform/text/strings.h"

namespace kriostor {
namespace {

constexpr const char* title = "Залишки на початок року";
constexpr const char* subtitles[] = {"", "сумнівні борги", "безнадійні борги"};
constexpr const char* second_row_refusal = "Не можна 2 рази ввести залишки на одну організацію!";

}  // namespace

OstForm::OstForm(Desktop& desktop, Debt debt)
    : DocumentForm(desktop, title, openings_of(debt)), ost_(field("Залишок на початок року", OB.ost).bold()) {
    if (debt == Debt::ordinary) use_alone(table);
    Items body = {customer(), row({ost_.tip("Зі знаком мінус - передоплата господарства"), label("грн")})};
    if (debt != Debt::ordinary) body.insert(body.begin(), heading(subtitles[static_cast<int>(debt)]));
    set_body(title, body,
             {button("Пошук-F3", [this] { search(); }).picture("search").when(When::browsing).hot_key(Qt::Key_F3)});
}

// The labels read the place from the record's farm, so they follow OB.gosp and not the point being
// typed.
Item OstForm::customer() {
    const Action pick = [this] { pick_point(); };
    Box& point = field("Замовник", {pkt_, PKT.pkt.width}).code().on_leave([this] { point_left(); });
    Label& sector = label("ПС").bold().coloured(colour::alarm).tip("Приватний сектор");
    return column({
        row({with_picker(point.key(Qt::Key_F4, pick), pick),
             sector.visible_when([this] { return place().is_private_sector(); })}),
        shown("Країна", [this] { return place().country[COUNTRY.countrynam]; }),
        shown("Область", [this] { return place().region[OBL.oblname]; }),
        shown("Район", [this] { return place().district[RAI.rainame]; }),
        shown(
            "Господарство", [this] { return place().farm[GOSP.gospname]; }, 50),
    });
}

// The record's own row is passed over, or an existing balance could not be saved again. An empty
// Row means no rival.
Row OstForm::rival(const QString& gosp) const {
    for (const Row& row : tables[table].find_all(OB.gosp, gosp)) {
        if (row.recno() != record.recno()) return row;
    }
    return {};
}

void OstForm::point_left() {
    const Table points = tables[PKT];
    // Compared as numbers, so 7 finds 007; the directory's spelling is what goes on to
    // take_farm_of.
    const auto typed = std::ranges::find_if(
        points, [number = number_in(pkt_)](const Row& point) { return number_in(point[PKT.pkt]) == number; });
    if (typed == points.end()) return pick_point();
    take_farm_of((*typed)[PKT.pkt]);
}

void OstForm::pick_point() {
    const std::optional<QString> chosen = desktop.commands.run(cmd::pick_point, pkt_);
    // A cancelled choice puts back the point of the record's own farm in place of what was typed.
    if (!chosen) return show_point();
    take_farm_of(*chosen);
    // take_farm_of may have undone the edit and gone to the rival's row.
    if (editing()) ost_.focus();
}

void OstForm::take_farm_of(const QString& pkt) {
    const Place chosen = place_of(tables, pkt);
    if (const Row held = rival(chosen.point[PKT.gosp])) {
        dialogs.stop(second_row_refusal);
        undo();
        return go_to(held.recno());
    }
    pkt_ = pkt;
    record.set(OB.gosp, chosen.point[PKT.gosp]).set(OB.gname, chosen.farm[GOSP.gospname]);
    record.set(OB.rname, chosen.district[RAI.rainame]).set(OB.oname, chosen.region[OBL.oblname]);
}

void OstForm::show_point() {
    // The record holds the farm and not the point, so a farm with several points may show another
    // one than was picked.
    pkt_ = record[OB.gosp].isEmpty() ? QString() : tables[PKT].find(PKT.gosp, record[OB.gosp])[PKT.pkt];
}

void OstForm::search() {
    const std::optional<QString> chosen = desktop.commands.run(cmd::pick_point, pkt_);
    if (!chosen) return;
    // Any point of a farm finds its balance, because the row is sought by the farm's code.
    const Row found = tables[table].find(OB.gosp, place_of(tables, *chosen).point[PKT.gosp]);
    found ? go_to(found.recno()) : dialogs.stop("Пошук закінчився невдачею :(");
}

// Throwing before the save leaves the record unwritten. Rows without a farm are not compared with
// one another.
void OstForm::write(Transaction& change) {
    // Another PC may have entered the farm since it was chosen here.
    if (!record[OB.gosp].isEmpty() && rival(record[OB.gosp])) throw Error(second_row_refusal);
    change.save(record);
}

}  // namespace kriostor
