/*
 * Fills the single sheet of findex.xlsx from ResourceIndex's fixed layout and the stored values,
 * then returns the workbook bytes through XlsxFile::build. Headings go in first, then each field's
 * label, value and note on its own row. The waste rows follow, with the stored level marked.
 */
#include "core/food/ResourceIndexWorkbook.h"

#include "core/documents/SheetCells.h"
#include "core/documents/XlsxFile.h"
#include "core/food/ResourceIndex.h"
#include "core/store/Paths.h"

#include <xlsxwriter.h>

namespace {
using SheetCells::text;

void writeSheet(lxw_workbook *book, lxw_worksheet *sheet, const QMap<QString, QString> &values,
                const QString &organization, const QDate &date)
{
    lxw_format *bold = workbook_add_format(book);
    format_set_bold(bold);
    // The date is text: the readers take D1 as it reads, not as a number.
    lxw_format *asText = workbook_add_format(book);
    // "@" is the text number format, so the date in D1 keeps its written form.
    format_set_num_format(asText, "@");
    lxw_format *percent = workbook_add_format(book);
    // Shows the shares 0.3 and 0.4 as "30%" and "40%".
    format_set_num_format(percent, "0%");
    // Widths of columns A to D in the library's character units.
    const double widths[] = {6.57, 26.14, 56, 45};
    for (int c = 0; c < 4; ++c)
        worksheet_set_column(sheet, c, c, widths[c], nullptr);

    text(sheet, 0, 0, QStringLiteral("Школа"));
    SheetCells::merged(sheet, 0, 1, 2, organization);
    text(sheet, 0, 3, Paths::dateText(date), asText);
    text(sheet, 1, 0, QStringLiteral("Перечень ресурсов раздела Питание"), bold);
    const char *const heads[] = {"№", "Наименование", "Адрес на сайте школы", "Примечание"};
    for (int c = 0; c < 4; ++c)
        text(sheet, 2, c, QString::fromUtf8(heads[c]), bold);
    // Layout rows are 1-based; the library's rows are 0-based, hence the - 1 everywhere below.
    for (const ResourceIndex::Heading &h : ResourceIndex::headings()) {
        worksheet_write_number(sheet, h.row - 1, 0, h.number, nullptr);
        text(sheet, h.row - 1, 1, h.text);
    }
    for (const ResourceIndex::Field &field : ResourceIndex::fields()) {
        // Headings are written before fields. Where a field shares a heading's row, its empty
        // sheet label is skipped by text(), so the heading is not overwritten.
        text(sheet, field.row - 1, 1, field.sheetLabel);
        // A key never stored gives an empty string, which leaves column C empty.
        text(sheet, field.row - 1, 2, values.value(field.key));
        text(sheet, field.row - 1, 3, field.note);
    }
    const QString waste = values.value(ResourceIndex::kWaste);
    for (const ResourceIndex::WasteLevel &level : ResourceIndex::wasteLevels()) {
        if (level.share > 0)
            worksheet_write_number(sheet, level.row - 1, 1, level.share, percent);
        else
            text(sheet, level.row - 1, 1, level.label);
        // At most one level is marked. An empty or unknown stored value matches no level, so no
        // "+" appears.
        if (level.value == waste)
            text(sheet, level.row - 1, 2, QStringLiteral("+"));
    }
    // The instruction goes in column D of the first waste row, row 28 of the blank.
    text(sheet, ResourceIndex::wasteLevels().first().row - 1, 3,
         QStringLiteral("Отметить \"+\" наиболее подходящий ответ"));
}
} // namespace

namespace ResourceIndexWorkbook {

QByteArray build(const QMap<QString, QString> &values, const QString &organization, const QDate &date,
                 const QString &path)
{
    return XlsxFile::build(path, [&](lxw_workbook *book, QString *) {
        // The sheet name is passed as a plain literal, as the blank's own sheet is named.
        lxw_worksheet *sheet = workbook_add_worksheet(book, "Лист1");
        XlsxFile::printLandscapeOnePageWide(sheet);
        writeSheet(book, sheet, values, organization, date);
        return true;
    });
}

} // namespace ResourceIndexWorkbook
