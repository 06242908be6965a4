// The ration control sheet of a fresh week of the demo canteen, with no page
// shown first, against a recomputation straight from the day bases: a
// child's amount of each group is the sum over the chosen dishes of the
// weight of one portion × portions ÷ the children fed, meal by meal.
#include "TestFolder.h"
#include "core/DemoBase.h"
#include "core/Session.h"
#include "core/bases/DayMenus.h"
#include "core/ration/ChildrenFed.h"
#include "core/ration/FoodSets.h"
#include "core/ration/RationSheet.h"
#include "core/store/Database.h"
#include "core/store/NumberText.h"
#include "core/store/Paths.h"
#include "core/store/SqlName.h"
#include "core/store/TableAccess.h"
#include "core/store/TableNames.h"

#include <QHash>
#include <cmath>
#include <gtest/gtest.h>

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

QList<QStringList> rows(Database &db, const QString &sql)
{
    return db.query(sql).rows;
}

// Per group, what one child got on the day: the demo's three kinds are
// breakfast, lunch and afternoon snack, one kind each.
QHash<int, double> served(Database &db, const QHash<QString, int> &typedChildren)
{
    QHash<QString, double> perUnit; // product id → grams (ml, pieces) in one unit
    QHash<QString, std::optional<int>> groupOf;
    for (const QStringList &p : rows(db, s("SELECT \"id\", \"Материальные ценности\", \"Единицы измерения\" "
                                           "FROM \"Nakladnaya\""))) {
        perUnit.insert(p[0], p[2] == s("шт") ? 1 : 1000);
        groupOf.insert(p[0], FoodSets::recognise(p[1]));
    }
    QHash<int, double> child;
    for (const QStringList &kind : rows(db, s("SELECT \"Вид меню\" FROM \"Razdel\""))) {
        QHash<int, double> meal;
        double most = 0;
        for (const QStringList &section :
             rows(db, s("SELECT \"Раздел меню\" FROM ") + sqlName(TableNames::sectionTable(kind[0])))) {
            const QString gram = sqlName(TableNames::gramTable(kind[0], section[0]));
            for (const QStringList &dish :
                 rows(db, s("SELECT \"id\", \"Порций\" FROM ") + sqlName(TableNames::dishTable(kind[0], section[0])) +
                              s(" WHERE \"Выбор\" = '1'"))) {
                const double portions = NumberText::toDouble(dish[1]);
                most = std::max(most, portions);
                for (const QStringList &w :
                     rows(db, s("SELECT \"id\", ") + sqlName(TableNames::dishColumn(dish[0], 1)) + s(" FROM ") + gram))
                    if (const std::optional<int> g = groupOf.value(w[0]))
                        meal[*g] += NumberText::toDouble(w[1]) * portions * perUnit.value(w[0]);
            }
        }
        const double children = typedChildren.value(kind[0], int(std::ceil(most)));
        for (auto g = meal.cbegin(); g != meal.cend(); ++g)
            child[g.key()] += g.value() / children;
    }
    return child;
}

TEST(RationDemoWeek, EveryGroupIsWhatTheChosenDishesServed)
{
    TestFolder folder;
    ScriptedDialogue dialogue;
    DemoBase::create(folder.path(), dialogue);
    Session session(folder.path(), dialogue);
    session.openBase(QString());
    const QDate monday(2025, 3, 3);
    for (int d = 0; d < 5; ++d)
        ASSERT_EQ(DayMenus(session).createMenu(monday.addDays(d)), DayMenus::Outcome::Done);

    // Tuesday: 100 children typed for lunch. Wednesday: a second main dish
    // chosen at lunch with 60 portions, and 90 porridges at breakfast.
    QHash<QString, int> typed[5];
    typed[1].insert(s("Обед"), 100);
    {
        Database tuesday;
        tuesday.open(session.paths().dayBase(s("04.03.2025")));
        ChildrenFed(tuesday).store(tuesday.scalar(s("SELECT \"id\" FROM \"Razdel\" WHERE \"Вид меню\" = 'Обед'")), 100);
        Database wednesday;
        wednesday.open(session.paths().dayBase(s("05.03.2025")));
        TableAccess t(wednesday);
        const QString mains = TableNames::dishTable(s("Обед"), s("Вторые блюда и гарниры"));
        const QString cutlet = t.findId(TableName{mains}, ColumnName{s("Название")}, s("Котлета куриная"));
        t.writeCell(TableName{mains}, ColumnName{s("Выбор")}, cutlet, s("1"));
        t.writeCell(TableName{mains}, ColumnName{s("Порций")}, cutlet, s("60"));
        t.writeCell(TableName{TableNames::dishTable(s("Завтрак"), s("Каши"))}, ColumnName{s("Порций")}, s("1"),
                    s("90"));
    }

    const std::optional<RationSheet> sheet =
        RationSheetBuilder(session).build(monday, monday.addDays(4), NutritionNorms::Age::From7To11);
    ASSERT_TRUE(sheet) << dialogue.messages.join(s("\n")).toStdString();
    ASSERT_EQ(sheet->days.size(), 5);
    EXPECT_EQ(sheet->mealsText(), s("завтрак, обед, полдник"));
    EXPECT_TRUE(sheet->notCounted.isEmpty()) << sheet->notCounted.join(s(", ")).toStdString();
    int checked = 0;
    for (int d = 0; d < 5; ++d) {
        Database day;
        day.open(session.paths().dayBase(Paths::dateText(monday.addDays(d))));
        const QHash<int, double> expected = served(day, typed[d]);
        for (int g = 0; g < FoodSets::count(); ++g) {
            const RationRow &row = sheet->rows.at(g);
            ASSERT_EQ(row.group, std::optional<int>(g));
            EXPECT_NEAR(row.days.at(d), expected.value(g), 1e-6) << row.name.toStdString() << " day " << d;
            checked += expected.value(g) > 0;
        }
    }
    // Lunch and the afternoon snack count: meat, vegetables, potatoes and
    // soured milk were served every day.
    EXPECT_GT(checked, 5 * 15);
    for (const char *group : {"Мясо", "Овощи", "Кисломолочная продукция"})
        EXPECT_GT(sheet->rows.at(*FoodSets::fromText(s(group))).days.at(0), 0) << group;
}

} // namespace
