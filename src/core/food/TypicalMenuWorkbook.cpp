/*
 * Writes one TypicalMenu as a single-sheet xlsx through libxlsxwriter, with XlsxFile::build
 * supplying the workbook. writeSheet writes the head rows and then hands each day to writeDay. For
 * every meal, writeDay writes the numbering, the dish rows and an "итого" SUM row. The day's total
 * sums those meal total cells, and the sheet ends with an AVERAGE over the day totals. Alongside
 * every formula the code keeps its own running sums in C++ and stores them as the formula's cached
 * value: meal sums feed the day sums, and day sums feed the period average. The formats are made
 * once per workbook and passed down.
 */
#include "core/food/TypicalMenuWorkbook.h"

#include "core/documents/SheetCells.h"
#include "core/documents/XlsxFile.h"
#include "core/food/TypicalMenu.h"
#include "core/store/NumberText.h"

#include <xlsxwriter.h>

namespace {
using SheetCells::number;
using SheetCells::text;

// Each value is a zero-based sheet column (Week is A, Price is L). It also indexes kHeads, kWidths
// and every per-column sums array sized Price + 1.
enum Col { Week, Weekday, Meal, Label, Dish, Weight, Proteins, Fats, Carbohydrates, Calories, Recipe, Price };
const char *const kHeads[] = {"Неделя", "День недели", "Прием пищи", "Раздел меню",  "Блюда",       "Вес блюда, г",
                              "Белки",  "Жиры",        "Углеводы",   "Калорийность", "№ рецептуры", "Цена"};
// Column widths in Excel character units, in Col order.
const double kWidths[] = {7, 8, 11, 12, 40, 9, 8, 8, 9, 13, 12, 9};
// The columns that are summed: weight, nutrients, calories and price.
const int kSummed[] = {Weight, Proteins, Fats, Carbohydrates, Calories, Price};

struct Formats
{
    lxw_format *bold;
    lxw_format *head;
    lxw_format *money;
    lxw_format *boldMoney;
    lxw_format *centred;
};

// moneyDecimals is clamped to 0..2 when choosing the number format, so 3 gives "0.00" and -1 gives
// "0".
Formats makeFormats(lxw_workbook *book, int moneyDecimals)
{
    const char *money[] = {"0", "0.0", "0.00"};
    Formats f{};
    f.bold = workbook_add_format(book);
    format_set_bold(f.bold);
    f.head = workbook_add_format(book);
    format_set_bold(f.head);
    format_set_text_wrap(f.head);
    format_set_align(f.head, LXW_ALIGN_CENTER);
    f.money = workbook_add_format(book);
    format_set_num_format(f.money, money[qBound(0, moneyDecimals, 2)]);
    // Recipe numbers are text: centred, they keep clear of the calories beside them.
    f.centred = workbook_add_format(book);
    format_set_align(f.centred, LXW_ALIGN_CENTER);
    f.boldMoney = workbook_add_format(book);
    format_set_bold(f.boldMoney);
    format_set_num_format(f.boldMoney, money[qBound(0, moneyDecimals, 2)]);
    return f;
}

// Turns a zero-based row and column into an A1 reference, e.g. cell(5, 4) is "E6". A single letter
// covers the twelve columns A–L.
QString cell(int row, int col)
{
    return QChar(QLatin1Char('A').unicode() + col) + QString::number(row + 1);
}

// The figure of a dish for a summed column.
QString figureOf(const SiteMenuRow &dish, int col)
{
    // Only the kSummed columns are passed in; Price and any other column fall through to the
    // price.
    switch (col) {
    case Weight:
        return dish.yield;
    case Proteins:
        return dish.proteins;
    case Fats:
        return dish.fats;
    case Carbohydrates:
        return dish.carbohydrates;
    case Calories:
        return dish.calories;
    default:
        return dish.price;
    }
}

double valueOf(const QString &figure)
{
    // Text that NumberText does not accept as a number adds 0 to the stored sums.
    return NumberText::isNumber(figure) ? NumberText::toDouble(figure) : 0.0;
}

// The cells a total takes in column `col`: the range of rows first…last,
// or the listed rows.
struct Summed
{
    QList<int> rows;
    bool range = false;

    // A range gives e.g. "F6:F8" from its first and last row; a list gives e.g. "F9,F14".
    QString in(int col) const
    {
        if (range)
            return cell(rows.first(), col) + QLatin1Char(':') + cell(rows.last(), col);
        QStringList cells;
        for (int row : rows)
            cells << cell(row, col);
        return cells.join(QLatin1Char(','));
    }
};

// One total row: in each summed column `function` over `summed`, stored with
// the value `values[col]` it gives.
void totalRow(lxw_worksheet *sheet, int row, const QString &function, const Summed &summed, const double values[],
              const Formats &f)
{
    for (int col : kSummed) {
        const QByteArray formula =
            (QLatin1Char('=') + function + QLatin1Char('(') + summed.in(col) + QLatin1Char(')')).toUtf8();
        // Sums of decimals carry binary noise (72.80000000000001); the cell keeps the figure a person gets.
        const double value = NumberText::toDouble(NumberText::fromDouble(values[col]));
        // Price totals take the bold money format; the other totals are just bold.
        worksheet_write_formula_num(sheet, row, col, formula.constData(), col == Price ? f.boldMoney : f.bold, value);
    }
}

void writeHead(lxw_worksheet *sheet, const TypicalMenu &menu, const Formats &f)
{
    for (int c = Week; c <= Price; ++c)
        worksheet_set_column(sheet, c, c, kWidths[c], nullptr);
    text(sheet, 0, 0, QStringLiteral("Школа"));
    SheetCells::merged(sheet, 0, 2, 4, menu.organization);
    text(sheet, 0, 5, QStringLiteral("Утвердил:"));
    text(sheet, 0, 6, QStringLiteral("должность"));
    SheetCells::merged(sheet, 0, 7, 10, menu.position);
    text(sheet, 1, 0, QStringLiteral("Типовое примерное меню приготавливаемых блюд"), f.bold);
    text(sheet, 1, 6, QStringLiteral("фамилия"));
    SheetCells::merged(sheet, 1, 7, 10, menu.person);
    text(sheet, 2, 0, QStringLiteral("Возрастная категория"));
    text(sheet, 2, 4, menu.ageText());
    text(sheet, 2, 6, QStringLiteral("дата"));
    // The approval date goes in as three separate numbers in H3, I3 and J3, with labels under them
    // in row 4.
    worksheet_write_number(sheet, 2, 7, menu.approved.day(), nullptr);
    worksheet_write_number(sheet, 2, 8, menu.approved.month(), nullptr);
    worksheet_write_number(sheet, 2, 9, menu.approved.year(), nullptr);
    text(sheet, 3, 7, QStringLiteral("день"));
    text(sheet, 3, 8, QStringLiteral("месяц"));
    text(sheet, 3, 9, QStringLiteral("год"));
    // Column heads in sheet row 5; the day blocks start below them.
    for (int c = Week; c <= Price; ++c)
        text(sheet, 4, c, QString::fromUtf8(kHeads[c]), f.head);
}

void writeDish(lxw_worksheet *sheet, int row, const SiteMenuRow &dish, const Formats &f)
{
    text(sheet, row, Label, dish.sectionLabel);
    text(sheet, row, Dish, dish.name);
    number(sheet, row, Weight, dish.yield);
    number(sheet, row, Proteins, dish.proteins);
    number(sheet, row, Fats, dish.fats);
    number(sheet, row, Carbohydrates, dish.carbohydrates);
    number(sheet, row, Calories, dish.calories);
    text(sheet, row, Recipe, dish.recipeNumber, f.centred);
    number(sheet, row, Price, dish.price, f.money);
}

// The week and the day within it: numbers on the day's first row; on its
// later meals formulas pointing there, as the readers that count a day by
// its numbers expect.
void writeNumbering(lxw_worksheet *sheet, int row, int firstRow, const TypicalMenu &menu, int number)
{
    // values[col] works because Week is 0 and Weekday is 1. With week 5 and day 7: (7-1)/5+1 = 2
    // and (7-1)%5+1 = 2.
    const double values[] = {double(menu.weekOf(number)), double(menu.weekdayOf(number))};
    for (int col : {Week, Weekday}) {
        // Only the day's first row holds plain numbers; later rows hold e.g. "=A6", with the same
        // number stored as the cached value.
        if (row == firstRow) {
            worksheet_write_number(sheet, row, col, values[col], nullptr);
        } else {
            const QByteArray formula = (QLatin1Char('=') + cell(firstRow, col)).toUtf8();
            worksheet_write_formula_num(sheet, row, col, formula.constData(), nullptr, values[col]);
        }
    }
}

// Writes one cycle day from `row`; returns the row after it and adds the
// day's totals to `dayTotals` (its total row to `totalRows`).
int writeDay(lxw_worksheet *sheet, int row, const TypicalMenu &menu, const TypicalMenu::Day &day, const Formats &f,
             QList<int> &totalRows, double dayTotals[])
{
    QList<int> mealTotals;
    double sums[Price + 1] = {};
    const int firstRow = row;
    for (const SiteMeal &meal : day.meals) {
        writeNumbering(sheet, row, firstRow, menu, day.number);
        text(sheet, row, Meal, meal.name);
        // The meal's name and the numbering share a row with its first dish; no separate heading
        // row is written.
        const int first = row;
        double mealSums[Price + 1] = {};
        for (const SiteMenuRow &dish : meal.rows) {
            writeDish(sheet, row++, dish, f);
            for (int col : kSummed)
                mealSums[col] += valueOf(figureOf(dish, col));
        }
        text(sheet, row, Label, QStringLiteral("итого"), f.bold);
        // Covers the meal's dish rows. Dishes on zero-based rows 5–7 give "=SUM(F6:F8)" for weight
        // on the row just below them.
        totalRow(sheet, row, QStringLiteral("SUM"), {{first, row - 1}, true}, mealSums, f);
        mealTotals << row;
        for (int col : kSummed)
            sums[col] += mealSums[col];
        ++row;
    }
    // A day without meals gets its numbering on the "Итого за день:" row, so every day still shows
    // its week and weekday.
    if (day.meals.isEmpty())
        writeNumbering(sheet, row, firstRow, menu, day.number);
    text(sheet, row, Meal, QStringLiteral("Итого за день:"), f.bold);
    // Without meals the day's total row holds only its label. It is not added to totalRows or
    // dayTotals, so it stays out of the average.
    if (!mealTotals.isEmpty()) {
        // A list, not a range: the meal totals sit between dish rows, e.g. "=SUM(F9,F14)".
        totalRow(sheet, row, QStringLiteral("SUM"), {mealTotals}, sums, f);
        totalRows << row;
        for (int col : kSummed)
            dayTotals[col] += sums[col];
    }
    // The next day starts on the row right after this day's total; there is no blank row between
    // days.
    return row + 1;
}

void writeSheet(lxw_worksheet *sheet, const TypicalMenu &menu, const Formats &f)
{
    writeHead(sheet, menu, f);
    // Zero-based 5 is the sheet's sixth row, right under the heads.
    int row = 5;
    QList<int> totalRows;
    double totals[Price + 1] = {};
    for (const TypicalMenu::Day &day : menu.days)
        row = writeDay(sheet, row, menu, day, f, totalRows, totals);
    // When no day had a meal, no average row is written.
    if (totalRows.isEmpty())
        return;
    ++row; // a blank row before the period's average
    text(sheet, row, Meal, QStringLiteral("Среднее значение за период:"), f.bold);
    for (int col : kSummed)
        totals[col] /= totalRows.size();
    totalRow(sheet, row, QStringLiteral("AVERAGE"), {totalRows}, totals, f);
}

} // namespace

namespace TypicalMenuWorkbook {

QByteArray build(const TypicalMenu &menu, const QString &path)
{
    return XlsxFile::build(path, [&menu](lxw_workbook *book, QString *) {
        // The only sheet: landscape, printed one page wide, formats made with the menu's money
        // decimals.
        lxw_worksheet *sheet = workbook_add_worksheet(book, "Типовое меню");
        XlsxFile::printLandscapeOnePageWide(sheet);
        writeSheet(sheet, menu, makeFormats(book, menu.moneyDecimals));
        return true;
    });
}

} // namespace TypicalMenuWorkbook
