/*
 * Builds a complete sample installation in a folder: run_sample checks the command's arguments and
 * opens the session, and make_sample creates the tables and the administrator, then runs the steps
 * one after another. Each step works in a transaction of its own, committed before the next
 * begins. A step finds what it needs in the tables that earlier ones filled, so their order is
 * part of the program.
 */
#include "sample.h"

#include <QDir>
#include <iostream>

#include "console_dialogs.h"
#include "platform/text/strings.h"
#include "schema/starting_rows.h"
#include "shell/users.h"
#include "subcommands.h"

namespace kriostor {
namespace {

struct Step {
    const char* seed;
    void (*run)(Sample&);
};

// The bulls take their farms and points from "organisations", which in turn reads the enterprise's
// short name from the settings that "enterprise" wrote.
constexpr Step steps[] = {
    {"enterprise", sample_enterprise},
    {"organisations", sample_organisations},
    {"bulls", sample_bulls},
    {"orsek", sample_orsek},
    {"stock", sample_stock},
    {"vet", sample_vet},
    {"sales", sample_sales},
    {"trips", sample_trips},
    {"technicians", sample_technicians},
    // After every step that charges a farm or buys from one.
    {"settlements", sample_settlements},
    {"subsidies", sample_subsidies},
};

}  // namespace

int Sample::scaled(int at_scale_one) const {
    return std::max(1, static_cast<int>((scale * at_scale_one).rounded().whole()));
}

QDate Sample::spread(int index, int count) const {
    const QDate second_day(year, 1, 2);
    // A 2 January that is a Monday stays, as (8 - 1) % 7 is 0. In 2024 it was a Tuesday, so 6 days
    // are added and the count starts on 8 January.
    const QDate first_monday = second_day.addDays((8 - second_day.dayOfWeek()) % 7);
    // No more than this always fit between that Monday and the end of the year.
    constexpr qint64 working_days = 255;
    const qint64 day = index * working_days / count;
    // Five working days fill a calendar week: working day 12 is 2 * 7 + 2 = 16 days after the
    // first Monday, a Wednesday.
    return first_monday.addDays(day / 5 * 7 + day % 5);
}

Row Sample::append_coded(const TableRef& table, const TextField& code, FieldValues values) {
    // The number continues from the last row, not from the greatest code, so a coded table has to
    // be filled in the order of its codes.
    const Row last = change[table].last();
    values.emplace_back(code, right_aligned(number_in(last[code]) + 1, code.width));
    return change.append(table, values);
}

void make_sample(Session& session, int year, Decimal scale) {
    session.nyear = session.pyear = year;
    session.zv_mis = 12;
    create_installation(session.tables, year, session.zv_mis);
    add_user(session, {.pcuser = sample_login}, sample_password);
    // An exception from a step passes over its commit and ends the run, while the steps before it
    // stay committed.
    const auto take = [&](const Step& step) {
        Transaction change(session.tables);
        Sample sample{session, change, Random(step.seed), year, scale};
        step.run(sample);
        change.commit();
    };
    std::ranges::for_each(steps, take);
    take({"closed year", sample_closed_year});
}

void run_sample(const QStringList& arguments) {
    const auto scale = Decimal::parse(arguments.value(1, "1"));
    // Beyond 50 the orders' numbers outgrow their field.
    if (!scale || *scale <= 0 || *scale > 50) throw Error("SCALE must be a number above 0, up to 50.");

    Host host(QDir(arguments[0]).absolutePath());
    // Text that is not a number becomes 0 here, and the range check below refuses it.
    const int year = arguments.size() > 2 ? arguments[2].toInt() : host.today().year();
    if (year < 2016 || year > 2099) throw Error("YEAR must lie between 2016 and 2099.");
    host.provide_drive('D');
    host.make_folder(host.root());
    ConsoleDialogs dialogs;
    Session session(host, dialogs);
    make_sample(session, year, *scale);
    std::cout << "login\t" << sample_login << "\npassword\t" << sample_password << '\n';
}

}  // namespace kriostor
