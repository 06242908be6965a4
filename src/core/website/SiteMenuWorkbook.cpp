#include "core/website/SiteMenuWorkbook.h"

#include "core/documents/SheetCells.h"
#include "core/documents/XlsxFile.h"
#include "core/website/SiteMenu.h"

#include <xlsxwriter.h>

namespace {

const char *const kHeads[] = {"Прием пищи", "Раздел",       "№ рец.", "Блюдо", "Выход, г",
                              "Цена",       "Калорийность", "Белки",  "Жиры",  "Углеводы"};
const double kWidths[] = {14, 20, 8, 46, 10, 10, 13, 9, 9, 10};

struct Formats
{
    lxw_format *bold;
    lxw_format *date;
    lxw_format *money;
};

Formats makeFormats(lxw_workbook *book, int moneyDecimals)
{
    Formats f{};
    f.bold = workbook_add_format(book);
    format_set_bold(f.bold);
    format_set_text_wrap(f.bold);
    f.date = workbook_add_format(book);
    format_set_num_format(f.date, "dd.mm.yyyy");
    format_set_align(f.date, LXW_ALIGN_LEFT);
    f.money = workbook_add_format(book);
    const char *money[] = {"0", "0.0", "0.00"};
    format_set_num_format(f.money, money[qBound(0, moneyDecimals, 2)]);
    return f;
}

using SheetCells::number;
using SheetCells::text;

void writeHead(lxw_worksheet *sheet, const SiteMenu &menu, const Formats &f)
{
    for (int c = 0; c < 10; ++c)
        worksheet_set_column(sheet, c, c, kWidths[c], nullptr);
    text(sheet, 0, 0, QStringLiteral("Школа"));
    SheetCells::merged(sheet, 0, 1, 3, menu.organization);
    text(sheet, 0, 4, QStringLiteral("Отд./корп"));
    text(sheet, 0, 5, menu.branch);
    text(sheet, 0, 8, QStringLiteral("День"));
    SheetCells::date(sheet, 0, 9, menu.date, f.date);
    for (int c = 0; c < 10; ++c)
        text(sheet, 2, c, QString::fromUtf8(kHeads[c]), f.bold);
}

void writeDish(lxw_worksheet *sheet, int row, const SiteMenuRow &dish, const Formats &f)
{
    text(sheet, row, 1, dish.sectionLabel);
    text(sheet, row, 2, dish.recipeNumber);
    text(sheet, row, 3, dish.name);
    number(sheet, row, 4, dish.yield);
    number(sheet, row, 5, dish.price, f.money);
    number(sheet, row, 6, dish.calories);
    number(sheet, row, 7, dish.proteins);
    number(sheet, row, 8, dish.fats);
    number(sheet, row, 9, dish.carbohydrates);
}

void writeSheet(lxw_worksheet *sheet, const SiteMenu &menu, const Formats &f)
{
    writeHead(sheet, menu, f);
    int row = 3;
    for (const SiteMeal &meal : menu.meals) {
        text(sheet, row, 0, meal.name);
        for (const SiteMenuRow &dish : meal.rows)
            writeDish(sheet, row++, dish, f);
        ++row; // the blank row that ends a meal: readers walk the rows by it
    }
}

} // namespace

namespace SiteMenuWorkbook {

QByteArray build(const SiteMenu &menu, const QString &path)
{
    return XlsxFile::build(path, [&menu](lxw_workbook *book, QString *) {
        lxw_worksheet *sheet = workbook_add_worksheet(book, "Меню");
        XlsxFile::printLandscapeOnePageWide(sheet);
        writeSheet(sheet, menu, makeFormats(book, menu.moneyDecimals));
        return true;
    });
}

} // namespace SiteMenuWorkbook
