/*
 * Reads the day's menu of one kind, section by section, and formats a dish's price of one portion.
 * A section is kept only when the total of its chosen dishes is not zero. It is kept with those
 * dishes, chosen when position 1 is "1", and with its total as a money text.
 */
#include "core/documents/MenuSections.h"

#include "core/Session.h"
#include "core/calc/Calculations.h"
#include "core/store/NumberText.h"
#include "core/store/TableNames.h"

QVector<MenuSection> MenuSections::read(Session &session, const QString &kind, int moneyDecimals)
{
    QVector<MenuSection> menu;
    Calculations calc(session);
    for (const QString &section : session.sections(kind)) {
        const QString dishTable = TableNames::dishTable(kind, section);
        const QString total = calc.total(dishTable, QStringLiteral("Цена 1 п"), TotalOver::ChosenDishes);
        // A section with nothing chosen, or only dishes that cost nothing, is left out of the
        // menu.
        if (NumberText::toDouble(total) == 0)
            continue;
        MenuSection s{section, NumberText::displayNumber(NumberText::normalized(total), moneyDecimals), {}};
        for (const QStringList &dish : session.tables().dishRows(TableName{dishTable}))
            if (dish.at(1) == QLatin1String("1"))
                s.dishes << dish;
        menu << s;
    }
    return menu;
}

QString MenuSections::price(const QStringList &dish, int moneyDecimals)
{
    // Position 3 of a dish row is its price of one portion.
    return NumberText::displayNumber(NumberText::normalized(dish.at(3)), moneyDecimals);
}
