/*
 * Builds and runs the window for a technician's opening balance, in two variants that share one
 * layout. Choosing a technician first rules out a second opening for the same farm, then fills in
 * the names and reads that farm's talon rows. Lines come in through load_lines() and go out
 * through write(); the ostdoz07 variant sets some aside on the way in and joins them again on the
 * way out. Talon rows belong to a separate table and are saved by their own cell and buttons, not
 * by write().
 */
#include "technicians/forms/opening_form.h"

#include "foundation/command_ids.h"
#include "schema/vet_tables.h"

namespace kriostor {

OstdozForm::OstdozForm(Desktop& desktop, Variant variant)
    : TechnicianForm(desktop,
                     variant == ostdoz ? "Залишки на початок року по ТШО" : "Залишки на початок року по ТШО-07",
                     technician_openings),
      variant_(variant) {
    use(OTALON);
    start_in(technician.box());
    // The first column is the line number in ostdoz and the good's code in ostdoz07, where
    // load_lines() also sorts by that code.
    Grid& held = variant == ostdoz ? grdotso() : grdotso(OTSOD.mat);
    Box& granules = field("Необлицьовані гранули", OTSO.ost1);
    after_picker = &granules;
    // With no lines yet, leaving this box opens the goods dialog at once; otherwise the focus goes
    // to the quantities already entered.
    Box& straws = field("Пайєти", OTSO.ost3).on_leave([this, &held] {
        lines.empty() ? enter_goods() : held.focus_column(OTSOD.kol);
    });
    set_body(
        windowTitle(),
        {
            technician.panel("Технік ШО", "Господарство"),
            row({granules, straws}),
            held.lines(6),
            variant == ostdoz ? row({goods_button(), semen_button()}) : row({goods_button()}),
            talon_panel(),
        },
        {button("Пошук", [this] { find_technician(); }).picture("search").when(When::browsing).hot_key(Qt::Key_F3)});
}

Item OstdozForm::talon_panel() {
    const auto store = [this](Row& list) {
        // The row is saved before its list is checked, and the result is true either way, so an
        // unreadable item brings a warning but does not hold the user in the cell.
        if (!list.is_changed()) return true;
        tables.save(list);
        check_talon_list(dialogs, list[OTALON.talon]);
        return true;
    };
    Grid& lists = grid(talons_, {GridColumn("Талони", OTALON.talon).editable(store)}).lines(2);
    lists.widget()->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    const auto add_list = [this, &lists] {
        const QString gosp = record[OTSO.gosp];
        Transaction change(tables);
        // A farm that already has a row gets no second one, even if that row appeared after
        // talons_ was last read.
        if (!change[OTALON].find(OTALON.gosp, gosp)) change.append(OTALON, {{OTALON.gosp, gosp}});
        change.commit();
        read_talons(gosp);
        lists.focus_column(OTALON.talon);
    };
    const auto remove_list = [this, &lists] {
        tables.remove(lists.current());
        // talons_ holds rows read earlier, so it is read again after a removal; the conditions of
        // both buttons depend on whether it is empty.
        read_talons(record[OTSO.gosp]);
    };
    return row({lists, column({button("+", add_list).when(When::editing).enabled_when([this] {
                                   return talons_.empty() && !record[OTSO.gosp].isEmpty();
                               }),
                               button("-", remove_list).skip_tab().when(When::editing).enabled_when([this] {
                                   return !talons_.empty();
                               })})});
}

void OstdozForm::read_talons(const QString& gosp) {
    talons_ = gosp.isEmpty() ? std::vector<Row>() : tables[OTALON].find_all(OTALON.gosp, gosp);
}

void OstdozForm::find_technician() {
    const std::optional<QString> pkt = desktop.commands.run(cmd::pick_point, {});
    if (!pkt) return;
    const Row found = other_opening(tables, {}, place_of(tables, *pkt).point[PKT.gosp]);
    found ? go_to(found.recno()) : dialogs.stop("Пошук закінчився невдачею :(");
}

void OstdozForm::technician_taken() {
    const QString gosp = record[OTSO.gosp];
    // Both the farm code and the other opening are fetched before undo(), since the record being
    // edited is given up there and go_to() still needs the number.
    if (const Row other = other_opening(tables, record, gosp)) {
        dialogs.stop(second_opening_refusal);
        undo();
        return go_to(other.recno());
    }
    const Place place = technician.place();
    record.set(OTSO.gname, place.farm[GOSP.gospname]).set(OTSO.rname, place.district[RAI.rainame]);
    record.set(OTSO.oname, place.region[OBL.oblname]);
    read_talons(gosp);
    TechnicianForm::technician_taken();
}

WorkTable OstdozForm::load_lines() {
    read_talons(record[OTSO.gosp]);
    WorkTable shown = TechnicianForm::load_lines();
    if (variant_ == ostdoz) return shown;

    // Cleared on each load, or lines set aside for one record would be written along with another.
    hidden_lines_.clear();
    const Table goods = tables[MAT];
    for (Row& line : std::exchange(shown.rows, {})) {
        // Semen lines and lines whose good is not in MAT go to hidden_lines_. The others take
        // their name and unit from MAT, not from the stored line.
        if (const Row good = goods.find(MAT.mat, line[OTSOD.mat]); good && !is_semen_line(line)) {
            shown.rows.push_back(line.set(OTSOD.namep, good[MAT.matname]).set(OTSOD.od_vim, good[MAT.sht]));
        } else {
            hidden_lines_.push_back(line);
        }
    }
    shown.sort({OTSOD.mat});
    return shown;
}

// The technician is the key of the lines, which could never be shown again without one.
bool OstdozForm::may_save() {
    if (!record[OTSO.gosp].isEmpty() || lines.empty()) return true;
    dialogs.warn("Вкажіть пункт техніка.");
    technician.box().focus();
    return false;
}

void OstdozForm::write(Transaction& change) {
    WorkTable all = lines;
    if (variant_ == ostdoz07) {
        for (Row& line : all) {
            line.set(OTSOD.sp_vet, goods_line).set(OTSOD.matname, line[OTSOD.namep]).set(OTSOD.sht, line[OTSOD.od_vim]);
        }
        // The hidden lines rejoin the copy unstamped, so that semen stays semen. With 5 lines
        // shown and 2 hidden, 7 are handed over for saving.
        all.rows.insert(all.rows.end(), hidden_lines_.begin(), hidden_lines_.end());
    }
    save_technician_document(change, kind, record, std::move(all));
}

}  // namespace kriostor
