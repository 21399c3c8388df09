/*
 * Fills in what PortionManager leaves open for two subsidies, one counted per dose and one per
 * head. The check boxes are bound to members, so a calculation, list or printout uses the settings
 * as they stand when the user asks for it. Results go back to the base class, which previews them
 * and stores the portions.
 */
#include "subsidies/forms/managers.h"

#include "subsidies/dose_printouts.h"
#include "subsidies/head_subsidy.h"

namespace kriostor {

DotForm::DotForm(Desktop& desktop) : PortionManager(desktop, "Менеджер дотацій", per_dose) {
    // Rebuilding the title discards what the user typed over it, so these two boxes must be set
    // before the title is edited. The other boxes leave the title alone.
    const Action retitled = [this] { retitle(); };
    Items options{check_box("Відкинути ПС", options_.lnpp).on_change(retitled),
                  check_box("Відкинути Пр Ос", options_.llpr_os).on_change(retitled),
                  check_box("Без свд", options_.lnno_svd).tip("Показати дотаційниих бугаїв без племінного свідоцтва"),
                  check_box("40/60", options_.lnprc)};
    // Without the privilege the boxes are not created and their options keep the default of false.
    if (session.user.is_privileged) {
        options.insert(options.end(),
                       {check_box("Ексклюзивна дотація", options_.llexcl_dot)
                            .tip("Враховувати лише вказані підприємства при розрахунку відомостей на дотації"),
                        check_box("Інший звіт", options_.llg1).tip("Тісніший друк"),
                        check_box("Чорний список", options_.llx).tip("Чорний список")});
    }
    set_body(options);
}

SubsidyRun DotForm::compute() {
    return dot_gd(session, request, options_);
}

void DotForm::list_unsubsidised() {
    desktop.preview_and_wait(dot_00(session, request, options_.lnpp));
}

// The layout follows the present state of the box, not a setting kept with the portion.
Report DotForm::archived(const Row& line) {
    return archived_dose_portion(session, line, options_.llg1);
}

std::vector<PortionManager::MenuLine> DotForm::printouts() {
    // `buyers` is captured by value because the returned function runs long after this one has
    // ended. The title and the layout are read through `this`, so edits made before the click
    // still count.
    const auto list_of = [this](Buyers buyers) {
        return [this, buyers] { return reimbursement_list(session, buyers, request.ptitle, options_.llg1); };
    };
    // The question is asked each time the statement is chosen, before it is built.
    const auto movement = [this] {
        return movement_statement(
            session, dialogs.show({"Показувати релізацію по договорах?", Icon::question, Buttons::yes_no, false}));
    };
    // An empty entry has no action, which makes the base class draw it as a separator.
    return {printout("Надрукувати повний список відшкодування", list_of(Buyers::ordinary)),
            printout("Повний список 40/60", list_of(Buyers::breeding_enterprises)),
            printout("Зведена форма", [this] { return category_summary(session); }),
            {},
            printout("Повний список - по бугаях", [this] { return reimbursement_by_bull(session, request.ptitle); }),
            {},
            printout("Договори, ветсвідоцтва", [this] { return dog_vet(session, request.ptitle); }),
            {},
            printout("Відомість руху сперми (Дод.11)", movement)};
}

DotpsForm::DotpsForm(Desktop& desktop) : PortionManager(desktop, "Менеджер дотацій - 2 (Приватний сектор)", per_head) {
    set_body({check_box("Повний звіт", full_report_).tip("Звіт \"Без дот\" - по техніках")});
}

SubsidyRun DotpsForm::compute() {
    return dot_mps(session, request);
}

// The full report box affects this list alone; compute and the printouts do not read it.
void DotpsForm::list_unsubsidised() {
    desktop.preview(dot_ps00(session, request, full_report_));
}

Report DotpsForm::archived(const Row& line) {
    return archived_head_portion(session, line);
}

std::vector<PortionManager::MenuLine> DotpsForm::printouts() {
    // Works like `list_of` above: the kind of list is fixed here, while the report is made on the
    // click.
    const auto heads = [this](HeadList list) {
        return [this, list] { return compensated_heads(session, list, request.ptitle); };
    };
    return {printout("Надрукувати повний список відшкодування", heads(HeadList::full)),
            {},
            printout("Повний список - по бугаях", heads(HeadList::by_bull)),
            {},
            printout("Надрукувати повний список відшкодування (без 7,3 мол)", heads(HeadList::without_sixth_category))};
}

}  // namespace kriostor
