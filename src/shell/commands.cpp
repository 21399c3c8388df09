/*
 * Fills the desktop with the commands of each folder by calling their registration functions in
 * turn. Application calls it before adding its own commands, because one of those is added only if
 * cmd::vib_dir is already present.
 */
#include "shell/commands.h"

#include "catalogues/commands.h"
#include "directories/commands.h"
#include "foundation/forms/spare_commands.h"
#include "reports/commands.h"
#include "sales/commands.h"
#include "service/commands.h"
#include "settlements/commands.h"
#include "stock/commands.h"
#include "subsidies/commands.h"
#include "technicians/commands.h"
#include "trips/commands.h"
#include "vet/commands.h"

namespace kriostor {

void add_folder_commands(Desktop& desktop) {
    add_spare_commands(desktop);
    add_directories_commands(desktop);
    add_stock_commands(desktop);
    add_vet_commands(desktop);
    add_sales_commands(desktop);
    add_technicians_commands(desktop);
    add_settlements_commands(desktop);
    add_reports_commands(desktop);
    add_subsidies_commands(desktop);
    add_catalogues_commands(desktop);
    add_trips_commands(desktop);
    add_service_commands(desktop);
}

}  // namespace kriostor
