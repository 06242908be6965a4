#include "RationWorkbook.h"

#include "FoodSets.h"
#include "RationDocument.h"
#include "RationSheet.h"
#include "documents/XlsxFile.h"
#include "store/NumberText.h"
#include "store/Paths.h"

#include <xlsxwriter.h>

namespace {

struct Formats
{
    lxw_format *title;
    lxw_format *head;
    lxw_format *cell;
    lxw_format *name;
    lxw_format *flag;
};

Formats makeFormats(lxw_workbook *book)
{
    Formats f{};
    f.title = workbook_add_format(book);
    format_set_bold(f.title);
    format_set_font_size(f.title, 13);
    f.head = workbook_add_format(book);
    format_set_bold(f.head);
    format_set_text_wrap(f.head);
    format_set_border(f.head, LXW_BORDER_THIN);
    format_set_align(f.head, LXW_ALIGN_CENTER);
    f.cell = workbook_add_format(book);
    format_set_border(f.cell, LXW_BORDER_THIN);
    format_set_num_format(f.cell, "0.0#");
    f.name = workbook_add_format(book);
    format_set_border(f.name, LXW_BORDER_THIN);
    format_set_text_wrap(f.name);
    f.flag = workbook_add_format(book);
    format_set_border(f.flag, LXW_BORDER_THIN);
    format_set_num_format(f.flag, "+0.0;-0.0;0");
    format_set_bold(f.flag);
    format_set_font_color(f.flag, LXW_COLOR_RED);
    return f;
}

void text(lxw_worksheet *sheet, int row, int col, const QString &value, lxw_format *format = nullptr)
{
    worksheet_write_string(sheet, row, col, value.toUtf8().constData(), format);
}

// The figure as shown on the page, stored as a number.
void figure(lxw_worksheet *sheet, int row, int col, double value, bool pieces, lxw_format *format)
{
    worksheet_write_number(sheet, row, col, NumberText::toDouble(RationSheet::figure(value, pieces)), format);
}

void head(lxw_worksheet *sheet, const RationSheet &s, const QString &organization, const Formats &f)
{
    text(sheet, 0, 0, organization);
    text(sheet, 1, 0, QStringLiteral("Ведомость контроля за рационом питания"), f.title);
    text(sheet, 2, 0, QStringLiteral("Период: с %1 по %2").arg(Paths::dateText(s.from), Paths::dateText(s.to)));
    text(sheet, 3, 0, QStringLiteral("Приёмы пищи: ") + s.mealsText());
    text(sheet, 4, 0,
         QStringLiteral("Возрастная группа: ") + s.ageText() +
             QStringLiteral("; нетто, г на одного ребёнка (яйцо — шт)"));
    int col = 0;
    text(sheet, 6, col++, QStringLiteral("Группа продуктов"), f.head);
    for (const QDate &day : s.days)
        text(sheet, 6, col++, Paths::dateText(day), f.head);
    for (const char *h : {"В среднем", "Норма", "Отклонение, %"})
        text(sheet, 6, col++, QString::fromUtf8(h), f.head);
}

void row(lxw_worksheet *sheet, int r, const RationRow &line, const Formats &f)
{
    const bool pieces = line.group && FoodSets::kFoodSets[*line.group].pieces;
    int col = 0;
    text(sheet, r, col++, line.name, f.name);
    for (const double grams : line.days)
        figure(sheet, r, col++, grams, pieces, f.cell);
    figure(sheet, r, col++, line.average, pieces, f.cell);
    if (!line.hasNorm()) {
        worksheet_write_blank(sheet, r, col++, f.cell);
        worksheet_write_blank(sheet, r, col, f.cell);
        return;
    }
    figure(sheet, r, col++, line.norm, pieces, f.cell);
    worksheet_write_number(sheet, r, col, line.deviation, line.flagged() ? f.flag : f.cell);
}

} // namespace

namespace RationWorkbook {

QByteArray build(const RationSheet &s, const QString &organization, const QString &target)
{
    return XlsxFile::build(target, [&](lxw_workbook *book, QString *) {
        lxw_worksheet *sheet = workbook_add_worksheet(book, "Ведомость");
        XlsxFile::printLandscapeOnePageWide(sheet);
        const Formats f = makeFormats(book);
        worksheet_set_column(sheet, 0, 0, 34, nullptr);
        worksheet_set_column(sheet, 1, lxw_col_t(s.days.size() + 3), 11, nullptr);
        head(sheet, s, organization, f);
        int r = 7;
        for (const RationRow &line : s.rows)
            row(sheet, r++, line, f);
        r += 1;
        for (const QString &label : RationDocument::signatureLabels()) {
            text(sheet, r, 0, label + QStringLiteral(" ____________________ / ____________________"));
            r += 2;
        }
        return true;
    });
}

} // namespace RationWorkbook
