#include "core/ration/RationWorkbook.h"

#include "core/documents/XlsxFile.h"
#include "core/ration/RationDocument.h"
#include "core/ration/RationSheet.h"
#include "core/store/NumberText.h"
#include "core/store/Paths.h"

#include <xlsxwriter.h>

namespace {

struct Formats
{
    lxw_format *title;
    lxw_format *head;
    lxw_format *cell;
    lxw_format *name;
    lxw_format *deviation;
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
    // A deviation shows its sign either way, as on the page.
    f.deviation = workbook_add_format(book);
    format_set_border(f.deviation, LXW_BORDER_THIN);
    format_set_num_format(f.deviation, "+0.0;-0.0;0");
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

// The figure as worked out, only the noise of binary fractions rounded off:
// the deviation recomputed from the norm and average cells is the sheet's.
void exactFigure(lxw_worksheet *sheet, int row, int col, double value, lxw_format *format)
{
    worksheet_write_number(sheet, row, col,
                           NumberText::toDouble(NumberText::roundText(NumberText::fromDouble(value), 6)), format);
}

// A head cell over `rows` rows and `cols` columns.
void headCell(lxw_worksheet *sheet, int row, int col, int rows, int cols, const QString &value, lxw_format *format)
{
    if (rows == 1 && cols == 1)
        text(sheet, row, col, value, format);
    else
        worksheet_merge_range(sheet, lxw_row_t(row), lxw_col_t(col), lxw_row_t(row + rows - 1),
                              lxw_col_t(col + cols - 1), value.toUtf8().constData(), format);
}

constexpr int kHeadRow = 6;

void head(lxw_worksheet *sheet, const RationSheet &s, const QString &organization, const Formats &f)
{
    text(sheet, 0, 0, organization);
    text(sheet, 1, 0, RationDocument::title(s), f.title);
    int r = 2;
    for (const QString &line : RationDocument::headLines(s))
        text(sheet, r++, 0, line);
    int col = 0;
    for (const QString &h : RationDocument::leadingHeads())
        headCell(sheet, kHeadRow, col++, 2, 1, h, f.head);
    headCell(sheet, kHeadRow, col, 1, int(s.days.size()), RationDocument::daysHead(), f.head);
    for (const QDate &day : s.days)
        text(sheet, kHeadRow + 1, col++, Paths::dateText(day), f.head);
    for (const QString &h : RationDocument::trailingHeads())
        headCell(sheet, kHeadRow, col++, 2, 1, h, f.head);
}

void row(lxw_worksheet *sheet, int r, int number, const RationRow &line, const Formats &f)
{
    int col = 0;
    worksheet_write_number(sheet, r, col++, number, f.cell);
    text(sheet, r, col++, line.condition.isEmpty() ? line.name : line.name + QLatin1Char('\n') + line.condition,
         f.name);
    if (line.hasNorm())
        exactFigure(sheet, r, col++, line.norm, f.cell);
    else
        text(sheet, r, col++, RationDocument::normText(line), f.name);
    for (const double amount : line.days)
        figure(sheet, r, col++, amount, line.pieces, f.cell);
    exactFigure(sheet, r, col++, line.average, f.cell);
    if (line.hasNorm())
        worksheet_write_number(sheet, r, col, line.deviation, line.flagged() ? f.flag : f.deviation);
    else
        worksheet_write_blank(sheet, r, col, f.cell);
}

} // namespace

namespace RationWorkbook {

QByteArray build(const RationSheet &s, const QString &organization, const QString &target)
{
    return XlsxFile::build(target, [&](lxw_workbook *book, QString *) {
        lxw_worksheet *sheet = workbook_add_worksheet(book, "Ведомость");
        XlsxFile::printLandscapeOnePageWide(sheet);
        const Formats f = makeFormats(book);
        worksheet_set_column(sheet, 0, 0, 5, nullptr);
        worksheet_set_column(sheet, 1, 1, 34, nullptr);
        worksheet_set_column(sheet, 2, lxw_col_t(s.days.size() + 4), 11, nullptr);
        head(sheet, s, organization, f);
        int r = kHeadRow + 2;
        for (int i = 0; i < s.rows.size(); ++i)
            row(sheet, r++, i + 1, s.rows.at(i), f);
        r += 1;
        for (const QString &line : RationDocument::footLines(s)) {
            text(sheet, r, 0, line);
            r += 2;
        }
        for (const RationDocument::Signature &signature : RationDocument::signatures()) {
            text(sheet, r, 0, RationDocument::signatureLine(signature));
            r += 2;
        }
        return true;
    });
}

} // namespace RationWorkbook
