#include "core/documents/MenuFragment.h"

#include "core/Dialogue.h"
#include "core/Session.h"
#include "core/calc/ProgressEnd.h"
#include "core/documents/DocumentContext.h"
#include "core/documents/DocumentPaths.h"
#include "core/documents/HtmlText.h"
#include "core/documents/MenuWorkbook.h"

namespace {

enum Dish { DishName = 2, Yield = 5, Calories = 6 };

QString printedSection(const MenuSection &s, const QString &r, int tochDeng)
{
    QString out = QStringLiteral("<center><table id=\"tip9\" class=\"tip10\">") + r +
                  QStringLiteral("<tr><td colspan=\"4\"><div id=\"tip8\">") + htmlText(s.name) +
                  QStringLiteral("</div></td></tr>") + r +
                  QStringLiteral("<tr><td><b>Блюдо</b></td><td width=120><b>&emsp;&emsp;Выход</b></td><td "
                                 "width=120><b>&emsp;&emsp;Цена</b></td></td><td "
                                 "width=120><b>&emsp;&emsp;Калории</b></td></tr>") +
                  r;
    for (const QStringList &dish : s.dishes)
        out += QStringLiteral("<tr><td>") + htmlText(dish.at(DishName)) + QStringLiteral("</td><td>&emsp;&emsp;") +
               htmlText(dish.at(Yield)) + QStringLiteral("</td><td>&emsp;&emsp;") +
               MenuSections::price(dish, tochDeng) + QStringLiteral("</td><td>&emsp;&emsp;") +
               htmlText(dish.at(Calories)) + QStringLiteral("</td></tr>") + r;
    return out + QStringLiteral("<tr><td colspan=\"2\"></td><td>&emsp;&emsp;") + s.total +
           QStringLiteral("</td><td></td></tr>") + r + QStringLiteral("</table></center><br>");
}

QString publishedSection(const MenuSection &s, const QString &r, int tochDeng)
{
    QString out = QStringLiteral("<tr><td colspan=\"3\"><div id=\"tip5\">") + htmlText(s.name) +
                  QStringLiteral("</div></td></tr>") + r;
    for (const QStringList &dish : s.dishes)
        out += QStringLiteral("<tr><td>") + htmlText(dish.at(DishName)) + QStringLiteral("</td><td>") +
               htmlText(dish.at(Yield)) + QStringLiteral("</td><td>") + MenuSections::price(dish, tochDeng) +
               QStringLiteral("</td></tr>") + r;
    return out + QStringLiteral("<tr><td colspan=\"2\"></td><td>") + s.total + QStringLiteral("</td></tr>") + r;
}

} // namespace

QString MenuFragment::html(const QVector<MenuSection> &menu, const QString &pol14, const QString &razdelit, int ind,
                           int tochDeng)
{
    QString out = ind == 0 ? QStringLiteral("<div id=\"tip7\">") + pol14 + QStringLiteral("</div><br>") + razdelit
                           : QStringLiteral("<table  class=\"cwdtable\" cellspacing=\"0\" cellpadding=\"1\" "
                                            "border=\"1\"><tr><th  colspan=\"3\">") +
                                 pol14 + QStringLiteral("</th></tr>") + razdelit;
    for (const MenuSection &s : menu)
        out += ind == 0 ? printedSection(s, razdelit, tochDeng) : publishedSection(s, razdelit, tochDeng);
    if (ind == 1)
        out += QStringLiteral("</table><br><br>");
    return out;
}

QString MenuFragment::Menu(Session &session, const DocumentContext &c, const QString &razdelit, int ind,
                           QString *workbookFailure)
{
    Dialogue &dialogue = session.dialogue();
    // Printing and publishing alike: the wait panel closes however this ends.
    ProgressEnd progressEnd(dialogue);
    if (ind == 0)
        dialogue.progress(QStringLiteral("Создаем Меню\rФормируем форму Excel"));
    dialogue.progress(QStringLiteral("Создаем печатную форму меню"));
    const QVector<MenuSection> menu = MenuSections::read(session, c.kind, c.tochDeng);
    if (ind == 0) {
        const QString failure = MenuWorkbook::write(DocumentPaths::workbookFile(session.paths(), c.dateText, c.kind),
                                                    menu, {session.state().organizac, c.dateText, c.kind, c.tochDeng});
        if (workbookFailure)
            *workbookFailure = failure;
    }
    return html(menu, c.pol(14), razdelit, ind, c.tochDeng);
}
