/*
 * Describes the main toolbar as one constant table, read from top to bottom as the buttons stand
 * from left to right. The small tests above the table decide from the session whether a button is
 * shown; the rights come from elsewhere and are tested separately. Both are kept as plain function
 * pointers, so a test can use nothing but the session it is given. A null test sets no condition.
 * Rows of one group must stand together, because a change of group number is what marks a
 * separator.
 */
#include "shell/tool_buttons.h"

#include "foundation/menu_commands.h"
#include "shell/rights.h"
#include "shell/shell_commands.h"

namespace kriostor {
namespace {

// Both the main and the second PC of a pair pass; a single PC gets no badge.
bool has_base_role(const Session& session) {
    return session.pbase != BaseRole::single;
}

// The setting works in reverse: when ppnakl_zved is on, the semen invoice button is left out.
bool has_separate_invoices(const Session& session) {
    return !session.settings.ppnakl_zved;
}

bool has_bill_tables(const Session& session) {
    return session.pis_rf;
}

// Looks at the role alone, not at plmain_pc.
bool is_first_of_pair(const Session& session) {
    return session.pbase == BaseRole::main;
}

bool is_second_of_pair(const Session& session) {
    return session.pbase == BaseRole::second;
}

// All three conditions must hold. A PC with the main role but without plmain_pc shows the button
// that archives for the second PC, yet not this one.
bool fetches_by_ftp(const Session& session) {
    return session.settings.is_jh && is_first_of_pair(session) && session.plmain_pc;
}

// The rights differ from the menus' on purpose: the store's clerks take money and print acts from here.
constexpr ToolButton buttons[] = {
    {1, nullptr, "", cmd::role_badge, nullptr, has_base_role},
    {1, "order", "Ордер на відправку сперми", cmd::ord, is_krs},
    {1, "semen_invoice", "Накладна на сперму", cmd::nakls, is_krs, has_separate_invoices},
    {1, "vet_invoice", "Накладна на веттовари", cmd::vet, is_krs},
    {1, "tax_invoice", "Податкова накладна", cmd::p_nakl, is_buh},
    {1, "bill", "Рахунок-фактура", cmd::rf, is_buh, has_bill_tables},
    {1, "run", "Рейси", cmd::rc, is_krs},
    {1, "run_debtors", "Рейси з дебіторами/кредиторами", cmd::rc_5, is_krs},
    {1, "business_trip", "Відрядження", cmd::vidr, is_vidr},
    {2, "collection", "Взяття сперми", cmd::sper, is_lab},
    {2, "purchase", "Постановка сперми на приход / купівля", cmd::post, is_krs},
    {2, "culling", "Ввод вибракування сперми", cmd::brak, is_krs},
    {3, "products", "Відправка продукції", cmd::prod, is_buh},
    {3, "receipts", "Надходження грошей/ продукції", cmd::np1, is_krs},
    {4, "act_by_product", "Акт звірки по видах продукції", cmd::act_p, is_krs},
    {4, "act_by_month", "Акт звірки з помісячним сальдо", cmd::act_sp, is_krs},
    {5, "organisations", "Довідник організацій", cmd::corgp},
    {5, "bulls", "Довідник бугаїв-плідників", cmd::bull, is_krs},
    {5, "banks", "Довідник банків", cmd::bankm, is_buh},
    {6, "change_user", "Зміна користувача", cmd::vhid},
    {6, "users", "Довідник користувачів програми", cmd::user_id},
    {6, "enterprise", "Загальні дані по підприємству", cmd::od_pf, is_buh},
    {7, "archive", "Архівація бази даних", cmd::ask_and_arch},
    {7, "archive_for_second", "Архівація файлів для ПК-Дт", cmd::arch_b1, nullptr, is_first_of_pair},
    {7, "copy_to_disk", "Копіювати БД на дискету/флеш-диск", cmd::cop},
    {8, "copy_from_disk", "Копіювати БД з дискети/флеш-диска", cmd::cop_b},
    {8, "merge_from_main", "Доливка файлів з основного ПК на ПК-Дт", cmd::vidn_b2, nullptr, is_second_of_pair},
    {8, "restore", "Відновлення бази даних з архіву", cmd::vidnovl},
    {8, "fetch", "Отримати дані з Вербограда", cmd::imp_2_ftp, nullptr, fetches_by_ftp},
    {9, "reindex", "Переіндексація", cmd::cdx},
    {9, "recount", "Перерозрахувати залишки сперми в банку", cmd::doz_new},
    {9, "year", "Зміна року", cmd::vib_dir_and_dm},
    {9, "export_1c", "Експорт в 1С 8.х", cmd::exp1c_n},
    {10, "help", "Допомога - F1", cmd::help},
    {10, "monitor", "Монітор користувачів", cmd::wk},
    {11, "quit", "Вихід з програми", cmd::quit},
};

}  // namespace

// The span points into a static array, so it stays valid as long as the program runs, and its
// length follows the table.
std::span<const ToolButton> tool_buttons() {
    return buttons;
}

}  // namespace kriostor
