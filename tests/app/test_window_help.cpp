// F1 and "Справка": the guide's page about where the user is, found in the
// guide as built. F1 is a key pressed on the focused widget; the opener is
// the test's own, so no browser starts.

#include "CanteenDriver.h"
#include "TestFolder.h"
#include "app/help/GuideFolder.h"
#include "app/help/HelpActions.h"
#include "app/pages/CanteenPage.h"
#include "app/pages/FirstStepsGuide.h"
#include "app/pages/SettingsPage.h"
#include "app/pages/canteen/TopBar.h"
#include "app/pages/settings/MealCalendarGroup.h"
#include "app/panels/CopyMenuPanel.h"
#include "app/panels/MessagePanel.h"
#include "app/widgets/ActionButtons.h"
#include "app/widgets/TabBar.h"
#include "core/bases/DayMenus.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>

using namespace WindowDriver;
using namespace CanteenDriver;

namespace {
QString builtGuide()
{
    // The path comes from VEDORIN_TEST_BINARY_DIR. With the variable unset it is just "/guide",
    // which the check in initTestCase then reports.
    return qEnvironmentVariable("VEDORIN_TEST_BINARY_DIR") + QStringLiteral("/guide");
}
} // namespace

class WindowHelpTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { m_fx.init(); }
    void cleanup() { m_fx.cleanup(); }
    void f1OpensThePageOfEachPlace();
    void f1OverTheCopyPanelOpensTheDaysPage();
    void helpButtonOpensTheSamePageAsF1();
    void emptyBaseOpensTheFirstSteps();
    void missingGuideIsToldAndNothingOpens();
    void guideIsFoundInstalledOrInTheBuild();

private:
    MainWindow &open();
    // Presses F1 on the focused widget; the page the guide was opened at.
    QString pressF1();

    FiguresWindow m_fx;
    // Every URL given to the opener, in order. pressF1 compares its size before and after the key.
    QList<QUrl> m_opened;
};

void WindowHelpTest::initTestCase()
{
    // Each case needs the built guide, so a missing index.html stops the run once, with the
    // folder's path as the message.
    QVERIFY2(QFileInfo::exists(builtGuide() + QStringLiteral("/index.html")), qPrintable(builtGuide()));
}

// The fixture's window is pointed at the built guide. Its opener only records the URL and reports
// success, so no browser starts. m_opened is cleared each time.
MainWindow &WindowHelpTest::open()
{
    m_fx.open();
    MainWindow &w = *m_fx.window();
    m_opened.clear();
    w.helpActions()->setFolder(builtGuide());
    w.helpActions()->setOpener([this](const QUrl &url) {
        m_opened << url;
        return true;
    });
    return w;
}

// Returns the page's file name only when exactly one new URL came, it is an existing local file,
// and its folder is the guide folder itself. Any other case gives a bracketed text that makes the
// QCOMPARE fail with the reason.
QString WindowHelpTest::pressF1()
{
    const qsizetype before = m_opened.size();
    key(Qt::Key_F1);
    if (m_opened.size() != before + 1)
        return QStringLiteral("(nothing opened)");
    const QUrl url = m_opened.last();
    if (!url.isLocalFile() || !QFileInfo(url.toLocalFile()).isFile())
        return QStringLiteral("(no such file: %1)").arg(url.toString());
    // absolutePath is the file's folder and absoluteFilePath is the guide folder, so a page in a
    // subfolder of the guide also fails.
    if (QFileInfo(url.toLocalFile()).absolutePath() != QFileInfo(builtGuide()).absoluteFilePath())
        return QStringLiteral("(outside the guide: %1)").arg(url.toString());
    return url.fileName();
}

void WindowHelpTest::f1OpensThePageOfEachPlace()
{
    MainWindow &w = open();
    CanteenPage *canteen = w.canteenPage();
    TabBar *areas = canteen->areaTabBar;

    click(areas->tab(CanteenPage::RequisitionTab));
    QCOMPARE(pressF1(), QStringLiteral("products.html"));
    click(areas->tab(CanteenPage::DishBaseTab));
    QCOMPARE(pressF1(), QStringLiteral("dish-card.html"));

    // The settings page, then the group the keyboard is in.
    click(w.mainTabs()->tab(MainWindow::SettingsTab));
    QCOMPARE(pressF1(), QStringLiteral("settings.html"));
    // Each settings control is paired with the page F1 must open once the keyboard focus is inside
    // its group. The page name is also the failure message.
    const struct
    {
        QWidget *control;
        const char *page;
    } groups[] = {
        {w.settingsPage()->mealCalendar->calendarWeekBox, "cycle.html"},
        {w.settingsPage()->serverBox, "server.html"},
        {w.findChild<QWidget *>(QStringLiteral("ComboBoxPriem")), "ration.html"},
        {w.findChild<QWidget *>(QStringLiteral("EditSiteKorp")), "food-folder.html"},
        {w.settingsPage()->newKindField, "first-start.html"},
    };
    for (const auto &group : groups) {
        QVERIFY(group.control);
        // A negative result from tabTo means the control was not reached.
        QVERIFY2(tabTo(group.control, 200) >= 0, group.page);
        QCOMPARE(pressF1(), QString::fromLatin1(group.page));
    }

    // A day being edited, on either tab.
    click(w.mainTabs()->tab(MainWindow::CanteenTab));
    const QDate date = canteen->topBar->dateField->date();
    // The day is made directly and then opened with button 3. Both area tabs must then give
    // day.html.
    QCOMPARE(DayMenus(w.session()).createMenu(date), DayMenus::Outcome::Done);
    acknowledgeMessage(w);
    canteen->showActionButtons(1);
    click(canteen->topBar->actions->button(3));
    QVERIFY(w.session().state().isDayMode());
    for (int tab : {CanteenPage::RequisitionTab, CanteenPage::DishBaseTab}) {
        click(areas->tab(tab));
        QCOMPARE(pressF1(), QStringLiteral("day.html"));
    }
}

void WindowHelpTest::f1OverTheCopyPanelOpensTheDaysPage()
{
    MainWindow &w = open();
    click(w.canteenPage()->topBar->actions->button(2)); // "Копировать меню указанного дня"
    CopyMenuPanel *copy = w.panels().copyMenu;
    QVERIFY(copy->isVisible());
    // The focus is put inside the copy panel, so F1 is pressed there and not on the page beneath
    // it.
    copy->sourceDateField->setFocus(Qt::OtherFocusReason);
    QCOMPARE(pressF1(), QStringLiteral("day.html"));
    QVERIFY(copy->isVisible()); // the panel stays as it was
}

void WindowHelpTest::helpButtonOpensTheSamePageAsF1()
{
    MainWindow &w = open();
    click(w.canteenPage()->areaTabBar->tab(CanteenPage::DishBaseTab));
    QToolButton *button = w.findChild<QToolButton *>(QStringLiteral("ButtonHelp"));
    QVERIFY(button && button->isVisible());
    QCOMPARE(button->text(), QStringLiteral("Справка"));
    click(button);
    QCOMPARE(m_opened.size(), 1);
    QCOMPARE(m_opened.last().fileName(), QStringLiteral("dish-card.html"));
}

void WindowHelpTest::emptyBaseOpensTheFirstSteps()
{
    TestFolder folder;
    folder.makeEmptyBase();
    // This case builds its own window over an empty base instead of the fixture's. So it shows and
    // activates the window itself and sets the guide folder and opener itself.
    MainWindow w(folder.path());
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QVERIFY(w.firstStepsGuide()->isVisible());
    QUrl opened;
    w.helpActions()->setFolder(builtGuide());
    w.helpActions()->setOpener([&opened](const QUrl &url) {
        opened = url;
        return true;
    });
    key(Qt::Key_F1);
    QCOMPARE(opened.fileName(), QStringLiteral("first-start.html"));
    QVERIFY(QFileInfo(opened.toLocalFile()).isFile());
}

void WindowHelpTest::missingGuideIsToldAndNothingOpens()
{
    MainWindow &w = open();
    QTemporaryDir empty;
    // An empty temporary folder has no index.html, so F1 opens nothing and shows a message
    // instead.
    w.helpActions()->setFolder(empty.path());
    key(Qt::Key_F1);
    QVERIFY(m_opened.isEmpty());
    QVERIFY(messageShown(w));
    QVERIFY(w.panels().message->text().contains(QStringLiteral("Руководство пользователя не найдено")));
    acknowledgeMessage(w);
    QVERIFY(w.canteenPage()->isEnabled());

    // An opener that fails is told too, naming the page's file.
    w.helpActions()->setFolder(builtGuide());
    // An opener returning false stands for a failed launch. The message must then name an .html
    // file.
    w.helpActions()->setOpener([](const QUrl &) { return false; });
    key(Qt::Key_F1);
    QVERIFY(messageShown(w));
    QVERIFY(w.panels().message->text().contains(QStringLiteral(".html")));
    acknowledgeMessage(w);
}

void WindowHelpTest::guideIsFoundInstalledOrInTheBuild()
{
    // Installed: share/doc/vedorin/guide beside bin/.
    QTemporaryDir prefix;
    QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("bin")));
    QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("share/doc/vedorin/guide")));
    // The guide folder exists beside bin but holds no index.html, so find returns an empty string.
    QCOMPARE(GuideFolder::find(prefix.filePath(QStringLiteral("bin"))), QString());
    QFile index(prefix.filePath(QStringLiteral("share/doc/vedorin/guide/index.html")));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.close();
    QCOMPARE(GuideFolder::find(prefix.filePath(QStringLiteral("bin"))),
             prefix.filePath(QStringLiteral("share/doc/vedorin/guide")));

    // The program as built finds the guide built beside it.
    const QString built = qEnvironmentVariable("VEDORIN_TEST_BINARY_DIR") + QStringLiteral("/src/app");
    // Canonical paths are compared, so a relative path or a link in the build folder does not make
    // the two differ.
    QCOMPARE(QFileInfo(GuideFolder::find(built)).canonicalFilePath(), QFileInfo(builtGuide()).canonicalFilePath());
}

QTEST_MAIN(WindowHelpTest)
#include "test_window_help.moc"
