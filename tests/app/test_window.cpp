// The window driven as a user would: start-up, pages and tabs, the action
// buttons of each mode, the delayed recalculation, the three panels and the lock.

#include "TestFolder.h"
#include "WindowDriver.h"
#include "app/grids/DishListModel.h"
#include "app/grids/GridView.h"
#include "app/grids/NameListModel.h"
#include "app/grids/RequisitionModel.h"
#include "app/pages/CanteenPage.h"
#include "app/pages/SettingsPage.h"
#include "app/pages/canteen/DishBaseArea.h"
#include "app/pages/canteen/RequisitionArea.h"
#include "app/pages/canteen/TopBar.h"
#include "app/pages/settings/SignaturesGroup.h"
#include "app/panels/CopyMenuPanel.h"
#include "app/panels/NameDialogPanel.h"
#include "app/panels/OverlayDialogue.h"
#include "app/panels/QuestionPanel.h"
#include "app/panels/SignatureCopyPanel.h"
#include "app/panels/WaitPanel.h"
#include "app/widgets/ActionButtons.h"
#include "app/widgets/PopupMenu.h"
#include "app/widgets/TabBar.h"
#include "core/InstanceGuard.h"
#include "core/Session.h"
#include "core/bases/DayMenus.h"
#include "core/dishes/DishBase.h"
#include "core/menu/MenuStructure.h"
#include "core/settings/BaseSettings.h"
#include "core/store/StoreError.h"
#include "core/store/TableNames.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

using namespace WindowDriver;

namespace {
// Writes Setting cells of the general base before a window opens it.
void setGeneral(const TestFolder &folder, const QString &column, int row, const QString &value)
{
    // The session lives only in this scope, so the setting is written and the session is gone
    // before the window under test opens the same folder.
    SilentDialogue quiet;
    Session s(folder.path(), quiet);
    s.openBase(QString());
    writeSetting(s.tables(), column, row, value);
}

// Collects the tooltips of the action buttons the top bar currently shows, in the order
// shownButtons returns them. Tests compare these lists to check which buttons a mode or day base
// brings up.
QStringList shownHints(MainWindow &w)
{
    QStringList hints;
    for (QToolButton *b : w.canteenPage()->topBar->actions->shownButtons())
        hints << b->toolTip();
    return hints;
}
} // namespace

// Every slot builds its own TestFolder with a tiny base and, apart from the second-start test,
// opens its own MainWindow on it. No slot depends on files or window state left by another.
class WindowTest : public QObject
{
    Q_OBJECT

private slots:
    void secondStartRaisesTheRunningWindow();
    void startTakesOneBackupADay();
    void enterAnswersTheQuestionWithTheFocusedButton();
    void commandsShowTheBusyCursorQuestionsTheArrow();
    void failedLoadsShowTheGrammageGridAndNoStaleRows();
    void startsOnTheCanteenPageWithCaptionAndSize();
    void tabSwitchingReloadsOnlyWhenNeeded();
    void returningAfterKindsChangedRefillsTheKinds();
    void actionButtonsFollowTheModeAndTheDayBase();
    void pendingRecalculationOpensLockedAndRunsOnce();
    void twoMessagesLeaveOnePanel();
    void questionWhileCopyPanelOpenKeepsTheLock();
    // One row per panel. The value names the panel, and the test body reads it only to choose how
    // to open and close that panel.
    void openPanelKeepsTheLockThroughMessagesAndQuestions_data();
    void openPanelKeepsTheLockThroughMessagesAndQuestions();
    void lockBlocksTheAreasNeverThePanels();
    void closingDuringAQuestionAnswersNo();
    void failingLoadUnlocksAndShowsTheEnginesMessage();
    void gridDisplayCases();
    void dishListShrinksFromTwelveToSeven();
};

void WindowTest::secondStartRaisesTheRunningWindow()
{
    // The test starts the built program itself, found under this directory, so it is skipped when
    // the variable is absent.
    const QString binDir = qEnvironmentVariable("VEDORIN_TEST_BINARY_DIR");
    if (binDir.isEmpty())
        QSKIP("VEDORIN_TEST_BINARY_DIR not set");
    TestFolder folder;
    folder.makeTinyBase();
    // The child gets, through XDG_RUNTIME_DIR, the same temporary directory that this process
    // hands to its InstanceGuard, so the two instances meet there. The offscreen platform lets the
    // child start without a display.
    QTemporaryDir runtime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    // This test is the running program; the second start asks it for its window.
    InstanceGuard running(runtime.path());
    // This process must hold the guard before the child starts; otherwise the child would find no
    // running instance to contact.
    QVERIFY(running.acquire());
    int raised = 0;
    // Each raise request from another start increments the counter. Exactly one request is
    // expected below.
    running.listen([&raised] { ++raised; });

    QProcess second;
    second.setProcessEnvironment(env);
    second.setWorkingDirectory(folder.path());
    second.start(binDir + QStringLiteral("/src/app/vedorin"));
    QVERIFY(second.waitForStarted());
    // Waits up to 10 s for the single request. The event loop must run for the guard's listener to
    // deliver it.
    QTRY_COMPARE_WITH_TIMEOUT(raised, 1, 10000);
    second.waitForFinished(10000); // may have ended while the events above ran
    // The second start must end by itself, with a normal exit, code 0 and nothing on standard
    // output, once it has contacted the running instance.
    QCOMPARE(second.state(), QProcess::NotRunning);
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QVERIFY(second.readAllStandardOutput().isEmpty());
}

void WindowTest::startTakesOneBackupADay()
{
    TestFolder folder;
    folder.makeTinyBase();
    // The expected copy is named with today's ISO date, so there is one name per calendar day.
    const QString copy = folder.path() + QStringLiteral("/base/backup/data-") +
                         QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(".bcs");
    {
        // The first window lives in its own scope and is destroyed before the second one opens.
        // Its start-up must have made the copy without showing a message.
        MainWindow w(folder.path());
        QVERIFY(QFile::exists(copy));
        QVERIFY(!messageShown(w));
    }
    // A second start on the same day must neither rewrite the copy (its modification time stays
    // equal) nor add another file. The backup directory holds exactly one file.
    const QDateTime first = QFileInfo(copy).lastModified();
    MainWindow again(folder.path());
    QCOMPARE(QFileInfo(copy).lastModified(), first);
    QCOMPARE(QDir(folder.path() + QStringLiteral("/base/backup")).entryList(QDir::Files).size(), 1);
}

void WindowTest::enterAnswersTheQuestionWithTheFocusedButton()
{
    TestFolder folder;
    folder.makeTinyBase();
    MainWindow w(folder.path());
    QuestionPanel *q = w.panels().question;
    // Runs once with each button. Each run checks that Return sent to that button answers the
    // question with that button's caption.
    for (QPushButton *focused : {q->yesButton(), q->noButton()}) {
        // The 20 ms timer fires inside the event loop that askQuestion runs while it waits for an
        // answer.
        QTimer::singleShot(20, focused, [focused] { QTest::keyClick(focused, Qt::Key_Return); });
        // A panel that ignores Enter is answered "Нет" later, so the test ends.
        QTimer::singleShot(3000, q, [q] { q->answer(QStringLiteral("Нет")); });
        // askQuestion blocks until a button answers, then returns the caption of that button.
        QCOMPARE(w.askQuestion(QStringLiteral("Удалить?")), focused->text());
    }
}

void WindowTest::commandsShowTheBusyCursorQuestionsTheArrow()
{
    TestFolder folder;
    folder.makeTinyBase();
    MainWindow w(folder.path());
    // Reports the arrow when no override cursor is set, because that is what the user then sees.
    const auto shape = [] {
        return QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor;
    };
    // Both are initialised to the opposite of the expected values, so the comparisons fail if a
    // lambda never ran.
    Qt::CursorShape working = Qt::ArrowCursor;
    Qt::CursorShape asking = Qt::WaitCursor;
    // Fires while the command inside run is waiting on its question. It records the cursor shown
    // during the question, then answers.
    QTimer::singleShot(20, &w, [&] {
        asking = shape();
        click(w.panels().question->yesButton());
    });
    // run returns true when the command finished without throwing. Inside the command the busy
    // cursor is set; while a question waits, the arrow is shown.
    QVERIFY(w.run([&] {
        working = shape();
        w.askQuestion(QStringLiteral("Продолжить?"));
    }));
    QCOMPARE(working, Qt::WaitCursor);
    QCOMPARE(asking, Qt::ArrowCursor);
    // After run returns, no override cursor is left behind.
    QVERIFY(!QGuiApplication::overrideCursor());
    // A command that throws StoreError makes run return false, and the cursor is still restored.
    QVERIFY(!w.run([] { throw StoreError(QStringLiteral("ошибка")); }));
    QVERIFY(!QGuiApplication::overrideCursor());
}

void WindowTest::failedLoadsShowTheGrammageGridAndNoStaleRows()
{
    {
        // The next kind's requisition cannot be read: no rows of the kind before.
        TestFolder folder;
        folder.makeTinyBase();
        MainWindow w(folder.path());
        CanteenPage *page = w.canteenPage();
        // Rows must exist beforehand, so that zero rows afterwards proves the earlier kind's rows
        // were cleared.
        QVERIFY(page->requisitionModel->rowCount() > 0);
        // Removing the price column of kind id 2 makes the requisition load fail when the second
        // entry of the kind box is selected.
        w.session().tables().dropColumn(
            TableName{TableNames::kRequisitionTable},
            ColumnName{TableNames::kindColumn(QStringLiteral("Цена"), QStringLiteral("2"))});
        page->topBar->kindBox->setCurrentIndex(1);
        QVERIFY(messageShown(w));
        acknowledgeMessage(w);
        // After the failure, the grid is empty rather than still showing the rows of Завтрак.
        QCOMPARE(page->requisitionModel->rowCount(), 0);
    }
    // The dish area cannot compute its prices: the grammage grid still shows.
    TestFolder folder;
    folder.makeTinyBase();
    MainWindow w(folder.path());
    // Removing this column from the grammage table of Завтрак/Каши makes the price computation
    // fail when the dish area opens.
    w.session().tables().dropColumn(TableName{TableNames::gramTable(QStringLiteral("Завтрак"), QStringLiteral("Каши"))},
                                    ColumnName{QStringLiteral("Цена с наценкой")});
    click(w, "Rectangle10");
    QVERIFY(messageShown(w));
    acknowledgeMessage(w);
    // Even though the load failed, the grammage grid stays visible.
    QVERIFY(!w.canteenPage()->dishBase->gramGrid->isHidden());
}

void WindowTest::startsOnTheCanteenPageWithCaptionAndSize()
{
    TestFolder folder;
    folder.makeTinyBase();
    MainWindow w(folder.path());
    // The caption ends with the organisation name held in the session state.
    QCOMPARE(w.windowTitle(), QStringLiteral("Ведорин v 2.0.2 (60523) - ") + w.session().state().organizationName);
    QCOMPARE(w.size(), QSize(1150, 753));
    QVERIFY(!w.canteenPage()->isHidden());
    QVERIFY(w.settingsPage()->isHidden());
    QVERIFY(!w.canteenPage()->requisition->isHidden());
    QVERIFY(w.canteenPage()->dishBase->isHidden());
    QCOMPARE(w.canteenPage()->topBar->modeLabel->text(), QStringLiteral("ОБЩАЯ\nБАЗА"));
    QCOMPARE(w.canteenPage()->topBar->kindBox->currentText(), QStringLiteral("Завтрак"));
    QCOMPARE(w.canteenPage()->topBar->sectionBox->currentText(), QStringLiteral("Каши"));
    // By default the date field holds tomorrow, and the weekday label is derived from that same
    // date.
    QCOMPARE(w.canteenPage()->topBar->dateField->date(), QDate::currentDate().addDays(1));
    QCOMPARE(w.canteenPage()->topBar->weekdayLabel->text(), weekdayName(QDate::currentDate().addDays(1)));
    // The tiny base has four requisition rows for Завтрак, and the count label shows the same
    // number as text.
    QCOMPARE(w.canteenPage()->requisitionModel->rowCount(), 4);
    QCOMPARE(w.canteenPage()->requisition->countLabel->text(), QStringLiteral("4"));
    // The casts give the initializer list a single element type, because the panels are of
    // different classes.
    for (QWidget *panel : {static_cast<QWidget *>(w.panels().message), static_cast<QWidget *>(w.panels().question),
                           static_cast<QWidget *>(w.panels().wait), static_cast<QWidget *>(w.panels().copyMenu)})
        QVERIFY(panel->isHidden());
    // With no panel open, the canteen page is unlocked.
    QVERIFY(w.canteenPage()->isEnabled());
}

void WindowTest::tabSwitchingReloadsOnlyWhenNeeded()
{
    TestFolder folder;
    folder.makeTinyBase();
    MainWindow w(folder.path());
    // Each emission of loaded is one reload of the canteen page, so the spy's count is the number
    // of reloads.
    QSignalSpy loads(w.canteenPage(), &CanteenPage::loaded);

    // Clicking the tab or area that is already selected must not reload.
    click(w, "Rct_Tab_1");  // already selected
    click(w, "Rectangle9"); // already selected
    QCOMPARE(loads.count(), 0);

    click(w, "Rectangle10"); // "База блюд"
    QCOMPARE(loads.count(), 1);
    QVERIFY(w.canteenPage()->requisition->isHidden());
    QVERIFY(!w.canteenPage()->dishBase->isHidden());
    // The tiny base holds two dishes for Завтрак/Каши, and the first one is shown by name.
    QCOMPARE(w.canteenPage()->dishModel->rowCount(), 2);
    QCOMPARE(w.canteenPage()->dishBase->dishNameLabel->text(), QStringLiteral("Каша овсяная"));
    // A second click on the same area does not reload.
    click(w, "Rectangle10");
    QCOMPARE(loads.count(), 1);

    click(w, "Rct_Tab_5"); // "Настройки" loads the kinds, not the canteen page
    QCOMPARE(loads.count(), 1);
    QVERIFY(!w.settingsPage()->isHidden());
    // The settings page lists two kinds and two sections from the tiny base.
    QCOMPARE(w.settingsPage()->kindsModel->rowCount(), 2);
    QCOMPARE(w.settingsPage()->sectionsModel->rowCount(), 2);
    click(w, "Rct_Tab_5");
    QCOMPARE(loads.count(), 1);

    click(w, "Rct_Tab_1"); // back: one reload of the page as it was
    QCOMPARE(loads.count(), 2);
    QVERIFY(w.settingsPage()->isHidden());
    // The page returns to the area it showed before, here the dish base, not to the requisition.
    QVERIFY(!w.canteenPage()->dishBase->isHidden());
}

void WindowTest::returningAfterKindsChangedRefillsTheKinds()
{
    TestFolder folder;
    folder.makeTinyBase();
    MainWindow w(folder.path());
    click(w, "Rct_Tab_5");
    // The structure is changed through the same session the window uses while the settings page is
    // shown. Setting structureChanged to 1 marks that the kinds must be refilled.
    MenuStructure menu(w.session());
    QVERIFY(menu.addKindRows(QStringLiteral("Полдник")));
    QVERIFY(menu.addSectionRows(QStringLiteral("Полдник"), QStringLiteral("Выпечка")));
    w.session().state().structureChanged = 1;
    // The kind box still holds two entries, because the refill waits for the return to the canteen
    // page.
    QCOMPARE(w.canteenPage()->topBar->kindBox->count(), 2);

    click(w, "Rct_Tab_1");
    // The return refills the kind box with the new kind, resets the flag to 0, and leaves the page
    // unlocked with no wait panel.
    QCOMPARE(w.canteenPage()->topBar->kindBox->count(), 3);
    QCOMPARE(w.session().state().structureChanged, 0);
    QVERIFY(w.canteenPage()->isEnabled());
    QVERIFY(w.panels().wait->isHidden());
}

void WindowTest::actionButtonsFollowTheModeAndTheDayBase()
{
    TestFolder folder;
    folder.makeTinyBase();
    MainWindow w(folder.path());
    ActionButtons *actions = w.canteenPage()->topBar->actions;
    const QDate tomorrow = QDate::currentDate().addDays(1);

    // The general base without a day base for the date shows four buttons in a group 218 wide.
    QCOMPARE(
        shownHints(w),
        (QStringList{QStringLiteral("Создать новое меню на день"), QStringLiteral("Копировать меню указанного дня"),
                     QStringLiteral("Ведомость контроля за рационом"), QStringLiteral("Папка food")}));
    QCOMPARE(actions->width(), 218);

    // The day base for tomorrow is created outside the window. Its completion message locks the
    // window until it is acknowledged.
    DayMenus(w.session()).createMenu(tomorrow);
    acknowledgeMessage(w); // "Готово"
    // The buttons are refreshed by hand for the new day base. Five now show, and the third is the
    // edit button. In the expected widths each extra button adds 50: 4 → 218, 5 → 268, 7 → 368.
    w.canteenPage()->showActionButtons(1);
    QCOMPARE(shownHints(w).size(), 5);
    QCOMPARE(shownHints(w).at(2), QStringLiteral("Редактировать данные на указанный день"));
    QCOMPARE(actions->width(), 268);

    // Another date without a day base narrows the group again.
    w.canteenPage()->topBar->dateField->setDate(tomorrow.addDays(3));
    QCOMPARE(actions->width(), 218);
    // Changing the date alone reselects the buttons, so going back to tomorrow widens the group
    // again.
    w.canteenPage()->topBar->dateField->setDate(tomorrow);
    QCOMPARE(actions->width(), 268);

    // Entering day editing stores tomorrow, in dateText form, as dayDate. It switches the mode
    // label, shows the seven editing buttons and disables the date field, while the kind stays
    // Завтрак.
    click(actions->button(3)); // edit the day
    QCOMPARE(w.session().state().dayDate, Paths::dateText(tomorrow));
    QCOMPARE(w.canteenPage()->topBar->modeLabel->text(), QStringLiteral("РЕДАКТИРОВАНИЕ\nДНЯ"));
    QCOMPARE(shownHints(w), (QStringList{QStringLiteral("Создать печатную форму"), QStringLiteral("Печатать"),
                                         QStringLiteral("Опубликовать"), QStringLiteral("Отменить публикацию"),
                                         QStringLiteral("Файл для сайта"), QStringLiteral("День цикла"),
                                         QStringLiteral("Выйти из режима редактирования")}));
    QCOMPARE(actions->width(), 368);
    QVERIFY(!w.canteenPage()->topBar->dateField->isEnabled());
    QCOMPARE(w.canteenPage()->topBar->kindBox->currentText(), QStringLiteral("Завтрак"));

    // Leaving editing returns to general-base mode. Tomorrow still has its day base, so the group
    // is back at five buttons (268) and the date field is enabled again.
    click(actions->button(8)); // leave editing
    QVERIFY(!w.session().state().isDayMode());
    QCOMPARE(w.canteenPage()->topBar->modeLabel->text(), QStringLiteral("ОБЩАЯ\nБАЗА"));
    QCOMPARE(actions->width(), 268);
    QVERIFY(w.canteenPage()->topBar->dateField->isEnabled());
}

void WindowTest::pendingRecalculationOpensLockedAndRunsOnce()
{
    TestFolder folder;
    folder.makeTinyBase();
    // Setting set_1 row 1 to 1 in the general base before the window opens is what starts the
    // timer checked below.
    setGeneral(folder, QStringLiteral("set_1"), 1, QStringLiteral("1"));
    {
        MainWindow w(folder.path());
        // The window opens with a one-second timer pending, and with the canteen page and the tabs
        // disabled until the timer's work has run.
        QVERIFY(w.recalculationTimer().isActive());
        QCOMPARE(w.recalculationTimer().interval(), 1000);
        QVERIFY(!w.canteenPage()->isEnabled());
        QVERIFY(!w.mainTabs()->isEnabled());
        // Within 5 s the recalculation runs, the timer stops, the page unlocks, and set_1 row 1 is
        // written back to 0.
        QTRY_VERIFY_WITH_TIMEOUT(w.canteenPage()->isEnabled(), 5000);
        QVERIFY(!w.recalculationTimer().isActive());
        QCOMPARE(readSetting(w.session().tables(), QStringLiteral("set_1"), 1), QStringLiteral("0"));
        QVERIFY(w.panels().wait->isHidden());
    }
    // Because the setting was reset, a second window starts with no timer and unlocked, so the
    // recalculation runs only once.
    MainWindow again(folder.path());
    QVERIFY(!again.recalculationTimer().isActive());
    QVERIFY(again.canteenPage()->isEnabled());
}

void WindowTest::twoMessagesLeaveOnePanel()
{
    TestFolder folder;
    folder.makeTinyBase();
    MainWindow w(folder.path());
    // The second message replaces the first: exactly one MessagePanel child is visible, and the \r
    // in the text is shown as \n.
    w.showMessage(QStringLiteral("первое"));
    w.showMessage(QStringLiteral("второе\rстрока"));
    int shown = 0;
    for (MessagePanel *p : w.findChildren<MessagePanel *>())
        shown += p->isHidden() ? 0 : 1;
    QCOMPARE(shown, 1);
    QCOMPARE(w.panels().message->text(), QStringLiteral("второе\nстрока"));
    // The acknowledge button's caption is drawn from praiseCaptions.
    QVERIFY(MessagePanel::praiseCaptions().contains(w.panels().message->button()->text()));
    // A shown message locks the canteen page until it is acknowledged.
    QVERIFY(!w.canteenPage()->isEnabled());
    acknowledgeMessage(w);
    QVERIFY(!messageShown(w));
    QVERIFY(w.canteenPage()->isEnabled());
}

void WindowTest::questionWhileCopyPanelOpenKeepsTheLock()
{
    TestFolder folder;
    folder.makeTinyBase();
    MainWindow w(folder.path());
    // button(2) opens the copy panel, which locks the canteen page while it is open.
    click(w.canteenPage()->topBar->actions->button(2)); // open the copy panel
    QVERIFY(!w.panels().copyMenu->isHidden());
    QVERIFY(!w.canteenPage()->isEnabled());

    {
        // Answerer answers the next question with yes and records in lockedWhileAsking whether the
        // window was locked while it was asked.
        Answerer yes(w, true);
        QCOMPARE(w.askQuestion(QStringLiteral("Вопрос?")), QStringLiteral("Да"));
        QVERIFY(yes.lockedWhileAsking);
    }
    // Once the question closes, the lock stays, because the copy panel is still open.
    QVERIFY(w.panels().question->isHidden());
    QVERIFY(!w.canteenPage()->isEnabled());
    QVERIFY(!w.mainTabs()->isEnabled());
    QVERIFY(!w.panels().copyMenu->isHidden());

    // A message shown meanwhile also leaves the copy panel the only usable thing.
    w.showMessage(QStringLiteral("сообщение"));
    acknowledgeMessage(w);
    QVERIFY(!w.canteenPage()->isEnabled());

    // Only closing the copy panel unlocks both the page and the tabs.
    click(w, "Image2"); // close the copy panel
    QVERIFY(w.panels().copyMenu->isHidden());
    QVERIFY(w.canteenPage()->isEnabled());
    QVERIFY(w.mainTabs()->isEnabled());
}

void WindowTest::openPanelKeepsTheLockThroughMessagesAndQuestions_data()
{
    // The values are object names. The test body compares them only to choose its branch.
    QTest::addColumn<QString>("panel");
    QTest::newRow("signature copy") << QStringLiteral("Rct_copy_podpis");
    QTest::newRow("name dialog") << QStringLiteral("Rct_DobBludo");
    QTest::newRow("menu copy") << QStringLiteral("Rct_Copy_Menu");
}

void WindowTest::openPanelKeepsTheLockThroughMessagesAndQuestions()
{
    QFETCH(QString, panel);
    TestFolder folder;
    folder.makeTinyBase();
    MainWindow w(folder.path());
    QWidget *opened = nullptr;
    // Object name of the control that closes the opened panel. It is clicked later, while a
    // message is shown.
    const char *closer = nullptr;
    if (panel == QStringLiteral("Rct_copy_podpis")) {
        click(w, "Rct_Tab_5");
        click(w.settingsPage()->signatures->copySignaturesButton);
        opened = w.panels().signatureCopy;
        closer = "Image21";
    } else if (panel == QStringLiteral("Rct_DobBludo")) {
        click(w, "Rct_Tab_5");
        // Triggering this entry of the kinds menu opens the name dialog.
        w.settingsPage()->kindsMenu->entry(QStringLiteral("Переименовать"))->trigger();
        opened = w.panels().nameDialog;
        closer = "Button2"; // "Отмена"
    } else {
        click(w.canteenPage()->topBar->actions->button(2));
        opened = w.panels().copyMenu;
        closer = "Image2";
    }
    // Each panel locks the tabs while it is open.
    QVERIFY(!opened->isHidden());
    QVERIFY(!w.mainTabs()->isEnabled());

    w.showMessage(QStringLiteral("сообщение"));
    acknowledgeMessage(w);
    QVERIFY(!opened->isHidden());
    QVERIFY(!w.mainTabs()->isEnabled());
    {
        Answerer no(w, false);
        // Answered no, the question returns Нет, and the open panel still keeps the tabs locked.
        QCOMPARE(w.askQuestion(QStringLiteral("Вопрос?")), QStringLiteral("Нет"));
    }
    QVERIFY(!w.mainTabs()->isEnabled());

    // A question asked over a message leaves the message holding the lock.
    w.showMessage(QStringLiteral("ещё сообщение"));
    {
        Answerer yes(w, true);
        QCOMPARE(w.askQuestion(QStringLiteral("Ещё вопрос?")), QStringLiteral("Да"));
    }
    // The message is still shown after the question is answered. After the message is
    // acknowledged, the panel beneath keeps the lock.
    QVERIFY(messageShown(w));
    QVERIFY(!w.mainTabs()->isEnabled());
    acknowledgeMessage(w);
    QVERIFY(!w.mainTabs()->isEnabled());

    // Closed under a message, the panel leaves the lock to the message.
    w.showMessage(QStringLiteral("последнее"));
    // Closing the panel while a message is shown hides the panel but leaves the tabs locked. The
    // message's acknowledgement then unlocks the tabs and both pages.
    click(w, closer);
    QVERIFY(opened->isHidden());
    QVERIFY(!w.mainTabs()->isEnabled());
    acknowledgeMessage(w);
    QVERIFY(w.mainTabs()->isEnabled());
    QVERIFY(w.canteenPage()->isEnabled());
    QVERIFY(w.settingsPage()->isEnabled());
}

void WindowTest::lockBlocksTheAreasNeverThePanels()
{
    TestFolder folder;
    folder.makeTinyBase();
    MainWindow w(folder.path());
    // The window is shown and exposed so that the clicks and key presses below reach real widgets.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QSignalSpy loads(w.canteenPage(), &CanteenPage::loaded);
    // With the areas locked, neither the click nor the key press reloads or changes the selection.
    w.setAreasEnabled(false);
    click(w, "Rectangle10"); // a click on a locked area does nothing
    QTest::keyClick(control(w, "ComboBoxRazdel"), Qt::Key_Down);
    QCOMPARE(loads.count(), 0);
    QCOMPARE(w.canteenPage()->topBar->kindBox->currentText(), QStringLiteral("Завтрак"));
    // The panels stay enabled, so a panel opened during a lock can still be answered.
    QVERIFY(w.panels().message->isEnabled());
    QVERIFY(w.panels().question->isEnabled());
    QVERIFY(w.panels().copyMenu->isEnabled());
    // After unlocking, the same click reloads exactly once.
    w.setAreasEnabled(true);
    click(w, "Rectangle10");
    QCOMPARE(loads.count(), 1);
}

void WindowTest::closingDuringAQuestionAnswersNo()
{
    TestFolder folder;
    folder.makeTinyBase();
    MainWindow w(folder.path());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The close request arrives 50 ms into the question's wait, and the waiting question returns
    // Нет.
    QTimer::singleShot(50, &w, [&w] { w.close(); });
    QCOMPARE(w.askQuestion(QStringLiteral("Удалить?")), QStringLiteral("Нет"));
    // Later questions of the same operation get "Нет" at once.
    QCOMPARE(w.askQuestion(QStringLiteral("И это?")), QStringLiteral("Нет"));
    // QTRY is used because the window hides only after the event loop has processed the close.
    QTRY_VERIFY(!w.isVisible());
}

void WindowTest::failingLoadUnlocksAndShowsTheEnginesMessage()
{
    TestFolder folder;
    folder.makeTinyBase();
    MainWindow w(folder.path());
    // A damaged base: the requisition lacks the kind's price column.
    w.session().tables().dropColumn(
        TableName{TableNames::kRequisitionTable},
        ColumnName{TableNames::kindColumn(QStringLiteral("Цена"), w.session().state().kindId)});
    // Moving to the dish area and back forces the requisition to be reloaded, and that reload hits
    // the missing column.
    click(w, "Rectangle10");
    click(w, "Rectangle9"); // the requisition cannot be read
    QVERIFY(messageShown(w));
    // The engine's message is shown, the wait panel is hidden, and after acknowledgement the page
    // and the tabs are unlocked.
    QVERIFY(!w.panels().message->text().isEmpty());
    QVERIFY(w.panels().wait->isHidden());
    acknowledgeMessage(w);
    QVERIFY(w.canteenPage()->isEnabled());
    QVERIFY(w.mainTabs()->isEnabled());

    // Any command that throws is handled the same way.
    QVERIFY(!w.run([&w] {
        w.setAreasEnabled(false);
        w.showWaitPanel(true);
        throw StoreError(QStringLiteral("ошибка движка"));
    }));
    QCOMPARE(w.panels().message->text(), QStringLiteral("ошибка движка"));
    QVERIFY(w.panels().wait->isHidden());
    acknowledgeMessage(w);
    QVERIFY(w.canteenPage()->isEnabled());
}

void WindowTest::gridDisplayCases()
{
    TestFolder folder;
    folder.makeTinyBase();
    // set_2 row 6 is written as 2 before the window opens, so the displays below are checked with
    // that setting in effect.
    setGeneral(folder, QStringLiteral("set_2"), 6, QStringLiteral("2"));
    {
        SilentDialogue quiet;
        Session s(folder.path(), quiet);
        s.openBase(QString());
        // The kind's id is looked up by name, so the price column is named by the real id rather
        // than an assumed one.
        const QString kindId = s.tables().findId(TableName{TableNames::kKindsTable},
                                                 ColumnName{QStringLiteral("Вид меню")}, QStringLiteral("Завтрак"));
        // Rows 1 and 2 get prices written with a decimal comma: one with three decimal places, the
        // other with one.
        s.tables().writeCell(TableName{TableNames::kRequisitionTable},
                             ColumnName{TableNames::kindColumn(QStringLiteral("Цена"), kindId)}, QStringLiteral("1"),
                             QStringLiteral("0,004"));
        s.tables().writeCell(TableName{TableNames::kRequisitionTable},
                             ColumnName{TableNames::kindColumn(QStringLiteral("Цена"), kindId)}, QStringLiteral("2"),
                             QStringLiteral("12,5"));
    }
    MainWindow w(folder.path());
    RequisitionModel *m = w.canteenPage()->requisitionModel;
    QCOMPARE(m->rowCount(), 4);
    // A requested quantity of 0 is shown as a blank cell.
    QCOMPARE(m->displayText(0, RequisitionModel::Requested), QString()); // 0 shown blank
    // 0,004 is shown as written, while 12,5 is shown with two places as 12,50.
    QCOMPARE(m->displayText(0, RequisitionModel::Price), QStringLiteral("0,004"));
    QCOMPARE(m->displayText(1, RequisitionModel::Price), QStringLiteral("12,50"));
    QCOMPARE(w.canteenPage()->requisition->totalLabel->text(), QStringLiteral("0,00"));

    click(w, "Rectangle10");
    // The dish area counts the two dishes of Каши, and the day's cost is shown with two places and
    // a currency suffix.
    QCOMPARE(w.canteenPage()->dishBase->dishCountLabel->text(), QStringLiteral("2"));
    QCOMPARE(w.canteenPage()->dishBase->dayCostLabel->text(), QStringLiteral("0,00 руб."));
}

void WindowTest::dishListShrinksFromTwelveToSeven()
{
    TestFolder folder;
    folder.makeTinyBase();
    {
        SilentDialogue quiet;
        Session s(folder.path(), quiet);
        s.openBase(QString());
        MenuStructure menu(s);
        DishBase dishes(s);
        QVERIFY(menu.addSectionRows(QStringLiteral("Завтрак"), QStringLiteral("Выпечка")));
        // Ten dishes, Каша 3 to Каша 12, join the two that Каши already holds, making 12. Seven
        // dishes go to the new section Выпечка.
        for (int i = 3; i <= 12; ++i)
            dishes.addDish(QStringLiteral("Завтрак"), QStringLiteral("Каши"), QStringLiteral("Каша %1").arg(i));
        for (int i = 1; i <= 7; ++i)
            dishes.addDish(QStringLiteral("Завтрак"), QStringLiteral("Выпечка"), QStringLiteral("Булка %1").arg(i));
        s.clearPendingRecalculation(); // recalculated as the settings page's return would
    }
    MainWindow w(folder.path());
    click(w, "Rectangle10");
    DishListModel *dishes = w.canteenPage()->dishModel;
    // The list model and the name box both hold all 12 dishes of Каши.
    QCOMPARE(dishes->rowCount(), 12);
    QCOMPARE(w.canteenPage()->dishBase->dishNameBox->count(), 12);
    // Switching the section shrinks the list to 7 rows, with no leftover rows from the longer
    // list. The count label and the first name follow.
    w.canteenPage()->topBar->sectionBox->setCurrentText(QStringLiteral("Выпечка"));
    QCOMPARE(dishes->rowCount(), 7);
    QCOMPARE(w.canteenPage()->dishBase->dishCountLabel->text(), QStringLiteral("7"));
    QCOMPARE(w.canteenPage()->dishBase->dishNameLabel->text(), QStringLiteral("Булка 1"));
    // Every row of the new section starts with its Choice box unchecked.
    for (int r = 0; r < 7; ++r)
        QCOMPARE(dishes->data(dishes->index(r, DishListModel::Choice), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
}

// QTEST_MAIN provides main and the application object. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(WindowTest)
#include "test_window.moc"
