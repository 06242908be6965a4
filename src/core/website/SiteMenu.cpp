#include "SiteMenu.h"

#include "Session.h"
#include "SiteLabels.h"
#include "SiteMenuBranch.h"
#include "menu/MenuStructure.h"
#include "nutrition/KindMeals.h"
#include "store/NumberText.h"
#include "store/TableNames.h"

#include <QMap>

namespace {
enum Column { Id, Choice, Name, Price, Portions, Yield, Calories, Section, Recipe, Proteins, Fats, Carbohydrates };

using NutritionNorms::Meal;

// A figure the readers take as a number; anything else stays an empty cell,
// never a 0 that would claim to be known.
QString figure(const QString &text)
{
    return NumberText::isNumber(text) ? NumberText::chislo(text) : QString();
}

QList<SiteMenuRow> chosenDishes(Session &session, const QString &kind, SiteLabels &labels, QStringList &unlabelled)
{
    QList<SiteMenuRow> rows;
    const int money = session.state().toch_deng;
    for (const QString &section : MenuStructure(session).sectionsOf(kind).value_or(QStringList())) {
        for (const QStringList &dish : session.tables().SpisBlud(TableNames::dishTable(kind, section))) {
            if (dish.value(Choice) == QLatin1String("1"))
                rows.append(siteMenuRow(dish, money, labels, unlabelled));
        }
    }
    return rows;
}
} // namespace

const QList<TemplateMeal> &templateMeals()
{
    static const QList<TemplateMeal> meals = {{Meal::Breakfast, "Завтрак"}, {Meal::SecondBreakfast, "Завтрак 2"},
                                              {Meal::Lunch, "Обед"},        {Meal::AfternoonSnack, "Полдник"},
                                              {Meal::Supper, "Ужин"},       {Meal::SecondSupper, "Ужин 2"}};
    return meals;
}

SiteMenuRow siteMenuRow(const QStringList &dish, int moneyDecimals, SiteLabels &labels, QStringList &unlabelled)
{
    const QString text = dish.value(Section).simplified();
    QString label = labels.labelOf(text);
    if (label.isEmpty()) {
        label = text;
        if (!text.isEmpty() && !unlabelled.contains(text))
            unlabelled << text;
    }
    const QString price = dish.value(Price);
    return {label,
            dish.value(Recipe).trimmed(),
            dish.value(Name),
            dish.value(Yield).trimmed(),
            NumberText::isNumber(price) ? NumberText::roundText(price, moneyDecimals) : QString(),
            figure(dish.value(Calories)),
            figure(dish.value(Proteins)),
            figure(dish.value(Fats)),
            figure(dish.value(Carbohydrates))};
}

SiteMenu SiteMenu::read(Session &session, const QDate &date)
{
    SiteMenu menu;
    menu.organization = session.state().organizac;
    menu.branch = SiteMenuBranch(session).stored();
    menu.date = date;
    menu.moneyDecimals = session.state().toch_deng;
    QMap<Meal, QList<SiteMenuRow>> byMeal;
    SiteLabels labels(session);
    MenuStructure structure(session);
    KindMeals meals(session);
    for (const QString &kind : session.kinds()) {
        QStringList unlabelled;
        const QList<SiteMenuRow> rows = chosenDishes(session, kind, labels, unlabelled);
        if (rows.isEmpty())
            continue;
        const Meal meal = meals.of(structure.kindId(kind), kind).meal;
        if (meal == Meal::NotChecked) {
            menu.leftOut << kind;
            continue;
        }
        byMeal[meal] += rows;
        for (const QString &text : unlabelled)
            if (!menu.unlabelled.contains(text))
                menu.unlabelled << text;
    }
    for (const TemplateMeal &m : templateMeals())
        if (byMeal.contains(m.meal))
            menu.meals.append({QString::fromUtf8(m.name), byMeal.value(m.meal)});
    return menu;
}
