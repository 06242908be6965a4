/*
 * Tests the daily copies of the base against a small session opened in SetUp. The names() helper
 * reduces backups.list() to file names so that order and retention can be compared. The first test
 * checks what a copy contains, that a second copy on the same day is refused, and that the oldest
 * copies are dropped. The second test checks that purging old day menus leaves the copies alone.
 */
#include "core/bases/Backups.h"

#include "TestFolder.h"
#include "core/Session.h"
#include "core/bases/DayMenus.h"
#include "core/store/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

class BackupsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.makeTinyBase();
        session.openBase(QString());
    }
    QStringList names() const
    {
        QStringList n;
        for (const QString &path : backups.list())
            n << QFileInfo(path).fileName();
        return n;
    }

    TestFolder folder;
    ScriptedDialogue dialogue;
    Session session{folder.path(), dialogue};
    Backups backups{session};
};

TEST_F(BackupsTest, OneCopyADayTheLastFourteenKept)
{
    // The copy is taken after the insert, so "Ужин" must be in it even though the live base loses
    // it on the next line.
    const QDate first(2026, 3, 1);
    // What the open session wrote is in the copy.
    session.db().exec(s("INSERT INTO \"Razdel\" (\"Вид меню\") VALUES ('Ужин')"));
    EXPECT_EQ(backups.takeDaily(first), folder.path() + s("/base/backup/data-2026-03-01.bcs"));
    session.db().exec(s("DELETE FROM \"Razdel\" WHERE \"Вид меню\"='Ужин'"));
    // A second call on the same date returns an empty path.
    EXPECT_EQ(backups.takeDaily(first), QString()) << "a second start the same day copies nothing";
    {
        SilentDialogue quiet;
        Session copy(folder.path(), quiet);
        copy.openBaseFile(backups.list().first());
        EXPECT_EQ(copy.kinds(), (QStringList{s("Завтрак"), s("Обед"), s("Ужин")}));
    }

    // Copies for 2 to 16 March make 16 copies in all. With kKeep at 14, the copies for 1 and 2
    // March are dropped, which leaves 03-03 to 03-16.
    for (int d = 1; d < 16; ++d)
        backups.takeDaily(first.addDays(d));
    const QStringList kept = names();
    ASSERT_EQ(kept.size(), Backups::kKeep);
    EXPECT_EQ(kept.first(), s("data-2026-03-03.bcs"));
    EXPECT_EQ(kept.last(), s("data-2026-03-16.bcs"));
    EXPECT_EQ(QDir(backups.folder()).entryList(QDir::Files), kept) << "nothing half-made beside them";
}

TEST_F(BackupsTest, ThePurgeOfOldMenusNeverTouchesTheBackups)
{
    backups.takeDaily(QDate(2020, 1, 1));
    DayMenus days(session);
    days.createMenu(QDate(2020, 1, 2));
    // Confirms the purge's question.
    dialogue.answers = {true};
    const DayMenus::PurgeResult r = days.deleteOldMenus(QDate(2030, 1, 1));
    EXPECT_EQ(r.deleted, QStringList{s("02.01.2020")});
    // The menu for 02.01.2020 is deleted, while the copy made the day before stays.
    EXPECT_EQ(names(), QStringList{s("data-2020-01-01.bcs")});
}

} // namespace
