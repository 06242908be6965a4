/*
 * Checks the bases that are shipped or created: the empty base, the demo base and the tiny test
 * fixture. Each is opened through a Session and passed to brokenTies, whose result is expected to
 * be an empty list. The empty and demo bases also get content checks, and both creators must
 * refuse to run twice in the same folder.
 */
#include "BaseTies.h"
#include "TestFolder.h"
#include "core/DemoBase.h"
#include "core/Session.h"
#include "core/store/BaseFile.h"
#include "core/store/Paths.h"
#include "core/store/StoreError.h"
#include "core/store/TableNames.h"

#include <gtest/gtest.h>

namespace {

TEST(ShippedBases, EmptyBaseHoldsTheFixedTablesAndSettings)
{
    TestFolder folder;
    folder.makeEmptyBase();
    SilentDialogue dialogue;
    Session s(folder.path(), dialogue);
    s.openBase(QString());
    EXPECT_EQ(brokenTies(s.tables()), QStringList());
    // The empty base has no menu kinds at all.
    EXPECT_TRUE(s.kinds().isEmpty());
    // Both sort items (set_2 rows 1 and 3) start as "Нет"; the money decimals start at 2 and the
    // portions weight decimals at 3.
    EXPECT_EQ(readSetting(s.tables(), QStringLiteral("set_2"), 1), QStringLiteral("Нет"));
    EXPECT_EQ(readSetting(s.tables(), QStringLiteral("set_2"), 3), QStringLiteral("Нет"));
    EXPECT_EQ(s.state().moneyDecimals, 2);
    EXPECT_EQ(s.state().weightAllDecimals, 3);
    EXPECT_THROW(folder.makeEmptyBase(), StoreError); // never overwritten
}

TEST(ShippedBases, DemoBaseKeepsEveryTie)
{
    TestFolder folder;
    SilentDialogue dialogue;
    DemoBase::create(folder.path(), dialogue);
    // A second create in the same folder throws instead of replacing the demo.
    EXPECT_THROW(DemoBase::create(folder.path(), dialogue), StoreError);
    Session s(folder.path(), dialogue);
    // The organisation name is read when the Session is built, before any base is opened.
    EXPECT_FALSE(s.state().organizationName.isEmpty()) << "the demo start folder names its organisation";
    s.openBase(QString());
    // In the demo folder the general base is the file dataDemo.bcs.
    EXPECT_TRUE(s.db().path().endsWith(QStringLiteral("dataDemo.bcs")));
    EXPECT_EQ(brokenTies(s.tables()), QStringList());
    EXPECT_EQ(s.kinds(), (QStringList{QStringLiteral("Завтрак"), QStringLiteral("Обед"), QStringLiteral("Полдник")}));
    EXPECT_GE(s.tables().rowCount(TableName{TableNames::kRequisitionTable}), 40);
    int dishes = 0;
    // Counts the dishes over every section of every kind; each kind has from 2 to 4 sections.
    for (const QString &kind : s.kinds()) {
        const QStringList sections = s.sections(kind);
        EXPECT_GE(sections.size(), 2);
        EXPECT_LE(sections.size(), 4);
        for (const QString &section : sections)
            dishes += s.tables().rowCount(TableName{TableNames::dishTable(kind, section)});
        // The kind's id in the kinds table is the key of its row in the signatures table, whose
        // pol_5 must be filled.
        const QString id =
            s.tables().findId(TableName{TableNames::kKindsTable}, ColumnName{QStringLiteral("Вид меню")}, kind);
        EXPECT_FALSE(s.tables()
                         .readCell(TableName{TableNames::kSignaturesTable}, ColumnName{QStringLiteral("pol_5")}, id)
                         .isEmpty());
    }
    EXPECT_GE(dishes, 20);
}

TEST(ShippedBases, TinyFixtureKeepsEveryTie)
{
    TestFolder folder;
    folder.makeTinyBase();
    SilentDialogue dialogue;
    Session s(folder.path(), dialogue);
    s.openBase(QString());
    EXPECT_EQ(brokenTies(s.tables()), QStringList());
}

} // namespace
