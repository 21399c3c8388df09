/*
 * Builds the menu bar from a fixed table of pads and answers, for a single bar, whether it is
 * shown and whether it can be chosen. The conditions of the pads are worked out once, inside
 * menu_pads, so another user, role or year needs a new call. The conditions of the bars are
 * functions kept in the bar and asked again with the session given to is_shown and can_choose.
 */
#include "shell/menus.h"

#include "foundation/session.h"
#include "shell/pads.h"
#include "shell/shell_commands.h"

namespace kriostor {

std::vector<Bar> menu_pads(const Session& session, const Commands& commands) {
    struct Pad {
        const char* prompt;
        const char* key;
        bool loaded;
        Bar content;
    };
    const auto own = [](std::vector<Bar> bars) { return submenu({}, std::move(bars)); };
    // A module that has registered no pad gives an empty Bar; its pad still appears, with a prompt
    // but nothing beneath it.
    const auto of_folder = [&](const char* module) {
        return commands.pads.contains(module) ? commands.pads.at(module) : Bar();
    };
    const User& user = session.user;
    // Pair accounts need both a PC that belongs to a pair and a user with is_buh.
    const bool keeps_pair_accounts = session.pbase != BaseRole::single && user.is_buh;
    const Pad pads[] = {
        {"Devaza RI", "Alt+V", !session.rrp, own({{"Допомога   -  F1", cmd::help}})},
        {"Розробка", "Alt+R", session.rrp,
         own({{"Переглянути таблицю", cmd::browse_table, {}, "F11"},
              {"Виконати команду", cmd::run_by_name, {}, "F12"}})},
        {"Ввод", "Alt+D", true, own(vvod_bars())},
        {"Веттовари", "Alt+D", user.is_krs, of_folder("VET")},
        {"ТШО", "Alt+N", user.is_krs, of_folder("TSO")},
        {"Взяття", "Alt+D", session.plsper, of_folder("mSPER")},
        {"Звіти", "Alt+P", true, own(zvit_bars())},
        {"Довідники", "Alt+L", true, own(dov_bars())},
        {"Сервісні програми", "Alt+C", user.is_buh, of_folder("SERV")},
        {"Дт-Кт", "Alt+L", keeps_pair_accounts, of_folder("BASE")},
        {"Лабораторія / сервер", "Alt+K", session.pls != LabRole::none, of_folder("LS")},
        {"Вікна", "Alt+W", !session.rrp, own({{"Наступне вікно", cmd::next_window, {}, "Ctrl+F1"}})},
        {"ЖЦ", "Alt+E", keeps_pair_accounts, of_folder("JH")},
        {"HV", "Alt+G", user.is_privileged, of_folder("HV")},
        {"Вихід", "Alt+D", true, {.command = cmd::quit}},
    };

    std::vector<Bar> bars;
    for (const Pad& pad : pads) {
        if (!pad.loaded) continue;
        // The content is copied first, then prompt and key are written over it, so a prompt set by
        // own or by a module's bar does not survive.
        Bar& bar = bars.emplace_back(pad.content);
        bar.prompt = pad.prompt;
        bar.hot_key = pad.key;
    }
    return bars;
}

bool is_separator(const Bar& bar) {
    return bar.prompt.isEmpty();
}

// A bar without a condition is shown to everybody.
bool is_shown(const Bar& bar, const Session& session) {
    return !bar.shown || bar.shown(session);
}

// A bar with a popup passes without a command of its own, even if nothing inside the popup can be
// chosen.
bool can_choose(const Bar& bar, const Session& session, const Commands& commands) {
    return is_shown(bar, session) && (!bar.enabled || bar.enabled(session)) &&
           (!bar.popup.empty() || commands.has(bar.command));
}

}  // namespace kriostor
