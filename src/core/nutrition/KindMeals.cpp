/*
 * Reads and writes a kind's meal and age setting in the NormaPitaniya table. of starts from a
 * default derived from the kind's name and lets a stored row override each field whose text it
 * recognises. store upserts the row, creating the table first, and writes the same texts that of
 * reads back.
 */
#include "core/nutrition/KindMeals.h"

#include "core/Session.h"
#include "core/store/SqlName.h"
#include "core/store/Transaction.h"

namespace {
const QString kMeal = QStringLiteral("Прием пищи");
const QString kAge = QStringLiteral("Возраст");
} // namespace

KindMeals::Setting KindMeals::of(const QString &kindId, const QString &kindName)
{
    return of(m_session.db(), kindId, kindName);
}

KindMeals::Setting KindMeals::of(Database &db, const QString &kindId, const QString &kindName)
{
    using namespace NutritionNorms;
    Setting setting;
    // The name is trimmed and matched ignoring case, so " Обед " gives Lunch; any other name gives
    // NotChecked, and the age stays at its default From7To11.
    setting.meal = mealFromText(kindName.trimmed()).value_or(Meal::NotChecked);
    // With no id or no table, the name-derived default stands and nothing is created.
    if (kindId.isEmpty() || !db.tableExists(kTable))
        return setting;
    const QueryResult stored =
        db.query(QStringLiteral("SELECT ") + sqlName(kMeal) + QStringLiteral(", ") + sqlName(kAge) +
                     QStringLiteral(" FROM ") + sqlName(kTable) + QStringLiteral(" WHERE \"id\" = ?1"),
                 {kindId});
    if (stored.rows.isEmpty())
        return setting;
    // An unrecognised stored text keeps the value already there instead of clearing it.
    setting.meal = mealFromText(stored.rows.first().value(0)).value_or(setting.meal);
    setting.age = ageFromText(stored.rows.first().value(1)).value_or(setting.age);
    return setting;
}

void KindMeals::store(const QString &kindId, const Setting &setting)
{
    Database &db = m_session.db();
    Transaction t(db);
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + sqlName(kTable) +
            QStringLiteral(" (\"id\" INTEGER PRIMARY KEY, ") + sqlName(kMeal) + QStringLiteral(" TEXT, ") +
            sqlName(kAge) + QStringLiteral(" TEXT)"));
    // Upserts on id, so storing twice for one kind leaves one row. Storing NotChecked writes "не
    // проверять", which reads back as NotChecked and so overrides a meal-like kind name.
    db.exec(QStringLiteral("INSERT INTO ") + sqlName(kTable) + QStringLiteral(" (\"id\", ") + sqlName(kMeal) +
                QStringLiteral(", ") + sqlName(kAge) + QStringLiteral(") VALUES (?1, ?2, ?3) ON CONFLICT (\"id\") ") +
                QStringLiteral("DO UPDATE SET ") + sqlName(kMeal) + QStringLiteral(" = excluded.") + sqlName(kMeal) +
                QStringLiteral(", ") + sqlName(kAge) + QStringLiteral(" = excluded.") + sqlName(kAge),
            {kindId, QString::fromUtf8(NutritionNorms::share(setting.meal).text),
             QString::fromUtf8(NutritionNorms::need(setting.age).text)});
    t.commit();
}
