// The window on an installed program's start folder: made on the first start
// in the documents folder, with the message panel saying where the files live;
// and on a base without kinds of menu, the first steps in the canteen page's place.

#include "TestFolder.h"
#include "WindowDriver.h"
#include "app/WindowStart.h"
#include "app/pages/FirstStepsGuide.h"
#include "app/pages/SettingsPage.h"
#include "app/panels/MessagePanel.h"
#include "app/widgets/TabBar.h"
#include "core/Session.h"
#include "core/StartFolder.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

using namespace WindowDriver;

class WindowStartTest : public QObject
{
    Q_OBJECT

private slots:
    void firstStartMakesTheFolderAndSaysWhere();
    void aFolderThatCannotBeMadeIsExplained();
    void wrongOptionsAreRefused();
    void anEmptyBaseShowsTheFirstStepsInsteadOfABlankPage();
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
        QCOMPARE(window->session().paths().startFolder(), canteen + QLatin1Char('/'));
        QVERIFY(QFile::exists(canteen + QStringLiteral("/base/data.bcs")));
        QVERIFY(window->session().db().isOpen());
        QVERIFY(!window->firstStepsGuide()->isEnabled()); // locked under the message
        acknowledgeMessage(*window);
        QVERIFY(!messageShown(*window));
        // The shipped base has no kinds yet: the way to go on is shown.
        QVERIFY(!window->firstStepsGuide()->isHidden());
        QVERIFY(window->firstStepsGuide()->isEnabled());
    }
    // The next start opens the same folder quietly.
    const auto again = WindowStart::open(StartFolder::choose({}, current, documents));
    QVERIFY(!messageShown(*again));
    QCOMPARE(again->session().paths().startFolder(), canteen + QLatin1Char('/'));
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
    QVERIFY(window->firstStepsGuide()->isHidden()); // no base, so no kinds to add yet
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

void WindowStartTest::anEmptyBaseShowsTheFirstStepsInsteadOfABlankPage()
{
    TestFolder folder;
    folder.makeEmptyBase();
    MainWindow w(folder.path());
    FirstStepsGuide *guide = w.firstStepsGuide();
    QVERIFY(w.canteenPage()->isHidden());
    QVERIFY(!guide->isHidden());
    QStringList texts;
    for (const QLabel *label : guide->findChildren<QLabel *>())
        texts << label->text();
    QVERIFY(texts.join(QLatin1Char(' ')).contains(QStringLiteral("Добавьте вид меню на странице «Настройки»")));

    click(guide->openSettings);
    QCOMPARE(w.mainTabs()->selected(), int(MainWindow::SettingsTab));
    QVERIFY(!w.settingsPage()->isHidden());
    QVERIFY(guide->isHidden());

    // Back on the canteen page with no kind added, the guide is there again;
    // after the first kind it gives way to the page.
    click(w, "Rct_Tab_1");
    QVERIFY(!guide->isHidden());
    click(guide->openSettings);
    w.settingsPage()->newKindField->setText(QStringLiteral("Завтрак"));
    click(w.settingsPage()->addKindButton);
    QVERIFY(!messageShown(w));
    click(w, "Rct_Tab_1");
    QVERIFY(guide->isHidden());
    QVERIFY(!w.canteenPage()->isHidden());
}

QTEST_MAIN(WindowStartTest)
#include "test_window_start.moc"
