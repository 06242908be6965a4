/*
 * Turns the day's menu sections into an HTML fragment, either printed (variant 0) or published
 * (any other variant). `dayMenu` shows progress on the session's dialogue and reads the sections
 * through `MenuSections::read`. For variant 0 it also writes the workbook, then hands the sections
 * to `html`. `html` writes the title and one piece per section through `printedSection` or
 * `publishedSection`. The parameter those two call `kind` is the separator given to `html`,
 * appended after every row.
 */
#include "core/documents/MenuFragment.h"

#include "core/Dialogue.h"
#include "core/Session.h"
#include "core/calc/ProgressEnd.h"
#include "core/documents/DocumentContext.h"
#include "core/documents/DocumentPaths.h"
#include "core/documents/HtmlText.h"
#include "core/documents/MenuWorkbook.h"

namespace {

// Positions in a stored dish row; the price is read through `MenuSections::price`.
enum Dish { DishName = 2, Yield = 5, Calories = 6 };

// One centred table per section: the escaped section name as caption, a four-column header, a row
// per dish and the total under "Цена". Names, yields and calories are escaped; the price and total
// are already formatted numbers.
QString printedSection(const MenuSection &s, const QString &kind, int moneyDecimals)
{
    QString out = QStringLiteral("<center><table id=\"tip9\" class=\"tip10\">") + kind +
                  QStringLiteral("<tr><td colspan=\"4\"><div id=\"tip8\">") + htmlText(s.name) +
                  QStringLiteral("</div></td></tr>") + kind +
                  QStringLiteral("<tr><td><b>Блюдо</b></td><td width=120><b>&emsp;&emsp;Выход</b></td><td "
                                 "width=120><b>&emsp;&emsp;Цена</b></td></td><td "
                                 "width=120><b>&emsp;&emsp;Калории</b></td></tr>") +
                  kind;
    // Uses the dish row's positions up to 6, so each row is assumed to hold at least seven texts.
    for (const QStringList &dish : s.dishes)
        out += QStringLiteral("<tr><td>") + htmlText(dish.at(DishName)) + QStringLiteral("</td><td>&emsp;&emsp;") +
               htmlText(dish.at(Yield)) + QStringLiteral("</td><td>&emsp;&emsp;") +
               MenuSections::price(dish, moneyDecimals) + QStringLiteral("</td><td>&emsp;&emsp;") +
               htmlText(dish.at(Calories)) + QStringLiteral("</td></tr>") + kind;
    // The total row leaves the first two columns empty, so the total sits under the prices.
    return out + QStringLiteral("<tr><td colspan=\"2\"></td><td>&emsp;&emsp;") + s.total +
           QStringLiteral("</td><td></td></tr>") + kind + QStringLiteral("</table></center><br>");
}

// Rows only, with no table of its own: they go into the single table that `html` opens for the
// published variant. There are three columns and no calories.
QString publishedSection(const MenuSection &s, const QString &kind, int moneyDecimals)
{
    QString out = QStringLiteral("<tr><td colspan=\"3\"><div id=\"tip5\">") + htmlText(s.name) +
                  QStringLiteral("</div></td></tr>") + kind;
    for (const QStringList &dish : s.dishes)
        out += QStringLiteral("<tr><td>") + htmlText(dish.at(DishName)) + QStringLiteral("</td><td>") +
               htmlText(dish.at(Yield)) + QStringLiteral("</td><td>") + MenuSections::price(dish, moneyDecimals) +
               QStringLiteral("</td></tr>") + kind;
    return out + QStringLiteral("<tr><td colspan=\"2\"></td><td>") + s.total + QStringLiteral("</td></tr>") + kind;
}

} // namespace

QString MenuFragment::html(const QVector<MenuSection> &menu, const QString &title, const QString &separator,
                           int variant, int moneyDecimals)
{
    // Variant 0 starts with the "#tip7" title; any other value opens the published table with the
    // title as its header row. An empty menu gives just that opening.
    QString out = variant == 0 ? QStringLiteral("<div id=\"tip7\">") + title + QStringLiteral("</div><br>") + separator
                               : QStringLiteral("<table  class=\"cwdtable\" cellspacing=\"0\" cellpadding=\"1\" "
                                                "border=\"1\"><tr><th  colspan=\"3\">") +
                                     title + QStringLiteral("</th></tr>") + separator;
    for (const MenuSection &s : menu)
        out +=
            variant == 0 ? printedSection(s, separator, moneyDecimals) : publishedSection(s, separator, moneyDecimals);
    // Closes the table opened for the published variant after its last section.
    if (variant == 1)
        out += QStringLiteral("</table><br><br>");
    return out;
}

QString MenuFragment::dayMenu(Session &session, const DocumentContext &c, const QString &separator, int variant,
                              QString *workbookFailure)
{
    Dialogue &dialogue = session.dialogue();
    // Printing and publishing alike: the wait panel closes however this ends.
    ProgressEnd progressEnd(dialogue);
    // The workbook step is announced only when there will be a workbook.
    if (variant == 0)
        dialogue.progress(QStringLiteral("Создаем Меню\rФормируем форму Excel"));
    dialogue.progress(QStringLiteral("Создаем печатную форму меню"));
    const QVector<MenuSection> menu = MenuSections::read(session, c.kind, c.moneyDecimals);
    // The fragment is built whether or not the workbook was saved; `failure` is empty when it was.
    if (variant == 0) {
        const QString failure =
            MenuWorkbook::write(DocumentPaths::workbookFile(session.paths(), c.dateText, c.kind), menu,
                                {session.state().organizationName, c.dateText, c.kind, c.moneyDecimals});
        // A null pointer means the caller does not want the failure text.
        if (workbookFailure)
            *workbookFailure = failure;
    }
    // The title is the context's signature field 14, passed in as it stands.
    return html(menu, c.signatureField(14), separator, variant, c.moneyDecimals);
}
