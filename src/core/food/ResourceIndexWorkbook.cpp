#include "ResourceIndexWorkbook.h"

#include "ResourceIndex.h"
#include "documents/SheetCells.h"
#include "documents/XlsxFile.h"
#include "store/FileReplace.h"
#include "store/Paths.h"

#include <xlsxwriter.h>

namespace {
using SheetCells::text;

void writeSheet(lxw_workbook *book, lxw_worksheet *sheet, const QMap<QString, QString> &values,
                const QString &organization, const QDate &date)
{
    // Headings and labels on one line: a heading runs on over its empty
    // column C, a label fits column B.
    lxw_format *bold = workbook_add_format(book);
    format_set_bold(bold);
    // The date is text: the readers take D1 as it reads, not as a number.
    lxw_format *asText = workbook_add_format(book);
    format_set_num_format(asText, "@");
    worksheet_set_column(sheet, 0, 0, 8, nullptr);
    worksheet_set_column(sheet, 1, 1, 60, nullptr);
    worksheet_set_column(sheet, 2, 2, 60, nullptr);
    worksheet_set_column(sheet, 3, 3, 12, nullptr);

    text(sheet, 0, 0, QStringLiteral("Школа"));
    text(sheet, 0, 1, organization);
    text(sheet, 0, 2, QStringLiteral("Дата"));
    text(sheet, 0, 3, Paths::dateText(date), asText);
    for (const ResourceIndex::Heading &h : ResourceIndex::headings()) {
        text(sheet, h.row - 1, 0, h.number, bold);
        text(sheet, h.row - 1, 1, h.text, bold);
    }
    for (const ResourceIndex::Field &field : ResourceIndex::fields()) {
        text(sheet, field.row - 1, 1, field.label);
        text(sheet, field.row - 1, 2, values.value(field.key));
    }
    const QString waste = values.value(ResourceIndex::kWaste);
    for (const ResourceIndex::WasteLevel &level : ResourceIndex::wasteLevels()) {
        text(sheet, level.row - 1, 1, level.label);
        if (level.value == waste)
            text(sheet, level.row - 1, 2, QStringLiteral("+"));
    }
}
} // namespace

namespace ResourceIndexWorkbook {

void write(const QMap<QString, QString> &values, const QString &organization, const QDate &date, const QString &path)
{
    const QByteArray bytes = XlsxFile::build(path, [&](lxw_workbook *book, QString *) {
        lxw_worksheet *sheet = workbook_add_worksheet(book, "Перечень ресурсов");
        XlsxFile::printLandscapeOnePageWide(sheet);
        writeSheet(book, sheet, values, organization, date);
        return true;
    });
    FileReplace::writeWhole(path, bytes);
}

} // namespace ResourceIndexWorkbook
