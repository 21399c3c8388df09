/*
 * Turns sheets described in code into the bytes of an .xlsx file, a zip of XML parts that refer to
 * one another by id and number. A SheetDesign gathers cells and merged ranges; design_workbook
 * then writes sheet after sheet, and one Styles object shared by them hands out the style numbers
 * as the cells are written. So the styles part can only follow the last sheet, and the list of
 * content types comes after the parts it names. The XML is joined as text, with cell texts, sheet
 * names and number formats escaped on the way in.
 */
#include "platform/workbook/design.h"

#include "platform/transfer/zip.h"

namespace kriostor {
namespace {

constexpr auto main_namespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr auto relation_kinds = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The schema wants at least one child in <cols> and <mergeCells>, so an empty list has to drop its
// element as well. The xml argument is built by the caller even when it is not wanted.
QString tag_if(bool wanted, const QString& xml) {
    return wanted ? xml : QString();
}

/// Every style gets a font, a fill and a number format of its own, so that one number finds them all.
class Styles {
public:
    // The number is the style's place in styles_. Equal styles share one, and the list only grows
    // at its end, so numbers already written into a sheet stay right.
    qsizetype number_of(const CellStyle& style) {
        if (!styles_.contains(style)) styles_ << style;
        return styles_.indexOf(style);
    }

    // Place i in styles_ becomes font i, fill 2 + i and format 164 + i. Style 3 with a fill and a
    // format thus refers to font 3, fill 5 and format 167. Formats carry their number with them,
    // so those of styles without one are simply left out.
    QString xml() const {
        QString formats, fonts, fills, cell_formats;
        for (qsizetype i = 0; i < styles_.size(); ++i) {
            const CellStyle& style = styles_[i];
            formats += tag_if(!style.format.isEmpty(), QString(R"(<numFmt numFmtId="%1" formatCode="%2"/>)")
                                                           .arg(first_own_format + i)
                                                           .arg(style.format.toHtmlEscaped()));
            fonts += QString(R"(<font>%1%2<sz val="%3"/><name val="Arial"/><charset val="204"/></font>)")
                         .arg(tag_if(style.bold, "<b/>"), tag_if(style.italic, "<i/>"), QString::number(style.size));
            // Fills are found by their place alone. A style without a fill therefore still adds a
            // white one, which cell_format does not refer to; skipping it would shift the fills of
            // the styles after it.
            fills += QString(R"(<fill><patternFill patternType="solid"><fgColor rgb="FF%1"/></patternFill></fill>)")
                         .arg(style.fill.isEmpty() ? "FFFFFF" : style.fill);
            cell_formats += cell_format(style, i);
        }
        // Spreadsheets reserve the first two fills, "none" and "gray125", for themselves. The
        // three borders stand in the order of CellStyle::Border, whose value is written as the
        // borderId.
        return QString(R"(<styleSheet xmlns="%1">%2<fonts>%3</fonts>)"
                       R"(<fills><fill><patternFill patternType="none"/></fill>)"
                       R"(<fill><patternFill patternType="gray125"/></fill>%4</fills>)"
                       R"(<borders><border/><border><left style="thin"/><right style="thin"/><top style="thin"/>)"
                       R"(<bottom style="thin"/></border><border><bottom style="thin"/></border></borders>)"
                       R"(<cellStyleXfs><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)"
                       R"(<cellXfs>%5</cellXfs>)"
                       R"(<cellStyles><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles></styleSheet>)")
            .arg(main_namespace, tag_if(!formats.isEmpty(), "<numFmts>" + formats + "</numFmts>"), fonts, fills,
                 cell_formats);
    }

private:
    // The numbers below these are the spreadsheet's own.
    static constexpr int first_own_format = 164;
    static constexpr int first_own_fill = 2;

    // Align and Level index these arrays, so the order of the enumerators and of the words must
    // change together. The flags are written as 1 or 0.
    static QString cell_format(const CellStyle& style, qsizetype number) {
        constexpr const char* aligns[] = {"general", "left", "center", "right"};
        constexpr const char* levels[] = {"center", "top", "bottom"};
        return QString(R"(<xf numFmtId="%1" fontId="%2" fillId="%3" borderId="%4" xfId="0" applyNumberFormat="1" )"
                       R"(applyFont="1" applyFill="1" applyBorder="1" applyAlignment="1"><alignment horizontal="%5" )"
                       R"(vertical="%6" wrapText="%7" shrinkToFit="%8" textRotation="%9"/></xf>)")
            .arg(style.format.isEmpty() ? 0 : first_own_format + number)
            .arg(number)
            .arg(style.fill.isEmpty() ? 0 : first_own_fill + number)
            .arg(style.border)
            .arg(aligns[style.align], levels[style.level])
            .arg(style.wrap)
            .arg(style.shrink)
            .arg(style.upright ? 90 : 0);
    }

    // Style 0 is the default one. Rows and columns that name no style fall back to it, so it has
    // to be there before the first cell asks for a number.
    QList<CellStyle> styles_{CellStyle{}};
};

// Cells are sorted by row, then by column, so appending each to its row's text leaves the row
// ordered from left to right, as the format requires.
QString rows_xml(const SheetDesign& sheet, Styles& styles) {
    std::map<int, QString> rows;
    // A row with a height but no cells needs an entry too, or its height would not be written.
    for (const auto& [row, height] : sheet.heights) rows[row];
    for (const auto& [cell, content] : sheet.cells) {
        const QString text = R"( t="inlineStr"><is><t xml:space="preserve">)" + content.text.toHtmlEscaped();
        // Asking for the number also registers the style. The text is joined on with + after arg()
        // has done its work, so a "%1" typed in a cell is not taken for a place to fill.
        rows[cell.row] += QString(R"(<c r="%1" s="%2")").arg(cell.name()).arg(styles.number_of(content.style)) +
                          (content.text.isEmpty() ? QString("/>") : text + "</t></is></c>");
    }
    QString xml;
    for (const auto& [row, cells] : rows) {
        xml += QString(R"(<row r="%1")").arg(row);
        if (sheet.heights.contains(row)) xml += QString(R"( ht="%1" customHeight="1")").arg(sheet.heights.at(row));
        xml += '>' + cells + "</row>";
    }
    return xml;
}

// The child elements must keep this order, which the schema prescribes. Writing the rows also adds
// their styles to `styles`.
QString sheet_xml(const SheetDesign& sheet, Styles& styles) {
    QString columns, merged;
    for (size_t i = 0; i < sheet.widths.size(); ++i) {
        columns += QString(R"(<col min="%1" max="%1" width="%2" customWidth="1"/>)").arg(i + 1).arg(sheet.widths[i]);
    }
    for (const CellRange& range : sheet.merged) merged += QString(R"(<mergeCell ref="%1"/>)").arg(range.name());
    // Everything down to the last head row is frozen, including rows above the first head row.
    // With head_rows {3, 3}, three rows stay and the scrolling part begins at A4.
    const int frozen = sheet.head_rows.second;
    const QString pane = QString(R"(<pane ySplit="%1" topLeftCell="A%2" activePane="bottomLeft" state="frozen"/>)")
                             .arg(frozen)
                             .arg(frozen + 1);
    // A fitToHeight of 0 means as many pages down as needed, while the width is still fitted to
    // one page. This arg() fills all places in one pass, so a "%1" within the rows is left alone.
    return QString(R"(<worksheet xmlns="%1"><sheetPr><pageSetUpPr fitToPage="1"/></sheetPr><sheetViews>)"
                   R"(<sheetView showGridLines="0" workbookViewId="0">%2</sheetView></sheetViews>)"
                   R"(%3<sheetData>%4</sheetData>%5<printOptions horizontalCentered="1"/>)"
                   R"(<pageMargins left="0.5" right="0.4" top="0.4" bottom="0.4" header="0.2" footer="0.2"/>)"
                   R"(<pageSetup paperSize="9" fitToHeight="%6" orientation="%7"/></worksheet>)")
        .arg(main_namespace, tag_if(frozen > 0, pane), tag_if(!columns.isEmpty(), "<cols>" + columns + "</cols>"),
             rows_xml(sheet, styles), tag_if(!merged.isEmpty(), "<mergeCells>" + merged + "</mergeCells>"),
             sheet.one_page ? "1" : "0", sheet.landscape ? "landscape" : "portrait");
}

// The id "sheet1" must match the relation that design_workbook writes for the same sheet.
QString workbook_xml(const std::vector<SheetDesign>& sheets) {
    QString list, titles;
    for (size_t i = 0; i < sheets.size(); ++i) {
        QString name = sheets[i].name.toHtmlEscaped();
        list += QString(R"(<sheet sheetId="%1" r:id="sheet%1" name="%2"/>)").arg(i + 1).arg(name);
        if (const auto [first, last] = sheets[i].head_rows; last > 0) {
            // localSheetId counts sheets from 0, unlike sheetId. The name is filled in last, so
            // that a "%2" in it stays text, and its apostrophes are doubled because it stands
            // between apostrophes.
            titles += QString(R"(<definedName name="_xlnm.Print_Titles" localSheetId="%1">'%4'!$%2:$%3</definedName>)")
                          .arg(i)
                          .arg(first)
                          .arg(last)
                          .arg(name.replace('\'', "''"));
        }
    }
    return QString(R"(<workbook xmlns="%1" xmlns:r="%2"><bookViews><workbookView/></bookViews>)"
                   R"(<sheets>%3</sheets>%4</workbook>)")
        .arg(main_namespace, relation_kinds, list,
             tag_if(!titles.isEmpty(), "<definedNames>" + titles + "</definedNames>"));
}

QString relation(const QString& id, const char* kind, const QString& target) {
    return QString(R"(<Relationship Id="%1" Type="%2/%3" Target="%4"/>)").arg(id, relation_kinds, kind, target);
}

QString relations_xml(const QString& relations) {
    return R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)" + relations +
           "</Relationships>";
}

}  // namespace

// The first corner must be the upper left one: for swapped corners grid makes no cells, and at()
// may find none to take the text.
void SheetDesign::put(CellRange range, const CellStyle& style, const QString& text) {
    // Each cell of a merged range draws its own part of the border.
    grid(range, style);
    cells.at(range.first).text = text;
    // Merged ranges may not overlap, so the earlier ones that share a cell with this range go.
    // C1:D2 removes A1:C1, as both hold C1; A1 and B1 stay as single cells with their style and
    // text.
    std::erase_if(merged, [&](const CellRange& earlier) {
        return earlier.first.row <= range.last.row && range.first.row <= earlier.last.row &&
               earlier.first.column <= range.last.column && range.first.column <= earlier.last.column;
    });
    if (range.first != range.last) merged.push_back(range);
}

void SheetDesign::put_row(Cell first, const CellStyle& style, const QStringList& texts) {
    for (int i = 0; i < texts.size(); ++i) put(Cell(first.row, first.column + i), style, texts[i]);
}

// Whatever the cells held before is replaced, their text included.
void SheetDesign::grid(CellRange range, const CellStyle& style) {
    for (int row = range.first.row; row <= range.last.row; ++row) {
        for (int column = range.first.column; column <= range.last.column; ++column) cells[{row, column}] = {style};
    }
}

QByteArray design_workbook(const std::vector<SheetDesign>& sheets) {
    ZipWriter zip;
    QString types, relations;
    // A part with a type is also listed by name among the content types. Without one, the default
    // for its extension, "rels" or "xml", applies.
    const auto add = [&](const QString& name, const QString& xml, const char* type = nullptr) {
        zip.add(name, (R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)" + xml).toUtf8());
        if (!type) return;
        types += QString(R"(<Override PartName="/%1" ContentType="application/)"
                         R"(vnd.openxmlformats-officedocument.spreadsheetml.%2+xml"/>)")
                     .arg(name, type);
    };

    Styles styles;
    for (size_t i = 0; i < sheets.size(); ++i) {
        const QString id = QString("sheet%1").arg(i + 1);
        add("xl/worksheets/" + id + ".xml", sheet_xml(sheets[i], styles), "worksheet");
        relations += relation(id, "worksheet", "worksheets/" + id + ".xml");
    }
    // By now each sheet has asked for its style numbers. Written earlier, this part would lack
    // styles that the cells refer to.
    add("xl/styles.xml", styles.xml(), "styles");
    add("xl/workbook.xml", workbook_xml(sheets), "sheet.main");
    add("xl/_rels/workbook.xml.rels", relations_xml(relations + relation("styles", "styles", "styles.xml")));
    add("_rels/.rels", relations_xml(relation("workbook", "officeDocument", "xl/workbook.xml")));
    // This comes last because `types` is complete only after the other parts have been added.
    add("[Content_Types].xml",
        R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
        R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
        R"(<Default Extension="xml" ContentType="application/xml"/>)" +
            types + "</Types>");
    return zip.finish();
}

}  // namespace kriostor
