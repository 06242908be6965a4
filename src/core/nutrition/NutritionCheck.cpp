#include "NutritionCheck.h"

#include "Session.h"
#include "menu/MenuStructure.h"
#include "store/NumberText.h"
#include "store/TableNames.h"

#include <cmath>

namespace {
enum Column { Choice = 1, Calories = 6, Proteins = 9, Fats = 10, Carbohydrates = 11 };

// A share of the daily need in percent, rounded to one decimal as it is shown.
double percentOf(double value, double need)
{
    return std::round(value * 1000.0 / need) / 10.0;
}
} // namespace

double KindNutrition::caloriesShare() const
{
    return percentOf(calories, NutritionNorms::need(setting.age).calories);
}

double KindNutrition::proteinsShare() const
{
    return percentOf(proteins, NutritionNorms::need(setting.age).proteins);
}

double KindNutrition::fatsShare() const
{
    return percentOf(fats, NutritionNorms::need(setting.age).fats);
}

double KindNutrition::carbohydratesShare() const
{
    return percentOf(carbohydrates, NutritionNorms::need(setting.age).carbohydrates);
}

int KindNutrition::side() const
{
    if (!checked())
        return 0;
    // Judged on the share as it is shown, so the colour never contradicts
    // the figure beside it: 20,0 % is inside a band from 20 %.
    const NutritionNorms::MealShare &band = NutritionNorms::share(setting.meal);
    const double shown = caloriesShare();
    return shown < band.lowPercent ? -1 : shown > band.highPercent ? 1 : 0;
}

bool KindNutrition::insideBand() const
{
    return checked() && side() == 0;
}

QString KindNutrition::bandText() const
{
    if (!checked())
        return {};
    const NutritionNorms::MealShare &band = NutritionNorms::share(setting.meal);
    return QStringLiteral("%1–%2").arg(band.lowPercent).arg(band.highPercent);
}

QString KindNutrition::bandHint() const
{
    using NumberText::fromDouble;
    const NutritionNorms::DailyNeed &need = NutritionNorms::need(setting.age);
    const QString age = QString::fromUtf8(need.text);
    if (!checked())
        return QStringLiteral("Приём пищи для вида меню не выбран в настройках: доля не проверяется.\n"
                              "Суточная потребность, %1: %2 ккал")
            .arg(age, fromDouble(need.calories));
    const NutritionNorms::MealShare &band = NutritionNorms::share(setting.meal);
    return QStringLiteral("Норма: %1, %2 — %3 % суточной потребности (%4–%5 ккал из %6 ккал)")
        .arg(QString::fromUtf8(band.text), age, bandText(), fromDouble(need.calories * band.lowPercent / 100.0),
             fromDouble(need.calories * band.highPercent / 100.0), fromDouble(need.calories));
}

QString NutritionCheck::figure(double value)
{
    return NumberText::VivodDan(NumberText::fromDouble(value), 1, 0);
}

KindNutrition NutritionCheck::ofKind(const QString &kind)
{
    KindNutrition n;
    n.kind = kind;
    MenuStructure structure(m_session);
    n.setting = KindMeals(m_session).of(structure.kindId(kind), kind);
    const std::optional<QStringList> sections = structure.sectionsOf(kind);
    if (!sections)
        return n;
    for (const QString &section : *sections) {
        for (const QStringList &dish : m_session.tables().SpisBlud(TableNames::dishTable(kind, section))) {
            if (dish.value(Choice) != QLatin1String("1"))
                continue;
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
