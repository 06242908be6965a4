/*
 * Checks a whole recalculation of a generated base against figures recomputed here in doubles from
 * the same stored cells. The test builds the base, checks that its ties hold and runs steps
 * "111101" for the first kind. It then reads that kind's prices and markups and walks every
 * section's dishes and grammage rows. Each dish price and each requisition quantity and sum must
 * match within a small relative tolerance.
 */
#include "BaseTies.h"
#include "LargeBase.h"
#include "TestFolder.h"
#include "core/Session.h"
#include "core/calc/Recalculation.h"
#include "core/store/NumberText.h"
#include "core/store/SqlName.h"
#include "core/store/TableNames.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

double number(const QString &text)
{
    return NumberText::toDouble(NumberText::normalized(text));
}

// The generated base keeps its ties, and a whole recalculation of it gives
// the figures computed here straight from the formulas, in doubles.
TEST(CalcLargeBase, RecalculationAgreesWithTheFormulas)
{
    const LargeBaseShape shape{2, 3, 6, 40, 3, 6, 40, 7};
    TestFolder folder;
    LargeBase::create(folder.path(), shape);
    SilentDialogue dialogue;
    Session session(folder.path(), dialogue);
    session.openBase(QString());
    ASSERT_EQ(brokenTies(session.tables()), QStringList());
    const QString kind = LargeBase::kindName(1);
    Recalculation(session).runSteps(QStringLiteral("111101"), QString(), kind);

    Database &db = session.db();
    const QString kindId =
        session.tables().findId(TableName{TableNames::kKindsTable}, ColumnName{QStringLiteral("Вид меню")}, kind);
    QHash<QString, double> price;
    QHash<QString, double> withMarkup;
    for (const QStringList &row :
         db.query(QStringLiteral("SELECT id,") + sqlName(TableNames::kindColumn(QStringLiteral("Цена"), kindId)) +
                  QLatin1Char(',') + sqlName(TableNames::kindColumn(QStringLiteral("Наценка"), kindId)) +
                  QStringLiteral(" FROM ") + sqlName(TableNames::kRequisitionTable))
             .rows) {
        // Price with markup is price × (1 + markup / 100); for example, 600 with 12,5 gives 675.
        price[row.at(0)] = number(row.at(1));
        withMarkup[row.at(0)] = number(row.at(1)) * (1 + number(row.at(2)) / 100);
    }

    QHash<QString, double> requested;
    int chosen = 0;
    for (const QString &section : session.sections(kind)) {
        const QString gram = sqlName(TableNames::gramTable(kind, section));
        for (const QStringList &dish : db.query(QStringLiteral("SELECT id,\"Выбор\",\"Порций\",\"Цена 1 п\" FROM ") +
                                                sqlName(TableNames::dishTable(kind, section)))
                                           .rows) {
            // A dish price is the sum, over products, of price with markup × one-portion weight.
            double expected = 0;
            for (const QStringList &row :
                 db.query(QStringLiteral("SELECT id,") + sqlName(TableNames::dishColumn(dish.at(0), 1)) +
                          QStringLiteral(" FROM ") + gram)
                     .rows) {
                expected += withMarkup.value(row.at(0)) * number(row.at(1));
                // Only chosen dishes add weight × portions to a product's requested quantity.
                if (dish.at(1) == QLatin1String("1"))
                    requested[row.at(0)] += number(row.at(1)) * number(dish.at(2));
            }
            chosen += dish.at(1) == QLatin1String("1");
            // The tolerance grows with the figure: 1e-9 absolute plus 1e-9 relative.
            EXPECT_NEAR(number(dish.at(3)), expected, 1e-9 * (1 + expected)) << dish.at(0).toStdString();
        }
    }
    // Without a chosen dish, the requisition checks below would compare only zeros.
    ASSERT_GT(chosen, 0);
    for (const QStringList &row :
         db.query(QStringLiteral("SELECT id,") +
                  sqlName(TableNames::kindColumn(QStringLiteral("Затребовано"), kindId)) + QLatin1Char(',') +
                  sqlName(TableNames::kindColumn(QStringLiteral("Сумма"), kindId)) + QStringLiteral(" FROM ") +
                  sqlName(TableNames::kRequisitionTable))
             .rows) {
        // QHash::value gives 0 for a product that no chosen dish uses, and that must match a zero
        // in the requisition.
        const double quantity = requested.value(row.at(0));
        EXPECT_NEAR(number(row.at(1)), quantity, 1e-9 * (1 + quantity));
        // The requisition sum uses the price without markup, and its tolerance is looser than the
        // quantity's.
        EXPECT_NEAR(number(row.at(2)), quantity * price.value(row.at(0)), 1e-7 * (1 + quantity));
    }
}

} // namespace
