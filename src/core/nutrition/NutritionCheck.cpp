/*
 * Judges each kind's chosen dishes against the daily need of its age group and its meal's band.
 * ofKind sums the four figures of every dish marked chosen across all the kind's sections.
 * KindNutrition then turns each sum into a percent of the daily need, rounded as shown, and
 * compares it with the meal's band to give a side, a verdict and hint texts. allKinds does this
 * for each kind of the session.
 */
#include "core/nutrition/NutritionCheck.h"

#include "core/Session.h"
#include "core/menu/MenuStructure.h"
#include "core/store/NumberText.h"
#include "core/store/TableNames.h"

#include <cmath>

namespace {
// Column positions in a dish row: the chosen mark and the four figures of the dish card.
enum Column { Choice = 1, Calories = 6, Proteins = 9, Fats = 10, Carbohydrates = 11 };

// A share of the daily need in percent, rounded to one decimal as it is shown.
double percentOf(double value, double need)
{
    // Scaling by 1000 and dividing by 10 after rounding keeps one decimal: 500 kcal of 2350 gives
    // 212.77…, rounded to 213, so 21.3.
    return std::round(value * 1000.0 / need) / 10.0;
}

double needOf(const NutritionNorms::DailyNeed &need, Nutrient n)
{
    switch (n) {
    case Nutrient::Calories:
        return need.calories;
    case Nutrient::Proteins:
        return need.proteins;
    case Nutrient::Fats:
        return need.fats;
    case Nutrient::Carbohydrates:
        break;
    }
    // Carbohydrates breaks out of the switch to reach this return, which also serves any value
    // outside the enum; the other switches here follow the same pattern.
    return need.carbohydrates;
}

// The unit of a figure in the band's hint: "ккал", "г белков" …
QString unitOf(Nutrient n)
{
    switch (n) {
    case Nutrient::Calories:
        return QStringLiteral("ккал");
    case Nutrient::Proteins:
        return QStringLiteral("г белков");
    case Nutrient::Fats:
        return QStringLiteral("г жиров");
    case Nutrient::Carbohydrates:
        break;
    }
    return QStringLiteral("г углеводов");
}
} // namespace

double KindNutrition::amount(Nutrient n) const
{
    switch (n) {
    case Nutrient::Calories:
        return calories;
    case Nutrient::Proteins:
        return proteins;
    case Nutrient::Fats:
        return fats;
    case Nutrient::Carbohydrates:
        break;
    }
    return carbohydrates;
}

double KindNutrition::share(Nutrient n) const
{
    // The need comes from the kind's age, so the same sums give smaller shares for ages 12 and
    // over.
    return percentOf(amount(n), needOf(NutritionNorms::need(setting.age), n));
}

QString KindNutrition::shortName(Nutrient n)
{
    switch (n) {
    case Nutrient::Calories:
        return QStringLiteral("ккал");
    case Nutrient::Proteins:
        return QStringLiteral("Б");
    case Nutrient::Fats:
        return QStringLiteral("Ж");
    case Nutrient::Carbohydrates:
        break;
    }
    return QStringLiteral("У");
}

int KindNutrition::side(Nutrient n) const
{
    if (!judged())
        return 0;
    // Judged on the share as it is shown, so the colour never contradicts
    // the figure beside it: 20,0 % is inside a band from 20 %.
    const NutritionNorms::MealShare &band = NutritionNorms::share(setting.meal);
    const double shown = share(n);
    // With the breakfast band 20–25, a share of 19.9 gives -1, 25.0 gives 0 and 25.1 gives 1.
    return shown < band.lowPercent ? -1 : shown > band.highPercent ? 1 : 0;
}

bool KindNutrition::insideBand(Nutrient n) const
{
    return judged() && side(n) == 0;
}

QString KindNutrition::bandText() const
{
    // An unchecked kind has no band text; otherwise the text is the band's two integer ends, such
    // as "30–35" for lunch.
    if (!checked())
        return {};
    const NutritionNorms::MealShare &band = NutritionNorms::share(setting.meal);
    return QStringLiteral("%1–%2").arg(band.lowPercent).arg(band.highPercent);
}

QString KindNutrition::bandHint(Nutrient n) const
{
    using NumberText::fromDouble;
    const NutritionNorms::DailyNeed &need = NutritionNorms::need(setting.age);
    const QString age = QString::fromUtf8(need.text);
    const double daily = needOf(need, n);
    const QString unit = unitOf(n);
    if (!checked())
        return QStringLiteral("Приём пищи для вида меню не выбран в настройках: доля не проверяется.\n"
                              "Суточная потребность, %1: %2 %3")
            .arg(age, fromDouble(daily), unit);
    const NutritionNorms::MealShare &band = NutritionNorms::share(setting.meal);
    // The amounts are the daily need scaled by the band's ends: breakfast for ages 7–11 gives 470
    // to 587.5 kcal out of 2350.
    return QStringLiteral("Норма: %1, %2 — %3 % суточной потребности (%4–%5 %6 из %7 %6)")
        .arg(QString::fromUtf8(band.text), age, bandText(), fromDouble(daily * band.lowPercent / 100.0),
             fromDouble(daily * band.highPercent / 100.0), unit, fromDouble(daily));
}

QString KindNutrition::verdict() const
{
    if (!checked())
        return QStringLiteral("не проверяется");
    // A checked kind with nothing chosen gets "нет блюд" instead of every figure being reported
    // below its band.
    if (dishes == 0)
        return QStringLiteral("нет блюд");
    QStringList below;
    QStringList above;
    // Nutrients are taken in kAll order, so both lists keep the order ккал, Б, Ж, У.
    for (Nutrient n : kAll) {
        if (side(n) < 0)
            below << shortName(n);
        else if (side(n) > 0)
            above << shortName(n);
    }
    QStringList parts;
    if (!below.isEmpty())
        parts << QStringLiteral("ниже нормы: ") + below.join(QStringLiteral(", "));
    if (!above.isEmpty())
        parts << QStringLiteral("выше нормы: ") + above.join(QStringLiteral(", "));
    return parts.isEmpty() ? QStringLiteral("в норме") : parts.join(QStringLiteral("; "));
}

QString NutritionCheck::figure(double value)
{
    return NumberText::displayNumber(NumberText::fromDouble(value), 1);
}

KindNutrition NutritionCheck::ofKind(const QString &kind)
{
    KindNutrition n;
    n.kind = kind;
    MenuStructure structure(m_session);
    // An unknown kind gives an empty id, which still yields the setting taken from the name.
    n.setting = KindMeals(m_session).of(structure.kindId(kind), kind);
    const std::optional<QStringList> sections = structure.sectionsOf(kind);
    // With no section table, the kind is returned with zero dishes and zero sums, but with its
    // setting filled in.
    if (!sections)
        return n;
    for (const QString &section : *sections) {
        for (const QStringList &dish : m_session.tables().dishRows(TableName{TableNames::dishTable(kind, section)})) {
            // Only a dish whose chosen column holds exactly "1" counts.
            if (dish.value(Choice) != QLatin1String("1"))
                continue;
            ++n.dishes;
            n.calories += NumberText::toDouble(dish.value(Calories));
            n.proteins += NumberText::toDouble(dish.value(Proteins));
            n.fats += NumberText::toDouble(dish.value(Fats));
            n.carbohydrates += NumberText::toDouble(dish.value(Carbohydrates));
        }
    }
    return n;
}

QList<KindNutrition> NutritionCheck::allKinds()
{
    QList<KindNutrition> all;
    for (const QString &kind : m_session.kinds())
        all << ofKind(kind);
    return all;
}
