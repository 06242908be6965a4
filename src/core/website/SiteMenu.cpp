#include "core/website/SiteMenu.h"

#include "core/Session.h"
#include "core/menu/MenuStructure.h"
#include "core/nutrition/KindMeals.h"
#include "core/store/NumberText.h"
#include "core/store/TableNames.h"
#include "core/website/DishYield.h"
#include "core/website/SiteLabels.h"
#include "core/website/SiteMenuBranch.h"

#include <QMap>

namespace {
enum Column { Id, Choice, Name, Price, Portions, Yield, Calories, Section, Recipe, Proteins, Fats, Carbohydrates };

using NutritionNorms::Meal;

// A figure the readers take as a number; anything else stays an empty cell,
// never a 0 that would claim to be known.
QString figure(const QString &text)
{
    return NumberText::isNumber(text) ? NumberText::normalized(text) : QString();
}

QList<SiteMenuRow> chosenDishes(Session &session, const QString &kind, SiteLabels &labels, SiteMenuNotes &notes)
{
    QList<SiteMenuRow> rows;
    const int money = session.state().moneyDecimals;
    for (const QString &section : MenuStructure(session).sectionsOf(kind).value_or(QStringList())) {
        for (const QStringList &dish : session.tables().dishRows(TableName{TableNames::dishTable(kind, section)})) {
            if (dish.value(Choice) == QLatin1String("1"))
                rows.append(siteMenuRow(dish, money, labels, notes));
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

QString ageSuffix(NutritionNorms::Age age)
{
    return age == NutritionNorms::Age::From12 ? QStringLiteral("ss") : QStringLiteral("sm");
}

QString SiteMenu::fileName(const QDate &date, NutritionNorms::Age age)
{
    return date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('-') + ageSuffix(age) + QStringLiteral(".xlsx");
}

SiteMenuRow siteMenuRow(const QStringList &dish, int moneyDecimals, SiteLabels &labels, SiteMenuNotes &notes)
{
    const QString text = dish.value(Section).simplified();
    QString label = labels.labelOf(text);
    if (label.isEmpty()) {
        label = text;
        addOnce(notes.unlabelled, text);
    }
    const QString yield = dish.value(Yield).trimmed();
    const std::optional<double> grams = DishYield::grams(yield);
    if (!grams && !yield.isEmpty())
        addOnce(notes.unweighed, QStringLiteral("«%1» (%2)").arg(dish.value(Name), yield));
    const QString price = dish.value(Price);
    return {label,
            dish.value(Recipe).trimmed(),
            dish.value(Name),
            grams ? NumberText::fromDouble(*grams) : QString(),
            NumberText::isNumber(price) ? NumberText::roundText(price, moneyDecimals) : QString(),
            figure(dish.value(Calories)),
            figure(dish.value(Proteins)),
            figure(dish.value(Fats)),
            figure(dish.value(Carbohydrates))};
}

QList<SiteMenu> SiteMenu::read(Session &session, const QDate &date, SiteMenuNotes &notes)
{
    SiteMenu younger;
    younger.organization = session.state().organizationName;
    younger.branch = SiteMenuBranch(session).stored();
    younger.date = date;
    younger.moneyDecimals = session.state().moneyDecimals;
    SiteMenu older = younger;
    older.age = NutritionNorms::Age::From12;
    QMap<Meal, QList<SiteMenuRow>> byMeal[2];
    SiteLabels labels(session);
    MenuStructure structure(session);
    KindMeals meals(session);
    for (const QString &kind : session.kinds()) {
        // A kind that is left out leaves no notes on its dishes.
        SiteMenuNotes kindNotes;
        const QList<SiteMenuRow> rows = chosenDishes(session, kind, labels, kindNotes);
        if (rows.isEmpty())
            continue;
        const KindMeals::Setting setting = meals.of(structure.kindId(kind), kind);
        if (setting.meal == Meal::NotChecked) {
            addOnce(notes.leftOut, kind);
            continue;
        }
        byMeal[setting.age == NutritionNorms::Age::From12 ? 1 : 0][setting.meal] += rows;
        notes.add(kindNotes);
    }
    QList<SiteMenu> menus;
    SiteMenu *byAge[2] = {&younger, &older};
    for (int group = 0; group < 2; ++group) {
        for (const TemplateMeal &m : templateMeals())
            if (byMeal[group].contains(m.meal))
                byAge[group]->meals.append({QString::fromUtf8(m.name), byMeal[group].value(m.meal)});
        if (!byAge[group]->isEmpty())
            menus << *byAge[group];
    }
    return menus;
}
