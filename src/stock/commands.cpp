#include "stock/commands.h"

#include "foundation/menu_commands.h"
#include "stock/dose_stock.h"
#include "stock/forms/dispatch_order_form.h"

namespace kriostor {
namespace {

void recount_doses(Session& session) {
    const bool packed = doz_new(session.tables).packed;
    const QString rest =
        packed ? "Пусті записи вилучені." : "Таблицю не стиснуто, оскільки вона зараз використовується.";
    session.dialogs.show({.text = "Остатки сперми в банку перерозрахованi.\n" + rest, .caption = "Кріостор"});
}

}  // namespace

void add_stock_commands(Desktop& desktop) {
    Commands& commands = desktop.commands;
    commands.add(cmd::ord, [&] { desktop.open<OrdForm>(); });
    commands.add(cmd::doz_new, [&] { recount_doses(desktop.session); });
}

}  // namespace kriostor
