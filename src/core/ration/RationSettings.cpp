#include "core/ration/RationSettings.h"

#include "core/store/Database.h"
#include "core/store/NumberText.h"
#include "core/store/SqlName.h"
#include "core/store/Transaction.h"

#include <algorithm>

using NutritionNorms::Meal;

namespace {
const QString kKey = QStringLiteral("Параметр");
const QString kValue = QStringLiteral("Значение");
const QString kAllowanceKey = QStringLiteral("Допустимое отклонение, %");

QString mealKey(Meal meal)
{
    return QStringLiteral("Доля приёма «%1», %").arg(QString::fromUtf8(NutritionNorms::share(meal).text));
}
} // namespace

double RationSettings::defaultMealPercent(Meal meal)
{
    const NutritionNorms::MealShare &share = NutritionNorms::share(meal);
    return (share.lowPercent + share.highPercent) / 2.0;
}

QList<Meal> RationSettings::meals()
{
    QList<Meal> list;
    for (const NutritionNorms::MealShare &share : NutritionNorms::kMealShares)
        if (share.meal != Meal::NotChecked)
            list << share.meal;
    return list;
}

double RationSettings::Choice::mealPercent(Meal meal) const
{
    return mealPercents.value(meal, defaultMealPercent(meal));
}

double RationSettings::Choice::dayShare(const QList<Meal> &meals) const
{
    double percent = 0;
    for (const Meal meal : meals)
        percent += mealPercent(meal);
    return std::min(percent, 100.0) / 100.0;
}

RationSettings::Choice RationSettings::choice()
{
    Choice c;
    c.allowancePercent = stored(kAllowanceKey).value_or(kDefaultAllowancePercent);
    for (const Meal meal : meals())
        c.mealPercents.insert(meal, stored(mealKey(meal)).value_or(defaultMealPercent(meal)));
    return c;
}

void RationSettings::store(const Choice &choice)
{
    Transaction t(m_db, QStringLiteral("Настройки ведомости контроля за рационом"));
    m_db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + sqlName(kTable) +
              QStringLiteral(" (\"id\" INTEGER PRIMARY KEY, ") + sqlName(kKey) + QStringLiteral(" TEXT UNIQUE, ") +
              sqlName(kValue) + QStringLiteral(" TEXT)"));
    const auto keep = [this](const QString &key, double value, double byDefault) {
        if (value == byDefault)
            m_db.exec(QStringLiteral("DELETE FROM ") + sqlName(kTable) + QStringLiteral(" WHERE ") + sqlName(kKey) +
                          QStringLiteral(" = ?1"),
                      {key});
        else
            m_db.exec(QStringLiteral("INSERT INTO ") + sqlName(kTable) + QStringLiteral(" (") + sqlName(kKey) +
                          QStringLiteral(", ") + sqlName(kValue) + QStringLiteral(") VALUES (?1, ?2) ON CONFLICT (") +
                          sqlName(kKey) + QStringLiteral(") DO UPDATE SET ") + sqlName(kValue) +
                          QStringLiteral(" = excluded.") + sqlName(kValue),
                      {key, NumberText::fromDouble(value)});
    };
    keep(kAllowanceKey, choice.allowancePercent, kDefaultAllowancePercent);
    for (const Meal meal : meals())
        keep(mealKey(meal), choice.mealPercent(meal), defaultMealPercent(meal));
    t.commit();
}

std::optional<double> RationSettings::parsePercent(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<QString> number = NumberText::typedNumber(text);
    if (!number)
        return std::nullopt;
    const double value = NumberText::toDouble(*number);
    if (value < 0 || value > 100)
        return std::nullopt;
    return value;
}

std::optional<double> RationSettings::stored(const QString &key)
{
    if (!m_db.tableExists(kTable))
        return std::nullopt;
    // A stored text that no longer reads as a percent counts as not set.
    return parsePercent(m_db.scalar(QStringLiteral("SELECT ") + sqlName(kValue) + QStringLiteral(" FROM ") +
                                        sqlName(kTable) + QStringLiteral(" WHERE ") + sqlName(kKey) +
                                        QStringLiteral(" = ?1"),
                                    {key}));
}
