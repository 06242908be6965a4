/*
 * Runs `recalc` as a child process on the tiny base with the hand-checked prices, then reopens the
 * bases to see what changed. The cli helper closes the test's session before every run, so each
 * check reopens the general or a day base first. pendingFlag reads setting set_1, slot 1, which
 * the tests set to 1 beforehand. They then check where the run clears it and where it stays.
 * Failing runs are compared against a full dump of the base taken before them.
 */
#include "BaseDump.h"
#include "CalcFixture.h"
#include "CliProcess.h"
#include "core/settings/BaseSettings.h"

namespace {

using Strings = QStringList;

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// `vedorin-cli recalc …` on the tiny base with the hand-checked prices; the
// test's own connection is closed while the command runs.
class CliRecalcTest : public CalcFixture
{
protected:
    // Every call leaves the session closed; callers must open a base again before reading
    // anything.
    CliRun cli(const Strings &args)
    {
        session.close();
        return runCli(folder.path(), args);
    }
    void openGeneral() { session.openBase(QString()); }
    QString pendingFlag() { return readSetting(session.tables(), s("set_1"), 1); }
};

TEST_F(CliRecalcTest, RecalculatesTheDayBaseOrOneKindOfTheGeneralBase)
{
    // The flag is set to 1 first so each run can be seen clearing it or leaving it alone.
    writeSetting(session.tables(), s("set_1"), 1, s("1"));
    ASSERT_EQ(cli({s("day"), s("create"), s("05.03.2025")}).exitCode, 0);

    // A day: every kind, the requisition of the first kind; the general base stays.
    const CliRun day = cli({s("recalc"), s("--day"), s("05.03.2025")});
    ASSERT_EQ(day.exitCode, 0) << day.err.toStdString();
    EXPECT_TRUE(day.err.contains(s("Пересчет базы данных Раздел: Обед Подраздел: Супы  Цена блюда")));
    EXPECT_TRUE(day.out.contains(s("05.03.2025")));
    session.openBase(s("05.03.2025"));
    // Recalculating the day fills the day base's requisition sums of the first kind.
    EXPECT_EQ(requisitionColumn(s("Сумма_num_1")), (Strings{s("120"), s("20"), s("17,5"), s("24")}));
    EXPECT_EQ(gramColumn(soups, TableNames::dishColumn(s("1"), 2)), (Strings{s("0"), s("0,8"), s("0"), s("0")}));
    EXPECT_EQ(pendingFlag(), s("0"));
    openGeneral();
    // The general base keeps its zero sums and its pending flag, while the day's flag was cleared.
    EXPECT_EQ(requisitionColumn(s("Сумма_num_1")), (Strings{s("0"), s("0"), s("0"), s("0")}));
    EXPECT_EQ(pendingFlag(), s("1"));

    // One kind and chosen steps: only prices with markup and the requisition.
    requisition(s("Затребовано_num_2"), s("1"), s("7"));
    // The six flags "100001" pick steps: per the comment above, only prices with markup and the
    // requisition run.
    const CliRun kind = cli({s("recalc"), s("--kind"), s("Завтрак"), s("--steps"), s("100001")});
    ASSERT_EQ(kind.exitCode, 0) << kind.err.toStdString();
    openGeneral();
    EXPECT_EQ(gramColumn(porridges, s("Цена с наценкой")), (Strings{s("80"), s("100"), s("77"), s("675")}));
    // The dish price step was off, so the porridge's price stays 0.
    EXPECT_EQ(dishCell(porridges, s("Цена 1 п"), s("1")), s("0"));
    EXPECT_EQ(requisitionColumn(s("Затребовано_num_1")), (Strings{s("0"), s("0"), s("0"), s("0")}));
    // Kind 2 keeps its 7, while breakfast's requested column was cleared.
    EXPECT_EQ(requisition(s("Затребовано_num_2"), s("1")), s("7"));
    EXPECT_EQ(pendingFlag(), s("0"));
}

TEST_F(CliRecalcTest, RefusalsAndFailuresExitNonZeroAndChangeNothing)
{
    writeSetting(session.tables(), s("set_1"), 1, s("1"));
    struct Case
    {
        Strings args;
        const char *says;
    };
    const Case cases[] = {
        {{s("--steps"), s("11110")}, "Неверные шаги пересчёта «11110»"},
        {{s("--steps"), s("11110x")}, "шесть знаков 0 или 1"},
        {{s("--kind"), s("Ужин")}, "Вид меню «Ужин» не найден"},
        {{s("--day"), s("31.02.2025")}, "Неверная дата «31.02.2025»"},
        {{s("--day"), s("06.03.2025")}, "Не найдена база дня"},
        {{s("--kind")}, "Использование: vedorin-cli [--yes] recalc"},
        {{s("--sections"), s("1")}, "Использование: vedorin-cli [--yes] recalc"},
    };
    // A dump of the whole base, compared after each refused run to prove nothing was written.
    const std::string before = dumpBase(session.db());
    for (const Case &c : cases) {
        const CliRun run = cli(Strings{s("recalc")} + c.args);
        EXPECT_NE(run.exitCode, 0) << c.says;
        EXPECT_TRUE(run.err.contains(s(c.says))) << run.err.toStdString();
        openGeneral();
        EXPECT_EQ(dumpBase(session.db()), before) << c.says;
    }

    // The engine refuses a statement halfway: everything rolls back, the
    // pending flag included, and the engine's message is shown.
    session.tables().dropColumn(TableName{drinks.gram()}, ColumnName{TableNames::dishColumn(s("1"), 2)});
    const std::string broken = dumpBase(session.db());
    const CliRun run = cli({s("recalc")});
    EXPECT_EQ(run.exitCode, 1);
    // The engine's message, naming the missing column, is passed on to stderr.
    EXPECT_TRUE(run.err.contains(s("1_num_2"))) << run.err.toStdString();
    openGeneral();
    // The dump matches the broken base exactly and the flag is still 1, so the run left the base
    // untouched.
    EXPECT_EQ(dumpBase(session.db()), broken);
    EXPECT_EQ(pendingFlag(), s("1"));
}

} // namespace
