/*
 * Runs the command-line program as a child process on the hand-checked canteen and checks the
 * documents and cards it writes. SetUp saves the organisation name into the start folder's
 * settings and closes the test's own session. It then creates the day base with a CLI call. Each
 * test runs further commands through runCli, looking at exit codes, the messages on stderr, the
 * paths printed on stdout and the files left on disk.
 */
#include "CliProcess.h"
#include "DocumentsFixture.h"

#include <QDir>
#include <QProcess>

namespace {

// `vedorin-cli documents` and `cards` on the hand-checked canteen: its
// general base, and the day 05.03.2025 made from it.
class CliDocumentsTest : public DocumentsFixture
{
protected:
    void SetUp() override
    {
        DocumentsFixture::SetUp();
        // Written while the session is still open, since it takes the session's paths and state;
        // the documents later print this name.
        Organization::setName(session.paths(), session.state().organizationName);
        // Closed before any command runs, so the child works on the base without the test holding
        // it open.
        session.close();
        // Every test starts from a day base made by the program itself; if this fails the test
        // stops here.
        ASSERT_EQ(cli({s("day"), s("create"), day}).exitCode, 0);
    }
    CliRun cli(const QStringList &args) { return runCli(folder.path(), args); }
    QString dayFolder() const { return folder.path() + s("/base/05.03.2025"); }
};

} // namespace

TEST_F(CliDocumentsTest, DocumentsOfADayAreWrittenOnlyWhenAnsweredYes)
{
    // Without --yes the confirmation is answered "Нет": exit code 1, and no menu folder is made.
    const CliRun no = cli({s("documents"), s("--day"), day, s("--kind"), s("Завтрак")});
    EXPECT_EQ(no.exitCode, 1);
    EXPECT_TRUE(no.err.contains(s("— Нет"))) << no.err.toStdString();
    EXPECT_FALSE(QDir(dayFolder() + s("/menu")).exists());

    const CliRun yes = cli({s("--yes"), s("documents"), s("--day"), day, s("--kind"), s("Завтрак")});
    ASSERT_EQ(yes.exitCode, 0) << yes.err.toStdString();
    EXPECT_TRUE(yes.err.contains(s("Меню сформировано")));
    // Stdout lists one written path per line; five documents are expected for one kind.
    const QStringList written = yes.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(written.size(), 5);
    for (const QString &path : written)
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    // The organisation comes from the start folder's settings, as in the window.
    expectFile(kindFolder() + s("Требование-накладная.html"), expected({s("style.txt"), s("m11-day.txt")}));
}

TEST_F(CliDocumentsTest, CardsFromTheDayOrTheGeneralBase)
{
    // Dish prices come from a recalculation.
    ASSERT_EQ(cli({s("recalc")}).exitCode, 0);
    ASSERT_EQ(cli({s("recalc"), s("--day"), day}).exitCode, 0);
    const CliRun one = cli({s("cards"), s("--date"), day, s("--kind"), s("Завтрак"), s("--section"), s("Каши"),
                            s("--dish"), s("Каша овсяная")});
    ASSERT_EQ(one.exitCode, 0) << one.err.toStdString();
    // The printed path uses the platform's separators and lies under the day's calc folder, in
    // kind, section and dish folders.
    EXPECT_EQ(one.out.trimmed(), QDir::toNativeSeparators(dayFolder() + s("/calc/Завтрак/Каши/Каша овсяная.html")));

    // The general base writes under the date's folder too, which need not hold a day base.
    const CliRun all = cli({s("cards"), s("--date"), s("06.03.2025"), s("--kind"), s("Завтрак"), s("--section"),
                            s("Каши"), s("--all"), s("--general")});
    ASSERT_EQ(all.exitCode, 0) << all.err.toStdString();
    EXPECT_EQ(QDir(folder.path() + s("/base/06.03.2025/calc/Завтрак/Каши")).entryList(QDir::Files).size(), 3);
}

TEST_F(CliDocumentsTest, MissingThingsAreNamedAndNothingIsWritten)
{
    // Each case pairs arguments with text its error message must contain.
    const struct
    {
        QStringList args;
        const char *says;
    } cases[] = {
        {{s("documents"), s("--day"), s("07.03.2025"), s("--kind"), s("Завтрак")}, "Не найдена база дня"},
        {{s("documents"), s("--day"), day, s("--kind"), s("Ужин")}, "Вид меню «Ужин» не найден"},
        {{s("documents"), s("--day"), day}, "Использование: vedorin-cli [--yes] documents"},
        {{s("cards"), s("--date"), day, s("--kind"), s("Завтрак"), s("--section"), s("Супы"), s("--all")},
         "Раздел «Супы» не найден"},
        {{s("cards"), s("--date"), day, s("--kind"), s("Завтрак"), s("--section"), s("Каши"), s("--dish"), s("Щи")},
         "Блюдо «Щи» не найдено"},
        {{s("cards"), s("--date"), day, s("--kind"), s("Завтрак"), s("--section"), s("Каши"), s("--all"),
          s("--chosen")},
         "Использование: vedorin-cli [--yes] cards"},
    };
    for (const auto &c : cases) {
        // --yes is added to every case so the failure comes from the missing thing, not from the
        // confirmation.
        const CliRun run = cli(QStringList{s("--yes")} + c.args);
        EXPECT_NE(run.exitCode, 0) << c.says;
        EXPECT_TRUE(run.err.contains(s(c.says))) << run.err.toStdString();
    }
    // No failing case may have started the menu or calc folders of the day.
    EXPECT_FALSE(QDir(dayFolder() + s("/menu")).exists());
    EXPECT_FALSE(QDir(dayFolder() + s("/calc")).exists());
}

TEST_F(CliDocumentsTest, ADocumentOfTheDayAsPdf)
{
    // The web engine child runs with no display and with its sandbox turned off.
    const QStringList engine = {s("QTWEBENGINE_DISABLE_SANDBOX=1"), s("QT_QPA_PLATFORM=offscreen")};
    const QStringList args = {
        s("pdf"), s("--day"), day, s("--kind"), s("Завтрак"), s("--document"), s("Требование-накладная")};
    // Only the program's own lines reach stderr; the browser engine's stay quiet.
    const CliRun missing = runCli(folder.path(), args, engine);
    // Before the documents exist, the command fails with exit code 1 and prints exactly one line.
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, s("Вы не сформировали меню\n"));

    ASSERT_EQ(cli({s("--yes"), s("documents"), s("--day"), day, s("--kind"), s("Завтрак")}).exitCode, 0);
    // Far over what a page's text handed over in one piece may hold: it is read from its file.
    const QString document = kindFolder() + s("Требование-накладная.html");
    QFile file(document);
    ASSERT_TRUE(file.open(QIODevice::Append));
    // About 3 MiB of filler inside an HTML comment makes the file large without changing what it
    // shows.
    file.write("<!-- " + QByteArray(3 * 1024 * 1024, 'x') + " -->");
    file.close();
    const CliRun pdf = runCli(folder.path(), args, engine);
    ASSERT_EQ(pdf.exitCode, 0) << pdf.err.toStdString();
    // Stderr must be empty: only the written path goes to stdout.
    EXPECT_EQ(pdf.err, QString());
    const QString written = kindFolder() + s("Требование-накладная.pdf");
    EXPECT_EQ(pdf.out.trimmed(), QDir::toNativeSeparators(written));

    QProcess text;
    // The PDF's text is extracted with pdftotext, waiting up to 30 s.
    text.start(s("pdftotext"), {written, s("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString shown = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(shown.contains(s("ТРЕБОВАНИЕ-НАКЛАДНАЯ"))) << shown.toStdString();
    // The organisation name with &, < and ° must come through as plain text, not as markup.
    EXPECT_TRUE(shown.contains(s("ООО \"Школьное питание\" & <К°>"))) << shown.toStdString();

    // A relative --out path lands in the folder the command ran in, and the file must hold more
    // than 1000 bytes.
    const CliRun elsewhere = runCli(folder.path(), args + QStringList{s("--out"), s("to-office.pdf")}, engine);
    ASSERT_EQ(elsewhere.exitCode, 0) << elsewhere.err.toStdString();
    EXPECT_TRUE(QFile(folder.path() + s("/to-office.pdf")).size() > 1000);
}
