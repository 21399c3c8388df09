/*
 * Fills a workbook with a grid of farms against the twelve months, each cell listing the runs and
 * visits of that month. write_visit_workbook() opens the template, farm_months() gathers the texts
 * through FarmMonths, and write_farms() puts them on the sheet. FarmMonths needs its steps in
 * order: the constructor builds and sorts the farms, add_runs() and add_visits() append entries to
 * them, and done() moves the table out and leaves the object spent. Cells go by month without the
 * year, so the same month of two years would share one.
 */
#include "trips/visit_workbooks.h"

#include <array>

#include "directories/place.h"
#include "foundation/export_time.h"
#include "foundation/lookup.h"
#include "foundation/names.h"
#include "foundation/texts.h"
#include "platform/workbook/workbook.h"
#include "trips/nitrogen_trips.h"

namespace kriostor {
namespace {

// These four must agree with the grid in visits_template(): its farm rows run from 6 to 15, which
// makes ten, and January is column C, the third.
constexpr int first_row = 6;
constexpr int template_rows = 10;
constexpr int repeated_row = 10;
constexpr int january_column = 3;

std::vector<SheetDesign> visits_template() {
    SheetDesign sheet{.name = "Відрядження", .widths = {5, 34}, .landscape = true, .head_rows = {4, 5}};
    // Twelve month columns, C to N, each 17 wide, follow the number and the farm name.
    sheet.widths.insert(sheet.widths.end(), 12, 17);
    sheet.heights = {{1, 24}, {2, 18}, {3, 6}};
    sheet.put("A1:N1", {.size = 14, .bold = true}, "Відвідування господарств спеціалістами");
    sheet.put("A2:N2", {.size = 11});

    const CellStyle head{.bold = true, .align = CellStyle::centre, .border = CellStyle::box, .fill = "E8EDF2"};
    QStringList months;
    for (int month = 1; month <= 12; ++month) months << misname(month);
    sheet.put("A4:A5", head, "№");
    sheet.put("B4:B5", head, "Господарство");
    sheet.put("C4:N4", head, "Місяць");
    sheet.put_row("C5", head, months);

    sheet.grid("A6:A15", {.align = CellStyle::centre, .level = CellStyle::top, .border = CellStyle::box});
    sheet.grid("B6:B15", {.level = CellStyle::top, .wrap = true, .border = CellStyle::box});
    sheet.grid("C6:N15", {.size = 9, .level = CellStyle::top, .wrap = true, .border = CellStyle::box});
    return {sheet};
}

FieldName month_field(int month) {
    return "M" + QString::number(month);
}

/// The work table VDR: every farm of the tree, with a memo for each month that lists the newest entry first.
class FarmMonths {
public:
    explicit FarmMonths(Tables& tables) : tables_(tables) {
        for (int month = 1; month <= 12; ++month) {
            month_fields_.push_back(month_field(month));
            farms.add_column(MemoField(month_fields_.back()));
        }
        // Farms share districts, and a district's region and country are looked up once.
        QHash<QString, Place> districts;
        for (const Row& farm : tables[GOSP]) {
            auto above = districts.find(farm[GOSP.rai]);
            if (above == districts.end()) above = districts.insert(farm[GOSP.rai], district_place(farm[GOSP.rai]));
            // A farm whose district, region or country cannot be found gets no row, and entries
            // meant for it are later passed over.
            if (!above->is_whole()) continue;
            // The names as they are stored, copied field by field: the rows have little else in common.
            farms.append({{COUNTRY.countrynam, above->country[COUNTRY.countrynam.name]},
                          {OBL.oblname, above->region[OBL.oblname.name]},
                          {RAI.rainame, above->district[RAI.rainame.name]},
                          {GOSP.gospname, farm[GOSP.gospname.name]},
                          {GOSP.gosp, farm[GOSP.gosp.name]}});
        }
        farms.sort({COUNTRY.countrynam, OBL.oblname, RAI.rainame, GOSP.gospname});
        // Pointers are taken after the sort, once all rows are in. Sorting or appending to the
        // table later would leave them on the wrong rows or on none.
        for (Row& farm : farms) by_code_.insert(farm[GOSP.gosp], {&farm, {}});
    }

    void add_runs(DateRange period, const QString& pattern) {
        std::vector<Row> runs = runs_starting_in(tables_, period);
        // runs_starting_in() orders by trip first, so the runs are sorted again by date alone.
        // Entries are appended as they come, and this order becomes the order within a cell.
        sort_rows(runs, {descending(RCDAT.dat)});
        // Runs go the same trips again and again, and a driver drives many: each is looked up once.
        QHash<int, std::optional<QString>> drivers;
        QHash<QString, std::vector<Farm*>> farms_of_trip;
        for (const Row& run : runs) {
            const int driver_code = run[RCDAT.vodiy];
            auto driver = drivers.find(driver_code);
            if (driver == drivers.end()) driver = drivers.insert(driver_code, driver_name(driver_code));
            // An unknown driver is remembered as an empty optional, so the run is skipped and the
            // lookup is not repeated for the next one.
            if (!*driver) continue;
            const QDate day = run[RCDAT.dat];
            const QString entry = entry_text(pattern, day, **driver);
            const QString trip = run[RCDAT.raice];
            auto farms = farms_of_trip.find(trip);
            if (farms == farms_of_trip.end()) farms = farms_of_trip.insert(trip, farms_on(trip));
            // Months count from 1 and the array from 0: a run on 15 March goes to months[2].
            for (Farm* farm : *farms) farm->months[day.month() - 1] += entry;
        }
    }

    void add_visits(DateRange period, const QString& pattern) {
        std::vector<Row> visits = tables_[VIDR].rows();
        sort_rows(visits, {descending(VIDR.dat)});
        for (const Row& visit : visits) {
            const Row reason = entry_of(tables_, PRV, visit[VIDR.prv]);
            // The reason's name is part of the entry, so a visit whose reason is not found is left
            // out, like one outside the period.
            if (!reason || !period.contains(visit[VIDR.dat])) continue;
            // Builds "first, second reason - remark"; the second name and the remark bring their
            // separators with them, so nothing dangles when either is empty.
            QString text = visit[VIDR.peopname].trimmed();
            if (!visit[VIDR.peopname1].isEmpty()) text += ", " + visit[VIDR.peopname1].trimmed();
            text += ' ' + reason[PRV.prvname].trimmed();
            if (!visit[VIDR.comments].isEmpty()) text += " - " + visit[VIDR.comments].trimmed();
            add(visit[VIDR.gosp], visit[VIDR.dat], entry_text(pattern, visit[VIDR.dat], text));
        }
    }

    /// The farms with their months filled in.
    WorkTable done() && {
        // Each memo is written once, from the finished text. This must come before the move below,
        // since the row pointers lead into that table.
        for (const Farm& farm : by_code_) {
            for (int month = 0; month < 12; ++month) {
                if (!farm.months[month].isEmpty()) farm.row->set(month_fields_[month], farm.months[month]);
            }
        }
        return std::move(farms);
    }

private:
    struct Farm {
        Row* row;
        std::array<QString, 12> months;  ///< what the memos will hold, gathered apart so as not to copy them each time
    };

    std::optional<QString> driver_name(int code) const {
        const Row driver = entry_of(tables_, PEOP, code);
        return driver ? std::optional(pin(driver[PEOP.peopname])) : std::nullopt;
    }

    /// The farms of the tree that the trip serves, once for each of its points.
    std::vector<Farm*> farms_on(const QString& trip) {
        const Table points = tables_[PKT];
        std::vector<Farm*> farms;
        for (const Row& served : tables_[RC].find_all(RC.raice, trip)) {
            // A farm that the constructor left out is not in by_code_, so points on it add
            // nothing.
            const auto farm = by_code_.find(points.find(PKT.pkt, served[RC.pkt])[PKT.gosp]);
            if (farm != by_code_.end()) farms.push_back(&*farm);
        }
        return farms;
    }

    // Climbs from district to region to country and stops at the first missing link, leaving the
    // rest empty for the constructor's is_whole() to notice. The point and the farm are not filled
    // in.
    Place district_place(const QString& rai) const {
        Place place;
        place.district = tables_[RAI].find(RAI.rai, rai);
        if (place.district) place.region = tables_[OBL].find(OBL.obl, place.district[RAI.obl]);
        if (place.region) place.country = tables_[COUNTRY].find(COUNTRY.country, place.region[OBL.country]);
        return place;
    }

    /// The pattern with "dd/MM/yy text" for its "%1".
    static QString entry_text(const QString& pattern, QDate day, const QString& text) {
        // Cuts the century out of the year: "15/03/2024" becomes "15/03/24".
        QString dated = date_text(day).remove(6, 2);
        dated += ' ';
        dated += text;
        // Date and text go in as one argument. With a second arg(), a "%2" typed in a remark could
        // be taken for a place to fill.
        return pattern.arg(dated);
    }

    void add(const QString& gosp, QDate day, const QString& entry) {
        const auto farm = by_code_.find(gosp);
        if (farm != by_code_.end()) farm->months[day.month() - 1] += entry;
    }

    WorkTable farms{"VDR", {COUNTRY.countrynam, OBL.oblname, RAI.rainame, GOSP.gospname, GOSP.gosp}};
    Tables& tables_;
    std::vector<FieldName> month_fields_;
    QHash<QString, Farm> by_code_;  ///< filled once, so that pointers to its farms hold
};

WorkTable farm_months(Tables& tables, const VisitWorkbook& variant, DateRange period) {
    const Hold still = tables.hold_still();
    FarmMonths grid(tables);
    // Either pattern may be null, which leaves that kind of entry out. Runs are added first, so in
    // a shared cell they stand above or before the visits, whatever the dates.
    if (variant.run_entry) grid.add_runs(period, variant.run_entry);
    if (variant.visit_entry) grid.add_visits(period, variant.visit_entry);
    // done() can be called on an rvalue only, hence the move; grid must not be used after it.
    return std::move(grid).done();
}

void write_farms(Sheet& sheet, const WorkTable& farms) {
    std::vector<FieldName> month_fields;
    for (int month = 1; month <= 12; ++month) month_fields.push_back(month_field(month));
    // The template has room for ten farms; with 25, row 10 is repeated 15 more times. This comes
    // before any cell is written, so that no filled row is repeated.
    if (farms.size() > template_rows) sheet.repeat_rows(repeated_row, repeated_row, farms.size() - template_rows);
    for (int rec = 1; const Row& farm : farms) {
        const int line = first_row + rec - 1;
        sheet.set({line, 1}, rec++);
        sheet.set({line, 2},
                  QString("%1, %2 р-н., %3 обл.")
                      .arg(farm[GOSP.gospname].trimmed(), farm[RAI.rainame].trimmed(), farm[OBL.oblname].trimmed()));
        for (int month = 1; month <= 12; ++month) {
            // January goes to column 3 + 1 - 1 = 3 and December to 14, which is N.
            sheet.set({line, january_column + month - 1}, farm[month_fields[month - 1]].text().trimmed());
        }
        // Called once all texts of the row are in, because the height depends on how they wrap.
        sheet.fit_height(line);
    }
}

}  // namespace

void write_visit_workbook(Session& session, const VisitWorkbook& variant, DateRange period) {
    // Taken before any work is done, and handed to time_xls() after the save.
    const QDateTime time_to1 = session.host.now();
    const QString days = QString("з %1р. по %2р.").arg(date_text(period.from), date_text(period.last_day()));

    Workbook book = Workbook::from_template(session.host, "TEM\\fVIDR.XLSX", visits_template);
    Sheet sheet = book.sheet(1);
    // A variant without a title keeps the one that the template has in A1.
    if (variant.title) sheet.set("A1", variant.title);
    sheet.set("A2", QString("за період " + days));
    write_farms(sheet, farm_months(session.tables, variant, period));

    // The slashes of the dates would act as folder separators in the name. replace() applies to
    // the name alone, not to the folder in pcpath_e, because the call binds tighter than the plus.
    const QString path = session.settings.pcpath_e +
                         QString("Відрядження (%1) %2.XLSX").arg(QString(variant.kind), days).replace('/', '.');
    try {
        book.save(session.host, path);
    } catch (const Error&) {
        // A file that is there but cannot be written is probably open in another program, and the
        // user is told so. With no such file the cause lies elsewhere, and the first error goes on
        // unchanged.
        if (!session.host.exists(path)) throw;
        throw Error("Неможливо  створити файл:\n\"" + path + "\"!\nМожливо файл вже відкритий!");
    }
    time_xls(session, time_to1, path);
}

}  // namespace kriostor
