#pragma once

#include "foundation/session.h"
#include "schema/trips_tables.h"

namespace kriostor {

/// Those who hold it are offered as drivers of trips, and everybody else as managers of visits.
inline constexpr int nitrogen_driver_position = 1;
inline constexpr int manager_position = 3;
/// "Інше": the reason that a visit starts with.
inline constexpr int other_reason = 5;

/// The values of PEOP.pol.
enum Sex { man = 1, woman = 2 };

/// The employees whose position exists, each with its `posname`, by position and name.
std::vector<Row> employees_by_position(Tables& tables);
/// The drivers among them whose name contains the fragment, in capitals or not.
std::vector<Row> drivers_matching(Tables& tables, const QString& fragment);

/// Fills in whatever the employee's tax number tells: the date of birth and the sex.
void read_tax_number(Row& employee);

/// The delete guard over every field that names an employee. It tells the user why not.
bool may_delete_employee(Session& session, const Value& peop);

/// Stores in a visit the short names that its two employees have now.
void name_visitors(Tables& tables, Row& visit);

}  // namespace kriostor
