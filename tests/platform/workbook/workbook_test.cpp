/*
 * Checks workbooks by having independent Python readers open the result: openpyxl for workbooks
 * made from a template, xlrd for flat Excel 5 files. Most tests pass the `timesheet` design to
 * Workbook::from_template, change cells through Sheet and hand the book to `expect_seen`, which
 * saves it and compares printed values. The template lives at `path` in a temporary tree, and once
 * a file is there it takes precedence over the design.
 */
#include "platform/workbook/workbook.h"

#include "platform/text/error.h"
#include "platform/workbook/excel5.h"
#include "support/outside.h"
#include "support/printers.h"
#include "support/temp_tree.h"

namespace kriostor {
namespace {

// The tests rely on these row numbers: title in 1, headings in 2, a bordered block in 3 and 4,
// nothing in 5, the signature line in 6.
std::vector<SheetDesign> timesheet() {
    const CellStyle boxed{.wrap = true, .border = CellStyle::box, .format = "0.00"};
    SheetDesign sheet{
        .name = "Табель", .widths = {5, 30, 12}, .heights = {{3, 25}}, .landscape = true, .head_rows = {2, 2}};
    // The text mixes characters that XML must escape with a %1 that QString::arg would replace;
    // both must come back unchanged.
    sheet.put("A1:C1", {.size = 14, .bold = true, .align = CellStyle::centre}, "Табель <100%1> & Ко");
    sheet.put_row("A2", {.fill = "DDEEFF"}, {"№", "Прізвище", "Години"});
    sheet.grid("A3:C4", boxed);
    // Joins the first column of the block over both rows, so that repeating the block has a merged
    // range to carry along.
    sheet.put("A3:A4", boxed);
    sheet.put("A6:C6", {.italic = true}, "Підпис");
    return {sheet, {.name = "Зворот", .one_page = true}};
}

struct Workbooks : testing::Test, TempTree {
    /// What openpyxl prints for each expression, where `book` is the workbook and `s` its first sheet.
    void expect_seen(const Workbook& book, const std::vector<std::pair<QString, QString>>& seen) {
        book.save(host, "D:\\_ Bulls\\Звіт.XLSX");
        QString script = "import openpyxl\nbook = openpyxl.load_workbook(sys.argv[1])\ns = book.worksheets[0]\n";
        // Each expression prints one line, which ties line i to expression i. A value with a line
        // break would shift those after it, so such a value is wrapped in repr().
        for (const auto& [expression, printed] : seen) script += "print(" + expression + ")\n";
        const QStringList lines = run_python(script, {host.host_path("D:\\_ Bulls\\Звіт.XLSX")}).split('\n');
        // value() yields an empty string past the end, so a script that stops early shows up as
        // mismatches, not as an index out of range.
        for (size_t i = 0; i < seen.size(); ++i)
            EXPECT_EQ(lines.value(i), seen[i].second) << seen[i].first.toStdString();
    }

    /// What xlrd prints of a flat file.
    QString flat(const WorkTable& table, const QString& script) {
        host.write_file("FLAT.XLS", excel5_file(table));
        return run_python("import xlrd\nbook = xlrd.open_workbook(sys.argv[1], formatting_info=True)\n" + script,
                          {host.host_path("FLAT.XLS")});
    }

    const QString path = "TEM\\TBL.XLSX";
};

TEST_F(Workbooks, AMissingTemplateIsWrittenFromItsDesign) {
    const Workbook book = Workbook::from_template(host, path, timesheet);
    EXPECT_TRUE(host.exists(path));
    expect_seen(
        book,
        {
            {"book.sheetnames, s['A1'].value", "['Табель', 'Зворот'] Табель <100%1> & Ко"},
            {"s['A1'].font.b, s['A1'].font.sz, s['A1'].alignment.horizontal", "True 14.0 center"},
            {"s['B2'].fill.fgColor.rgb, s['B3'].fill.patternType, s['A4'].border.bottom.style", "FFDDEEFF None thin"},
            {"s.column_dimensions['B'].width, s.page_setup.orientation, s.freeze_panes", "30.0 landscape A3"},
            {"s.print_title_rows.replace('$', ''), book['Зворот'].page_setup.fitToHeight", "2:2 1"},
        });
}

TEST_F(Workbooks, CellsKeepTheirStyleAndATextIsNeverAFormula) {
    Workbook book = Workbook::from_template(host, path, timesheet);
    Sheet sheet = book.sheet(1);
    sheet.set("C3", 1234.56_d);
    sheet.set("B3", "=1+1");
    // This is row 4, column 2, hence B4. XML cannot hold the character \x01, so it is dropped,
    // while the leading blank and the line break stay.
    sheet.set({4, 2}, " 007\x01\n<&>");
    sheet.set("A2", Value());
    // Row 5 is empty in the design, and AB is filled before Z. By letters AB precedes Z, but as
    // column 28 it belongs after column 26. The date is expected back as the text 05/03/2024.
    sheet.set("AB5", QDate(2024, 3, 5));
    sheet.set("Z5", 5);
    // The new fill must leave the number format and border of C3 alone, and must not spread to C4,
    // which was designed with the same style.
    sheet.shade("C3", "00FFFF");
    book.sheet(2).set("E13", "сперма бугая");
    // Sheets count from 1 and the design has two, so 3 is the first number out of range.
    EXPECT_THROW(book.sheet(3), Error);
    expect_seen(book, {
                          {"s['C3'].value, s['C3'].data_type, s['C3'].number_format, s['C3'].border.left.style",
                           "1234.56 n 0.00 thin"},
                          {"s['B3'].value, s['B3'].data_type, repr(s['B4'].value)", R"(=1+1 s ' 007\n<&>')"},
                          {"s['A2'].value, s['Z5'].value, s['AB5'].value", "None 5 05/03/2024"},
                          {"s['C3'].fill.fgColor.rgb, s['C4'].fill.patternType", "FF00FFFF None"},
                          {"book['Зворот']['E13'].value", "сперма бугая"},
                      });
}

TEST_F(Workbooks, RepeatedRowsBringTheirStylesAndPushTheRestDown) {
    Workbook book = Workbook::from_template(host, path, timesheet);
    // The last argument counts the added copies, so two more blocks follow the original: rows 3-4,
    // 5-6 and 7-8. The four new rows move the signature from row 6 to row 10, and row 7 inherits
    // the height 25 of row 3.
    book.sheet(1).repeat_rows(3, 4, 2);
    book.sheet(1).set("B8", "останній");
    expect_seen(book, {
                          {"*sorted(map(str, s.merged_cells.ranges))", "A10:C10 A1:C1 A3:A4 A5:A6 A7:A8"},
                          {"s['B8'].value, s['B6'].value, s['B8'].border.top.style, s.row_dimensions[7].height",
                           "останній None thin 25.0"},
                          {"s['A10'].value, s['A10'].font.i", "Підпис True"},
                      });
}

// A sheet of some megabyte is packed in pieces, which must join into one sound stream.
TEST_F(Workbooks, ALargeSheetComesBackWhole) {
    constexpr int rows = 4000;
    Workbook book = Workbook::from_template(host, path, timesheet);
    Sheet sheet = book.sheet(1);
    sheet.repeat_rows(3, 3, rows);
    // Fills rows 3 to 4002. The numbers in column C therefore add up to 4002 × 4003 / 2 less the
    // missing 1 and 2, which is 8,010,000.
    for (int row = 3; row < rows + 3; ++row) {
        sheet.set({row, 2}, QString("Господарство № %1 & Ко, <рядок> %1").arg(row));
        sheet.set({row, 3}, row);
    }
    const QByteArray bytes = book.bytes();
    EXPECT_LT(bytes.size(), 1'000'000);
    expect_seen(book, {
                          {"s['B3'].value, s['B4002'].value", "Господарство № 3 & Ко, <рядок> 3 "
                                                              "Господарство № 4002 & Ко, <рядок> 4002"},
                          {"sum(s.cell(row, 3).value for row in range(3, 4003))", QString::number(4002 * 4003 / 2 - 3)},
                      });
}

TEST_F(Workbooks, ATemplateSavedByAnotherProgramIsUsedAsItIs) {
    host.make_folder("TEM");
    run_python(R"(
import openpyxl
book = openpyxl.Workbook()
s = book.active
s['A1'], s['A2'], s['B2'], s['A3'] = 'Мій заголовок', 'старе', '=1+1', 'кінець'
s['A2'].font = openpyxl.styles.Font(bold=True)
s.print_area = 'A1:B3'
book.save(sys.argv[1]))",
               {host.host_path(path)});
    Workbook book = Workbook::from_template(host, path, timesheet);
    // One copy of row 2 goes in below it: the old A3 moves to A4, the print area grows from A1:B3
    // to A1:B4, and the new A3 is bold like A2.
    book.sheet(1).repeat_rows(2, 2, 1);
    book.sheet(1).set("A3", "нове");
    book.sheet(1).set("B3", 7);
    expect_seen(book, {
                          {"*[cell.value for cell in s['A']], s['B3'].value, s['A3'].font.b",
                           "Мій заголовок старе нове кінець 7 True"},
                          {"'$A$1:$B$4' in str(s.print_area)", "True"},
                      });
}

TEST_F(Workbooks, EachWorkbookStartsFromTheTemplateAsTheDiskHasIt) {
    {
        // These changes stay in memory, as this book is not saved. If they leaked into the next
        // one, A6 would read "перший" and the sheet would be longer than 6 rows.
        Workbook first = Workbook::from_template(host, path, timesheet);
        first.sheet(1).repeat_rows(3, 4, 2);
        first.sheet(1).set("A6", "перший");
        first.sheet(1).shade("C3", "00FFFF");
    }
    expect_seen(Workbook::from_template(host, path, timesheet),
                {{"s['A6'].value, s.max_row, s['C3'].fill.patternType", "Підпис 6 None"}});

    // The file is replaced under the same path, so a template remembered from the earlier calls
    // would show the old title here.
    run_python("import openpyxl\nbook = openpyxl.Workbook()\nbook.active['A1'] = 'Новий'\nbook.save(sys.argv[1])",
               {host.host_path(path)});
    expect_seen(Workbook::from_template(host, path, timesheet), {{"s['A1'].value, s.max_row", "Новий 1"}});
}

TEST_F(Workbooks, ADamagedTemplateIsNamedAndKept) {
    host.make_folder("TEM");
    host.write_file(path, "not a workbook");
    EXPECT_THAT([&] { Workbook::from_template(host, path, timesheet); },
                testing::ThrowsMessage<Error>(testing::HasSubstr("TBL.XLSX")));
    // The design must not overwrite a file that cannot be read.
    EXPECT_EQ(host.read_file(path), "not a workbook");
}

TEST_F(Workbooks, AFlatFileIsExcel5InCodePage1251) {
    WorkTable table("SPERO_Y", {TextField("oblname", 30), NumberField("sum", 12, 2), DateField("dat")});
    table.append({{"oblname", "Київська ґ"}, {"sum", -12.35_d}, {"dat", QDate(2024, 3, 5)}});
    // Fields left out of a row still get their cells: the number comes back as 0.0 and the date as
    // an empty text. In the row above, 45356 is the Excel day number of 5 March 2024.
    table.append({{"oblname", "=1+1"}});
    EXPECT_EQ(flat(table, R"(
s = book.sheet_by_index(0)
print(book.biff_version, book.codepage, s.cell_type(1, 2) == xlrd.XL_CELL_DATE)
for row in range(s.nrows): print(s.row_values(row)))"),
              "50 1251 True\n['oblname', 'sum', 'dat']\n['Київська ґ', -12.35, 45356.0]\n['=1+1', 0.0, '']");
}

TEST_F(Workbooks, ALongFlatFileGoesOnToFurtherSheets) {
    WorkTable table("LONG", {WholeField("n", 6), MemoField("note")});
    // Over 7 MB: the container needs more sectors for its own table than its header can list.
    for (int n = 1; n <= 30'000; ++n) table.append({{"n", n}, {"note", QString(300, u'я')}});
    EXPECT_EQ(flat(table, "for s in book.sheets(): print(s.nrows, s.cell_value(-1, 0), len(s.cell_value(-1, 1)))"),
              "16384 16383.0 255\n13618 30000.0 255");
}

}  // namespace
}  // namespace kriostor
