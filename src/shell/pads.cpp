/*
 * Builds the bars of three large pads as plain data. The private list functions each return one
 * popup, and vvod_bars and zvit_bars hang those popups among their own bars with submenu. A bar
 * carries a prompt, a command and, where needed, a condition and a key. The condition is stored as
 * a function and answered later against the session, so the lists themselves are the same for
 * every user and year. What is asked on a submenu is not asked again on the bars inside it.
 */
#include "shell/pads.h"

#include "foundation/menu_commands.h"
#include "shell/rights.h"
#include "shell/shell_commands.h"

namespace kriostor {
namespace {

// Either role is enough: a user with only is_krs passes, and so does one with only is_buh.
bool sells(const Session& session) {
    return is_buh(session) || is_krs(session);
}

// pis_rf is filled in when the settings are read and is no right of the user, so somebody who
// passes sells still fails here while it is false.
bool has_bills(const Session& session) {
    return sells(session) && session.pis_rf;
}

// Narrower than sells: is_buh alone does not pass, and ppnakl_zved switches the bar off for
// everybody. The joint invoice next to it in vvod_bars does not depend on that setting.
bool has_semen_invoices(const Session& session) {
    return is_krs(session) && !session.settings.ppnakl_zved;
}

/// The yearly tables for the state breeding body are made from a closed year.
bool has_state_tables(const Session& session) {
    // Both parts must hold: a closed 2007 fails by its number, a closed 2008 passes, and a year
    // still open fails however late it is.
    return session.old_year() && session.nyear >= 2008;
}

// The two halves run in parallel, but the numbers in the command names do not: the report z_sumn1
// belongs with ost2 and np2, and z_sumn2 with ost3 and np3. The first numbers, ost1 and np1, are
// used directly in vvod_bars.
std::vector<Bar> debts() {
    return {
        {"Сумнівні - залишки на початок року", cmd::ost2},   {"Сумнівні - погашення", cmd::np2},
        {"Сумнівні - звіт станом на 01.ХХ", cmd::z_sumn1},   separator(),
        {"Безнадійні - залишки на початок року", cmd::ost3}, {"Безнадійні - погашення", cmd::np3},
        {"Безнадійні - звіт станом на 01.ХХ", cmd::z_sumn2},
    };
}

// The accumulated variants are commands of their own, not arguments of vikor and vikor_f.
// can_choose asks for each command by itself, so registering one of a pair does not bring the
// other to life.
std::vector<Bar> usage() {
    return {
        {"За довільний період", cmd::vikor},
        {"Накопичення (за рік - з 01.01 по 01.01)", cmd::vikor_year},
        separator(),
        {"По лініях", cmd::vikor_l},
        separator(),
        {"За довільний період - по фасовці", cmd::vikor_f},
        {"Накопичення (за рік - з 01.01 по 01.01) - по фасовці", cmd::vikor_f_year},
        {"За довільний період - по фасовці (лише бугаї з різними фасовками)", cmd::vikor_f_mixed},
        separator(),
        {"По фасовці", cmd::vikor_s},
        separator(),
        {"По зоні обслуговування", cmd::vikor_zo},
    };
}

// No bar here has a condition, since is_krs is asked on the submenu in zvit_bars. can_choose
// judges one bar without looking at its parent, so a bar moved out of this popup has to take the
// condition with it.
std::vector<Bar> dispatch_summaries() {
    return {
        {"По бугаях і ордерах", cmd::sper_zv},
        {"По бугаях і ордерах (дотаційні)", cmd::sper_zvd},
        {"По бугаях", cmd::sper_zva},
        separator(),
        {"По бугаях та господарствах", cmd::sper_zvb},
        {"По бугаях та господарствах (зведений)", cmd::sper_zvz},
    };
}

// Two conditions meet here: is_krs on the submenu in zvit_bars, and has_state_tables on tables 22
// to 28. The three reports above those tables carry no condition of their own and stay available
// in an open year.
std::vector<Bar> state_reports() {
    return {
        {"Реалізація сперми по районах (допущена, дотація...) - за довільний період", cmd::sperop},
        {"Реалізація сперми по районах (допущена, дотація...) - за довільний період -  молочні", cmd::speropm},
        separator(),
        {"Реалізація (+/- до минулого року", cmd::upl_y},
        separator(),
        {"Генетична якість наявної спермопродукції - Табл.22", cmd::upl_n, has_state_tables},
        {"Наявність спермопродукції - Табл.23", cmd::upl_f, has_state_tables},
        {"Заготовлено спермопродукції - Табл.24", cmd::upl_z, has_state_tables},
        {"Придбання спермопродукції - Табл.25", cmd::upl_s, has_state_tables},
        {"Реалізація спермопродукції - Табл.26", cmd::upl_r, has_state_tables},
        {"Реалізація племпідприємствам - Табл.27", cmd::upl_p, has_state_tables},
        {"Реалізація спермопродукції племзаводам - Табл.28", cmd::upl_g, has_state_tables},
    };
}

std::vector<Bar> products_sent() {
    return {
        {"По районах", cmd::vv_sper},
        {"По господарствах", cmd::vv_sperg},
    };
}

std::vector<Bar> turnovers() {
    return {
        {"По господарствах", cmd::obm1},
        {"Підсумковий", cmd::obm2},
        {"Погашення сумнівного боргу", cmd::obm3},
    };
}

// Two reports, each with a twin that counts the doubtful debts as well; the twins are separate
// commands, so a change to the choice of debtors concerns both lines.
std::vector<Bar> debtors() {
    return {
        {"Всі боржники", cmd::who_debtors},
        {"З сумою боргу > певної суми", cmd::who_over},
        separator(),
        {"Всі боржники (з сумнівними)", cmd::who_debtors_doubtful},
        {"З сумою боргу > певнї суми (з сумнівними)", cmd::who_over_doubtful},
    };
}

std::vector<Bar> who_is_who() {
    return {
        {"Стандарт", cmd::who_all},
        {"З розшифровкою"},
        separator(),
        {"Стандарт (з сумнівними)", cmd::who_all_doubtful},
        {"З розшифровкою (з сумнівними)"},
    };
}

std::vector<Bar> reconciliation_acts() {
    return {
        {"По видах продукції - за довільний період", cmd::act_p},
        separator(),
        {"З помісячним сальдо - за довільний період", cmd::act_sp},
    };
}

// Has the same three prompts in the same order as semen_in_stock_with_sales. Both hang side by
// side in subsidies, where only the submenu's prompt tells the user which of the two lists is
// open.
std::vector<Bar> semen_in_stock() {
    return {
        {"Бугаї, що дотуються", cmd::dot_n},
        {"Допущені до використання", cmd::bank_zd},
        {"Не включені до каталогу", cmd::bank_zn},
    };
}

// The counterparts of the commands in semen_in_stock: dot_nr for dot_n, and the _sales commands
// for bank_zd and bank_zn. A group of bulls added to one list needs its line in the other to keep
// them parallel.
std::vector<Bar> semen_in_stock_with_sales() {
    return {
        {"Бугаї, що дотуються", cmd::dot_nr},
        {"Допущені до використання", cmd::bank_zd_sales},
        {"Не включені до каталогу", cmd::bank_zn_sales},
    };
}

// The empty braces hold the place of the condition, so that the key lands in the field after it;
// left out, the key would be taken for the condition. The popups nested here rely on the is_buh
// that zvit_bars puts on the whole submenu.
std::vector<Bar> subsidies() {
    return {
        {"Менеджер дотації (по бугаях та господарствах)", cmd::dot, {}, "Ctrl+M"},
        separator(),
        submenu("Наявність сперми", semen_in_stock()),
        submenu("Наявність сперми + 3 роки продаж/взяття", semen_in_stock_with_sales()),
        separator(),
        {"Менеджер дотації 2 (Приватний сектор)", cmd::dotps, {}, "Ctrl+K"},
        separator(),
        {"Додаток 11", cmd::dod_inf},
    };
}

std::vector<Bar> products_received() {
    return {
        {"За місяць", cmd::z_npm},
        {"За довільний період", cmd::z_np},
    };
}

// Reached through a submenu that asks for is_zakr, a right separate from is_buh and is_krs:
// neither of those opens it.
std::vector<Bar> assignment() {
    return {
        {"Визначення наявності продукції в кріостору", cmd::zakr_bull},
        separator(),
        {"Перелік господарств, яким не вистачає спермопродукції", cmd::zakr_gosp},
    };
}

std::vector<Bar> trips() {
    return {
        {"Виїзд спеціалістів", cmd::vidr_mn},          separator(), {"Рейси", cmd::vidr_rc}, separator(),
        {"Виїзд спеціалістів + Рейси", cmd::vidr_all},
    };
}

}  // namespace

// Every bar here except the separators has a condition, so the pad, which is loaded for everybody,
// can be left with nothing to choose. A user with only is_lab gets the single bar cmd::sper, and
// one with only is_vidr gets cmd::vidr. The debts popup is guarded once, on its submenu.
std::vector<Bar> vvod_bars() {
    return {
        {"Ордер на відправку сперми", cmd::ord, is_krs},
        {"Податкова накладна", cmd::p_nakl, sells},
        {"Рахунок - фактура", cmd::rf, has_bills},
        separator(),
        {"Відсутні податкові", cmd::p_zero, sells},
        separator(),
        {"Накладна на веттовари", cmd::vet, sells},
        {"Видаткова накладна на сперму", cmd::nakls, has_semen_invoices},
        {"Спільна накладна на сперму та веттовари", cmd::v_nakl, sells},
        separator(),
        {"Взяття сперми", cmd::sper, is_lab},
        {"Постановка сперми на приход / купівля", cmd::post, is_krs},
        {"Ввод вибракування сперми", cmd::brak, is_krs},
        separator(),
        {"Відправка продукції", cmd::prod, is_buh},
        {"Надходження грошей / продукції", cmd::np1, is_buh},
        {"Залишки на початок року", cmd::ost1, is_buh},
        submenu("Борги", debts(), is_buh),
        separator(),
        {"Договори з господарствами", cmd::dog, is_buh},
        {"Племінні свідоцтва", cmd::svid_p, is_krs},
        {"Ветеринарні свідоцтва", cmd::svid_v, is_krs},
        separator(),
        {"Рейси", cmd::rc, is_krs},
        separator(),
        {"Відрядження", cmd::vidr, is_vidr},
    };
}

// The popup made by usage is the only entry without a condition, so it is open to users of any
// role. All the others ask for one right each, on the bar itself or on the submenu.
std::vector<Bar> zvit_bars() {
    return {
        {"Зведений звiт вiдправлених спермодоз - за період (місяці)", cmd::sper_report, is_krs},
        separator(),
        submenu("Інформація по використанню спермопродукції", usage()),
        separator(),
        {"Реалізація сперми по областях - за довільний період", cmd::spero, is_krs},
        {"По областях за всі роки", cmd::spero_y, is_krs},
        {"Реалізація сперми по місяцях", cmd::sperb, is_krs},
        {"Повернення сперми - за місяць", cmd::povern, is_krs},
        submenu("Зведений звіт відправки сперми - за період (місяці)", dispatch_summaries(), is_krs),
        {"Реалізація сперми по господарствах - за довільний період", cmd::speroa, is_krs},
        {"Реалізація сперми по бугаях - за довільний період", cmd::dot_a, is_krs},
        submenu("Звіти Укрплем", state_reports(), is_krs),
        separator(),
        submenu("Відправка продукції за місяць", products_sent(), is_buh),
        submenu("Обороти - за період (місяці)", turnovers(), is_buh),
        {"Проводка - за місяць", cmd::z_nadp, is_buh},
        submenu("Заборгованість по господарствах - за довільний період", debtors(), is_buh),
        submenu("Who Is Who - за довільний період", who_is_who(), is_buh),
        submenu("Акти звірки", reconciliation_acts(), is_buh),
        separator(),
        submenu("Дотації", subsidies(), is_buh),
        separator(),
        {"Борг > 3 років", cmd::borg3, is_buh},
        separator(),
        submenu("Надійшло продукції", products_received(), is_buh),
        separator(),
        submenu("Закріплення", assignment(), is_zakr),
        separator(),
        submenu("Відрядження", trips(), is_vidr),
    };
}

// vhid and user_id follow the year and not the role: in a closed year neither passes for any user.
// Organisations, goods and paid products are open to everybody, while the staff directories at the
// end ask for is_vidr.
std::vector<Bar> dov_bars() {
    return {
        {"Загальні дані по підприємству", cmd::od_pf, is_buh},
        separator(),
        {"Зміна користувача", cmd::vhid, in_current_year},
        {"Довідник користувачів програми", cmd::user_id, in_current_year},
        separator(),
        {"Організації", cmd::corgp},
        {"Холдинги (окрема цінова політика)", cmd::hold, is_buh},
        {"Список організацій, з якими є відносини", cmd::gosp_o, is_buh},
        {"Керівники - день народження в найближчий місяць", cmd::kerivn, is_buh},
        {"Керівники всі", cmd::kerivna, is_buh},
        separator(),
        {"Бугаї-плідники", cmd::bull, is_krs},
        {"Інвентаризація", cmd::bank_inv, is_buh},
        {"Обнулити дотації минулих років"},
        separator(),
        {"Банки", cmd::bankm, is_buh},
        {"Довідник веттоварів", cmd::mat, is_krs},
        {"Товари-послуги", cmd::np_d},
        {"Продукція, за яку сплачено", cmd::pr_d},
        separator(),
        {"Довідник працівників", cmd::peop, is_vidr},
        {"Довідник посад", cmd::pos, is_vidr},
        {"Довідник причин відвідування господарства менеджерами", cmd::prv, is_vidr},
    };
}

}  // namespace kriostor
