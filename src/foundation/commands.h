#pragma once

#include <QStringList>
#include <any>
#include <functional>
#include <map>
#include <vector>

#include "platform/text/error.h"

namespace kriostor {

struct Session;

/// The typed name of something that one folder offers to the menus or to an earlier folder.
template <class Signature = void()>
struct Command {
    const char* name;
};

using Condition = std::function<bool(const Session&)>;

/// One line of a menu: a command, a submenu or, with neither and no prompt, a separator.
struct Bar {
    QString prompt;
    Command<> command{nullptr};
    Condition enabled;  ///< always, when absent
    QString hot_key;    ///< "Ctrl+M"
    std::vector<Bar> popup;
    Condition checked;
    Condition shown;
    const char* picture = nullptr;  ///< an icon's name, for a bar that has no button on the toolbar
};
inline Bar separator() {
    return {};
}
inline Bar submenu(QString prompt, std::vector<Bar> bars, Condition enabled = {}) {
    return {.prompt = std::move(prompt), .enabled = std::move(enabled), .popup = std::move(bars)};
}

/// What the folders offer. Each fills it from its commands.cpp.
class Commands {
public:
    template <class Signature>
    void add(Command<Signature> command, std::type_identity_t<std::function<Signature>> action) {
        actions_[command.name] = std::move(action);
    }
    template <class Signature>
    bool has(Command<Signature> command) const {
        return command.name && actions_.contains(command.name);
    }
    template <class Result, class... Parameters>
    Result run(Command<Result(Parameters...)> command, std::type_identity_t<Parameters>... arguments) const {
        if (!has(command)) throw Error(QString("Команда \"%1\" недоступна.").arg(command.name));
        return std::any_cast<const std::function<Result(Parameters...)>&>(actions_.at(command.name))(arguments...);
    }
    /// The command as a function to hand on; an empty one when it is not there.
    template <class Signature>
    std::function<Signature> action(Command<Signature> command) const {
        return has(command) ? std::any_cast<std::function<Signature>>(actions_.at(command.name)) : nullptr;
    }

    /// The commands that take no arguments: those that the developer run starts by name.
    QStringList plain_names() const {
        QStringList names;
        for (const auto& [name, action] : actions_) {
            if (action.type() == typeid(std::function<void()>)) names << name;
        }
        return names;
    }

    /// A folder's own pads of the menu bar, by the name of their module ("VET"). The shell decides when they show.
    std::map<QString, Bar> pads;

private:
    std::map<QString, std::any> actions_;
};

}  // namespace kriostor
