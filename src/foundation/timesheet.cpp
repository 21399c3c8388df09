/*
 * Fills a department's timesheet workbook from a payroll table and the personnel table. tbl_xls
 * starts from the template, writes the head and signature, repeats rows when the employees
 * outnumber the blocks, and then fills one block per employee before saving. The drawing of the
 * template and the filling address the same cells, partly by the constants below and partly by
 * literal addresses such as "E17:T28", so a moved row or column has to change in both.
 */
#include "foundation/timesheet.h"

#include <QRegularExpression>

#include "foundation/export_time.h"
#include "foundation/texts.h"
#include "platform/text/dates.h"
#include "platform/workbook/workbook.h"
#include "schema/trips_tables.h"

namespace kriostor {
namespace {

// The template has room for three employees of four rows each: marks and hours for each half of the month.
constexpr int first_row = 17;
// From the top of a block: marks for days 1 to 15, their hours, marks for days 16 to 31, their
// hours.
constexpr int block_rows = 4;
constexpr int blocks = 3;
// Column E. The second half of a month has up to 16 days, so the day columns run from 5 to 20,
// which is T.
constexpr int first_day_column = 5;
constexpr int signature_row = 32;

void design_columns(SheetDesign& sheet) {
    const CellStyle head{.size = 9, .align = CellStyle::centre, .wrap = true, .border = CellStyle::box};
    const CellStyle name{.wrap = true, .border = CellStyle::box};
    const std::pair<int, const char*> columns[] = {{1, "№ з/п"},      {2, "Прізвище, ім’я, по батькові, посада"},
                                                   {3, "Таб. номер"}, {4, "Стать"},
                                                   {21, "Днів"},      {22, "Годин"},
                                                   {23, "Неявок"},    {24, "Ставка"},
                                                   {25, "Примітка"}};
    for (const auto& [column, caption] : columns) {
        sheet.put({{13, column}, {16, column}}, head, caption);
        for (int row = first_row; row < first_row + blocks * block_rows; row += block_rows) {
            sheet.put({{row, column}, {row + block_rows - 1, column}}, column == 2 ? name : head);
        }
    }
    sheet.put("E13:T14", head, "Відмітки про явки та неявки за числами місяця (годин)");
    // Both halves share these sixteen columns: the upper row reads 01 to 15 and closes with "Х",
    // the lower one reads 16 to 31.
    for (int place = 0; place < 16; ++place) {
        sheet.put(Cell(15, first_day_column + place), head, place < 15 ? p00(place + 1, 2) : "Х");
        sheet.put(Cell(16, first_day_column + place), head, p00(place + 16));
    }
    sheet.grid("E17:T28", head);
}

std::vector<SheetDesign> timesheet_template() {
    SheetDesign sheet{.name = "Табель", .widths = {5, 30, 8, 6}, .landscape = true, .head_rows = {13, 16}};
    // A resize gives its value only to the columns it adds, so the order matters: columns 5 to 20
    // become 4.5 wide, then 21 to 25 become 11.
    sheet.widths.resize(20, 4.5);
    sheet.widths.resize(25, 11);
    const CellStyle centred{.align = CellStyle::centre};
    const CellStyle filled{.align = CellStyle::centre, .shrink = true, .border = CellStyle::underline};
    sheet.put("A2:N2", {.size = 12, .bold = true});
    sheet.put("U3:Y3", centred, "Звітний період");
    sheet.put_row("U4", centred, {"з", "", "", "по", ""});
    sheet.put("V8:X8", {.align = CellStyle::right}, "Дата заповнення");
    for (const char* date : {"V4", "Y4", "Y8"}) sheet.put(date, filled);
    sheet.put("A10:P10", {.size = 12, .bold = true, .align = CellStyle::right},
              "ТАБЕЛЬ ОБЛІКУ ВИКОРИСТАННЯ РОБОЧОГО ЧАСУ за ");
    sheet.put("Q10:W10", {.size = 12, .bold = true});
    design_columns(sheet);
    sheet.put("A32:C32", {}, "Відповідальна особа");
    for (const char* blank : {"D32:J32", "O32:T32", "U32:X32"}) sheet.put(blank, filled);
    return {sheet};
}

/// What the timesheet prints for a letter of absence.
QString rday(const QString& letter, const Settings& settings) {
    // The letters of the table and those of the printed form overlap without agreeing: "О" prints
    // as "В", while a "В" in the table prints as "Х" or "ВВ". A letter not listed here gives "".
    if (letter == "В" || letter == "С") return settings.pidk == "04417253" ? "Х" : "ВВ";
    return letter == "К" ? "ВД" : letter == "О" ? "В" : letter == "Л" ? "ТН" : "";
}

void write_days(Sheet& sheet, int top, const Row& employee, const Settings& settings) {
    for (int day = 1; day <= 31; ++day) {
        const FieldName worked("d" + p00(day));
        const FieldName minutes("m" + p00(day));
        if (!employee.has(worked)) continue;
        // Day 15 lands in column 19 of the first row, day 16 back in column 5 two rows down, and
        // day 31 in column 20.
        const Cell mark =
            day <= 15 ? Cell(top, first_day_column + day - 1) : Cell(top + 2, first_day_column + day - 16);
        const Cell below(mark.row + 1, mark.column);
        const QString entry = employee[worked].text().trimmed();
        // An entry that begins with a number above 0 is a day worked. Anything else, a blank or a
        // zero included, is treated as a letter of absence.
        if (const Decimal hours = Decimal::leading(entry); hours > 0) {
            sheet.set(mark, "Р");
            // The minutes become the decimals as they stand, not a fraction of an hour: 8 hours
            // and 30 minutes are written as 8.30.
            sheet.set(below, hours + (employee.has(minutes) ? employee[minutes].number() / 100 : 0));
        } else {
            sheet.set(mark, rday(entry, settings));
            sheet.set(below, "-");
            for (const Cell cell : {mark, below}) sheet.shade(cell, "00FFFF");
        }
    }
}

void write_head_and_signature(Sheet& sheet, Session& session, const Row& signer) {
    const DateRange month = DateRange::month(session.nyear, session.zv_mis);
    sheet.set({2, 1}, session.settings.pngosp);
    sheet.set({4, 22}, month.from);
    sheet.set({4, 25}, month.last_day());
    // The date of filling in is the last day of the month, whatever day the export runs.
    sheet.set({8, 25}, month.last_day());
    sheet.set({10, 17}, QString("%1 %2 року.").arg(misname(session.zv_mis, 2)).arg(session.nyear));

    // Without a name, as with the empty row passed for a pntabn of 0, the head of the enterprise
    // signs.
    const QString name = signer["namev"].text().trimmed();
    const QString position = name.isEmpty() ? session.settings.pcheff
                                            : session.tables[POS].find(POS.pos, signer["pos"])[POS.posname].trimmed();
    sheet.set({signature_row, 4}, position);
    sheet.set({signature_row, 15}, name.isEmpty() ? session.settings.pncheff : name);
    sheet.set({signature_row, 21},
              QString("%1 %2 %3 року").arg(month.last_day().day()).arg(misname(session.zv_mis, 3)).arg(session.nyear));
}

/// An enterprise's short name often holds quotes, which a file name cannot.
QString file_name(const Session& session, const QString& department) {
    static const QRegularExpression forbidden(R"([\\/:*?"<>|])");
    // One call of arg fills all places in a single pass, so a "%1" inside the short name is not
    // replaced in turn. The folder is added by the caller, since remove would strip its "\" and
    // ":" too.
    return QString("Табель по підрозділу %1 - %2 за %3 %4 року.XLSX")
        .arg(department, session.settings.psname, misname(session.zv_mis, 2), p00(session.nyear))
        .remove(forbidden);
}

}  // namespace

QString tbl_xls(Session& session, const TimesheetSource& source) {
    const QDateTime time_to1 = session.host.now();
    const Table employees = session.tables[TableRef(source.pcpath + "RID\\" + source.pctbl)];
    const Table personnel = session.tables[TableRef("DOV_TN")];

    Workbook book = Workbook::from_template(session.host, "TEM\\TBL_XLS.XLSX", timesheet_template);
    Sheet sheet = book.sheet(1);
    // The signature is addressed by its row in the template, so it is written before repeat_rows
    // adds rows above it.
    write_head_and_signature(sheet, session, source.pntabn > 0 ? personnel.find("tabn", source.pntabn) : Row());
    // With five employees more is 2, and the middle block, rows 21 to 24, is repeated twice.
    if (const int more = employees.record_count() - blocks; more > 0) {
        sheet.repeat_rows(first_row + block_rows, first_row + 2 * block_rows - 1, more);
    }

    int top = first_row;
    for (const Row& employee : employees.rows()) {
        const Row person = personnel.find("tabn", employee["tabn"]);
        const QString position = source.is_heat ? ", " + employee["posname"].text().trimmed() : "";
        sheet.set({top, 1}, employee.recno());
        sheet.set({top, 2}, QString(employee["namep"].text().trimmed() + position));
        sheet.set({top, 3}, employee["tabn"]);
        sheet.set({top, 4}, !person ? " " : person["pol"].whole() == 1 ? "Ч" : "Ж");
        if (employee.has("chsn") && employee["chsn"].number() > 0) sheet.set({top, 24}, employee["chsn"]);
        write_days(sheet, top, employee, session.settings);
        top += block_rows;
    }

    const QString path = session.settings.ppath1c + file_name(session, source.pctbl.right(3));
    book.save(session.host, path);
    time_xls(session, time_to1, path);
    return path;
}

}  // namespace kriostor
