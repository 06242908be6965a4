// The window on an installed program's start folder: made on the first start
// in the documents folder, with the message panel saying where the files live.

#include "Session.h"
#include "StartFolder.h"
#include "TestFolder.h"
#include "WindowDriver.h"
#include "WindowStart.h"
#include "panels/MessagePanel.h"

#include <QDir>
#include <QFile>

using namespace WindowDriver;

class WindowStartTest : public QObject
{
    Q_OBJECT

private slots:
    void firstStartMakesTheFolderAndSaysWhere();
    void aFolderThatCannotBeMadeIsExplained();
    void wrongOptionsAreRefused();
};

void WindowStartTest::firstStartMakesTheFolderAndSaysWhere()
{
    TestFolder root;
    const QString current = root.path() + QStringLiteral("/cwd");
    const QString documents = root.path() + QStringLiteral("/Documents");
    QDir().mkpath(current);
    const QString canteen = documents + QStringLiteral("/Ведорин");

    {
        const auto window = WindowStart::open(StartFolder::choose({}, current, documents));
        QVERIFY(window->isVisible());
        QVERIFY(messageShown(*window));
        QVERIFY(window->panels().message->text().contains(QDir::toNativeSeparators(canteen)));
        QCOMPARE(window->session().paths().adr(), canteen + QLatin1Char('/'));
        QVERIFY(QFile::exists(canteen + QStringLiteral("/base/data.bcs")));
        QVERIFY(window->session().db().isOpen());
        acknowledgeMessage(*window);
        QVERIFY(!messageShown(*window));
    }
    // The next start opens the same folder quietly.
    const auto again = WindowStart::open(StartFolder::choose({}, current, documents));
    QVERIFY(!messageShown(*again));
    QCOMPARE(again->session().paths().adr(), canteen + QLatin1Char('/'));
}

void WindowStartTest::aFolderThatCannotBeMadeIsExplained()
{
    TestFolder root;
    const QString documents = root.path() + QStringLiteral("/Documents");
    QDir().mkpath(documents);
    QFile(documents + QStringLiteral("/Ведорин")).open(QIODevice::WriteOnly);
    const auto window = WindowStart::open(StartFolder::choose({}, root.path(), documents));
    QVERIFY(messageShown(*window));
    QVERIFY(window->panels().message->text().startsWith(QStringLiteral("Не удалось создать папку")));
}

void WindowStartTest::wrongOptionsAreRefused()
{
    QCOMPARE(WindowStart::folderOption({QStringLiteral("vedorin")}), std::optional<QString>(QString()));
    QCOMPARE(WindowStart::folderOption(
                 {QStringLiteral("vedorin"), QStringLiteral("--start-folder"), QStringLiteral("/srv/столовая")}),
             std::optional<QString>(QStringLiteral("/srv/столовая")));
    QVERIFY(!WindowStart::folderOption({QStringLiteral("vedorin"), QStringLiteral("--start-folder")}));
    QVERIFY(!WindowStart::folderOption({QStringLiteral("vedorin"), QStringLiteral("--нет-такого")}));
}

QTEST_MAIN(WindowStartTest)
#include "test_window_start.moc"
