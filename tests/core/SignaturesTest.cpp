/*
 * Tests Signatures, which keeps kFields texts for each menu kind in that kind's row of the
 * "Podpisi" table. write takes a field number from 1 to kFields, while read returns a list indexed
 * from 0, or nothing for a kind it does not know. copy puts one kind's texts into another kind's
 * row and returns them, and writeRow writes a whole row by id, leaving the row unchanged if any
 * field fails. The fixture opens the tiny base, whose kinds are Завтрак (row 1) and Обед (row 2).
 */
#include "core/settings/Signatures.h"

#include "BaseDump.h"
#include "TestFolder.h"
#include "core/Session.h"
#include "core/store/Database.h"
#include "core/store/StoreError.h"
#include "core/store/TableNames.h"

#include <gtest/gtest.h>

namespace {

const QString kBreakfast = QStringLiteral("Завтрак");
const QString kLunch = QStringLiteral("Обед");

class SignaturesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.makeTinyBase();
        session.openBase(QString());
    }

    TestFolder folder;
    ScriptedDialogue dialogue;
    Session session{folder.path(), dialogue};
    Signatures signatures{session};
};

TEST_F(SignaturesTest, TypedTextIsThereAfterSwitchingAwayAndBack)
{
    // One label per field; field 14, the last, is the name shown in the menu.
    ASSERT_EQ(Signatures::labels().size(), Signatures::kFields);
    EXPECT_EQ(Signatures::labels().last(), QStringLiteral("Название в меню"));
    EXPECT_EQ(signatures.kinds(), (QStringList{kBreakfast, kLunch}));

    // Every key writes the field as it stands.
    const QString typed = QStringLiteral("Завтрак для 1-4 классов");
    // Writes each prefix of the text in turn; the last write, the whole text, is what must remain.
    for (int n = 1; n <= typed.size(); ++n)
        ASSERT_TRUE(signatures.write(kBreakfast, 14, typed.left(n)));
    ASSERT_TRUE(signatures.write(kLunch, 14, QStringLiteral("Обед")));

    const std::optional<QStringList> lunch = signatures.read(kLunch);
    ASSERT_TRUE(lunch);
    EXPECT_EQ(lunch->size(), Signatures::kFields);
    // List index 13 is field 14: the index is the field number minus one.
    EXPECT_EQ(lunch->at(13), QStringLiteral("Обед"));
    const std::optional<QStringList> breakfast = signatures.read(kBreakfast);
    ASSERT_TRUE(breakfast);
    EXPECT_EQ(breakfast->at(13), typed);
    // A field never written reads as empty text.
    EXPECT_EQ(breakfast->at(0), QString());
    // Stored in the kind's own row.
    EXPECT_EQ(session.tables().readCell(TableName{TableNames::kSignaturesTable}, ColumnName{QStringLiteral("pol_14")},
                                        QStringLiteral("1")),
              typed);

    // An unknown kind has no signatures and takes none.
    EXPECT_FALSE(signatures.read(QStringLiteral("Ужин")));
    EXPECT_FALSE(signatures.write(QStringLiteral("Ужин"), 1, QStringLiteral("x")));
    EXPECT_EQ(session.tables().rowCount(TableName{TableNames::kSignaturesTable}), 2);
}

TEST_F(SignaturesTest, CopyOverwritesAllFourteenTexts)
{
    QStringList lunch;
    for (int k = 1; k <= Signatures::kFields; ++k) {
        // Every third text is empty, so the copy must also carry empty texts over the breakfast
        // ones.
        lunch << (k % 3 == 0 ? QString() : QStringLiteral("Обед %1").arg(k));
        ASSERT_TRUE(signatures.write(kLunch, k, lunch.last()));
        ASSERT_TRUE(signatures.write(kBreakfast, k, QStringLiteral("Завтрак %1").arg(k)));
    }

    // A kind cannot be copied onto itself.
    EXPECT_FALSE(Signatures::canCopy(kLunch, kLunch));
    EXPECT_FALSE(signatures.copy(kLunch, kLunch));
    EXPECT_TRUE(Signatures::canCopy(kLunch, kBreakfast));

    // copy returns the texts it wrote, which must equal the lunch texts in order.
    const std::optional<QStringList> copied = signatures.copy(kLunch, kBreakfast);
    ASSERT_TRUE(copied);
    EXPECT_EQ(*copied, lunch);
    EXPECT_EQ(signatures.read(kBreakfast), lunch);
    EXPECT_EQ(signatures.read(kLunch), lunch);

    // The two rows stay apart after the copy.
    ASSERT_TRUE(signatures.write(kBreakfast, 1, QStringLiteral("Столовая")));
    EXPECT_EQ(signatures.read(kLunch), lunch);
}

TEST_F(SignaturesTest, TypingIntoAKindWhoseRowWentMissingKeepsTheText)
{
    // Removes Обед's row; the write below adds it back instead of losing the text.
    session.db().exec(QStringLiteral("DELETE FROM \"Podpisi\" WHERE id=2"));
    ASSERT_TRUE(signatures.write(kLunch, 5, QStringLiteral("Иванова И. И.")));
    EXPECT_EQ(signatures.read(kLunch)->at(4), QStringLiteral("Иванова И. И."));
}

TEST_F(SignaturesTest, RowWriteThatFailsMidwayLeavesTheRowAsItWas)
{
    // The last field cannot be written: the thirteen before it must not stay.
    session.db().exec(QStringLiteral("CREATE TRIGGER no_last BEFORE UPDATE OF \"pol_14\" ON \"Podpisi\" "
                                     "BEGIN SELECT RAISE(ABORT, 'нельзя'); END"));
    // A full dump of the base, compared after the failed write.
    const std::string before = dumpBase(session.db());
    QStringList texts;
    for (int k = 1; k <= Signatures::kFields; ++k)
        texts << QStringLiteral("Подпись %1").arg(k);
    // The trigger rejects pol_14 after the other thirteen fields were written; writeRow throws and
    // the dump must be unchanged.
    EXPECT_THROW(signatures.writeRow(QStringLiteral("1"), texts), StoreError);
    EXPECT_EQ(dumpBase(session.db()), before);
    // No transaction is left open after the failure.
    EXPECT_EQ(session.db().transactionDepth(), 0);
}

} // namespace
