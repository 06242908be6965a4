// Day menus from the window: creating and replacing a day's menu, the copy
// panel, editing a day and the clean-up of old menus.

#include "TestFolder.h"
#include "WindowDriver.h"
#include "app/pages/SettingsPage.h"
#include "app/pages/canteen/TopBar.h"
#include "app/panels/CopyMenuPanel.h"
#include "app/widgets/ActionButtons.h"
#include "core/Session.h"
#include "core/bases/DayMenus.h"
#include "core/menu/MenuStructure.h"
#include "core/settings/BaseSettings.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QToolButton>

using namespace WindowDriver;

namespace {
// Returns the SHA-256 digest of the whole file, or an empty array when the file cannot be opened.
// Comparing two digests shows whether a day base was rewritten at all, even if its settings read
// the same.
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Leaves a mark in a day base so a replacement can be told from the original.
void markDay(const QString &startFolder, const QString &dateText)
{
    // This Session belongs to the helper, apart from the window's own, and lives only until the
    // function returns.
    SilentDialogue quiet;
    Session s(startFolder, quiet);
    s.openBase(dateText);
    // Writes "метка" into setting 8 of set_1 in the day's tables. mark() reads the same table and
    // index back, so the two helpers must change together.
    writeSetting(s.tables(), QStringLiteral("set_1"), 8, QStringLiteral("метка"));
}

// Reads the value markDay leaves through another fresh Session opened on that day. It returns
// whatever the day holds now, so after a replacement it no longer gives "метка".
QString mark(const QString &startFolder, const QString &dateText)
{
    SilentDialogue quiet;
    Session s(startFolder, quiet);
    s.openBase(dateText);
    return readSetting(s.tables(), QStringLiteral("set_1"), 8);
}
} // namespace

// Every slot builds its own TestFolder and MainWindow, so no base or window state passes from one
// case to the next.
class WindowDayMenusTest : public QObject
{
    Q_OBJECT

private slots:
    void createAnsweredNoKeepsTheDay();
    void createAnsweredYesReplacesTheDay();
    void copyOntoItselfIsRefusedAndThePanelKeepsTheLock();
    void copyToAnotherDateClosesThePanel();
    void purgeKeepsTheCleanUpDateAndTheOpenDay();
    void copyOntoTheMainDateShowsItsEditButtonAtOnce();
    void aKindWithoutSectionsKeepsTheWayOutOfTheDay();

private:
    void createDayWithMark(MainWindow &w, const QDate &date);
};

void WindowDayMenusTest::createDayWithMark(MainWindow &w, const QDate &date)
{
    // The day is made through DayMenus directly, not by the button, so no question is asked even
    // if the page would ask one. It must report Done before the mark is written.
    QCOMPARE(DayMenus(w.session()).createMenu(date), DayMenus::Outcome::Done);
    // The creation leaves a message in the window, and it is acknowledged here so the later clicks
    // reach the page.
    acknowledgeMessage(w);
    markDay(w.session().state().startFolder, Paths::dateText(date));
    // The action buttons are redrawn after a day made outside the page's own button. The widths
    // and button lists the tests compare depend on this.
    w.canteenPage()->showActionButtons(1);
}

void WindowDayMenusTest::createAnsweredNoKeepsTheDay()
{
    TestFolder folder;
    folder.makeTinyBase();
    MainWindow w(folder.path());
    const QDate date = w.canteenPage()->topBar->dateField->date();
    const QString t = Paths::dateText(date);
    createDayWithMark(w, date);
    // The digest is taken after the mark is written, so any later rewrite of the base gives a
    // different digest.
    const QByteArray before = fileHash(w.session().paths().dayBase(t));

    // Answerer answers each question with its flag, here "no", and records every question text it
    // saw.
    Answerer no(w, false);
    click(w.canteenPage()->topBar->actions->button(1));
    QCOMPARE(no.questions, QStringList{QStringLiteral("Меню на ") + t +
                                       QStringLiteral(" уже существует.\nУдалить существующее и создать новое?")});
    QVERIFY(!messageShown(w)); // no "Готово"
    QCOMPARE(fileHash(w.session().paths().dayBase(t)), before);
    QCOMPARE(mark(folder.path(), t), QStringLiteral("метка"));
    QVERIFY(w.canteenPage()->isEnabled());
    // A bar 268 wide is what createAnsweredYesReplacesTheDay sees once a day exists (218 before),
    // so the refused question left the bar as it was.
    QCOMPARE(w.canteenPage()->topBar->actions->width(), 268);
}

void WindowDayMenusTest::createAnsweredYesReplacesTheDay()
{
    TestFolder folder;
    folder.makeTinyBase();
    MainWindow w(folder.path());
    const QDate date = w.canteenPage()->topBar->dateField->date();
    const QString t = Paths::dateText(date);
    // With no day base yet the bar is 218 wide. After the creation below it is 268.
    QCOMPARE(w.canteenPage()->topBar->actions->width(), 218);

    click(w.canteenPage()->topBar->actions->button(1)); // no day yet: no question
    QVERIFY(messageShown(w));
    QCOMPARE(w.panels().message->text(), QStringLiteral("Готово"));
    acknowledgeMessage(w);
    QCOMPARE(w.canteenPage()->topBar->actions->width(), 268);
    // The mark is written only after the first creation, so the second creation can be told from
    // it.
    markDay(folder.path(), t);

    Answerer yes(w, true);
    click(w.canteenPage()->topBar->actions->button(1));
    QCOMPARE(yes.questions.size(), 1);
    QCOMPARE(w.panels().message->text(), QStringLiteral("Готово"));
    acknowledgeMessage(w);
    // After "yes" the day holds the same value for this setting as the window's own session, not
    // "метка", so the base was made anew.
    QCOMPARE(mark(folder.path(), t), readSetting(w.session().tables(), QStringLiteral("set_1"), 8));
    QVERIFY(w.canteenPage()->isEnabled());
}

void WindowDayMenusTest::copyOntoItselfIsRefusedAndThePanelKeepsTheLock()
{
    TestFolder folder;
    folder.makeTinyBase();
    MainWindow w(folder.path());
    const QDate date = QDate::currentDate();
    createDayWithMark(w, date);

    // Button 2 opens the copy panel with source and target both on the current date, so running it
    // at once copies a day onto itself.
    click(w.canteenPage()->topBar->actions->button(2));
    CopyMenuPanel *copy = w.panels().copyMenu;
    QVERIFY(!copy->isHidden());
    QCOMPARE(copy->sourceDateField->date(), date);
    QCOMPARE(copy->targetDateField->date(), date);
    click(copy->runButton);
    QCOMPARE(w.panels().message->text(), QStringLiteral("Нельзя копировать меню само в себя"));
    acknowledgeMessage(w);
    // A refused copy keeps the panel open and the canteen page disabled until the panel is closed.
    QVERIFY(!copy->isHidden());
    QVERIFY(!w.canteenPage()->isEnabled());

    copy->sourceDateField->setDate(date.addDays(-5)); // no day base there
    click(copy->runButton);
    QCOMPARE(w.panels().message->text(),
             QStringLiteral("Меню на ") + Paths::dateText(date.addDays(-5)) + QStringLiteral(" не существует"));
    acknowledgeMessage(w);
    QVERIFY(!w.canteenPage()->isEnabled());
    // Neither refused attempt changed the day.
    QCOMPARE(mark(folder.path(), Paths::dateText(date)), QStringLiteral("метка"));
}

void WindowDayMenusTest::copyToAnotherDateClosesThePanel()
{
    TestFolder folder;
    folder.makeTinyBase();
    MainWindow w(folder.path());
    const QDate from = QDate::currentDate();
    const QDate to = from.addDays(2);
    createDayWithMark(w, from);
    createDayWithMark(w, to);
    {
        SilentDialogue quiet;
        Session s(folder.path(), quiet);
        s.openBase(Paths::dateText(from));
        writeSetting(s.tables(), QStringLiteral("set_1"), 8, QStringLiteral("источник"));
    }

    click(w.canteenPage()->topBar->actions->button(2));
    CopyMenuPanel *copy = w.panels().copyMenu;
    copy->targetDateField->setDate(to);
    {
        Answerer no(w, false); // the target exists: "Нет" keeps it, panel and lock stay
        click(copy->runButton);
        QCOMPARE(no.questions.size(), 1);
    }
    QVERIFY(!copy->isHidden());
    QVERIFY(!w.canteenPage()->isEnabled());
    QCOMPARE(mark(folder.path(), Paths::dateText(to)), QStringLiteral("метка"));

    Answerer yes(w, true);
    click(copy->runButton);
    // With "yes" the panel hides at once, but the page stays disabled until "Готово" is
    // acknowledged.
    QVERIFY(copy->isHidden());
    QCOMPARE(w.panels().message->text(), QStringLiteral("Готово"));
    QVERIFY(!w.canteenPage()->isEnabled());
    acknowledgeMessage(w);
    QVERIFY(w.canteenPage()->isEnabled());
    QCOMPARE(mark(folder.path(), Paths::dateText(to)), QStringLiteral("источник"));
}

void WindowDayMenusTest::purgeKeepsTheCleanUpDateAndTheOpenDay()
{
    TestFolder folder;
    folder.makeTinyBase();
    MainWindow w(folder.path());
    // A fixed date is used so the question text and the day folder names checked below can be
    // written out. Days are made on it and on the two days before it.
    const QDate fifth(2025, 3, 5);
    for (const QDate &d : {fifth.addDays(-2), fifth.addDays(-1), fifth})
        createDayWithMark(w, d);

    // Edit the fourth: its base is open while the old menus are deleted.
    w.canteenPage()->topBar->dateField->setDate(fifth.addDays(-1));
    // Button 3 opens the date shown in the top bar for editing, here the middle day.
    click(w.canteenPage()->topBar->actions->button(3));
    QVERIFY(w.session().state().isDayMode());

    click(w, "Rct_Tab_5");
    w.settingsPage()->purgeDateField->setDate(fifth);
    Answerer yes(w, true);
    // The purge removes days before the chosen date. The earliest day's folder goes, while the
    // cut-off day, the general base and the open middle day stay, even though the middle day is
    // older than the date.
    click(w.settingsPage()->purgeButton);
    QCOMPARE(yes.questions, QStringList{QStringLiteral("Удалить старое меню до даты \n05.03.2025?")});
    const Paths &paths = w.session().paths();
    QVERIFY(!QDir(paths.dayFolder(QStringLiteral("03.03.2025"))).exists());
    QVERIFY(QFile::exists(paths.dayBase(QStringLiteral("04.03.2025"))));
    QVERIFY(QFile::exists(paths.dayBase(QStringLiteral("05.03.2025"))));
    QVERIFY(QFile::exists(paths.generalBase()));
    QVERIFY(messageShown(w)); // the open day was kept, and the user is told
    acknowledgeMessage(w);
    // The day stays open with its own buttons.
    QVERIFY(w.session().state().isDayMode());
    // Day mode draws a 368-wide bar, against 268 for a date that only has a day base.
    QCOMPARE(w.canteenPage()->topBar->actions->width(), 368);
}

void WindowDayMenusTest::copyOntoTheMainDateShowsItsEditButtonAtOnce()
{
    TestFolder folder;
    folder.makeTinyBase();
    MainWindow w(folder.path());
    ActionButtons *actions = w.canteenPage()->topBar->actions;
    const QDate main = w.canteenPage()->topBar->dateField->date();
    createDayWithMark(w, main.addDays(-1));
    // With a day on the previous date but none on the main date, buttons 1, 2, 11 and 12 are
    // shown.
    QCOMPARE(actions->shownButtons(),
             (QList<QToolButton *>{actions->button(1), actions->button(2), actions->button(11), actions->button(12)}));

    click(actions->button(2));
    CopyMenuPanel *copy = w.panels().copyMenu;
    copy->sourceDateField->setDate(main.addDays(-1));
    copy->targetDateField->setDate(main);
    click(copy->runButton);
    QCOMPARE(w.panels().message->text(), QStringLiteral("Готово"));
    acknowledgeMessage(w);
    // Copying onto the main date adds button 3 as soon as the message is acknowledged, without
    // changing the date field.
    QCOMPARE(actions->shownButtons(), (QList<QToolButton *>{actions->button(1), actions->button(2), actions->button(3),
                                                            actions->button(11), actions->button(12)}));
}

void WindowDayMenusTest::aKindWithoutSectionsKeepsTheWayOutOfTheDay()
{
    TestFolder folder;
    folder.makeTinyBase();
    {
        SilentDialogue quiet;
        Session s(folder.path(), quiet);
        // The base opened with an empty date text gets the kind "Ужин", added before the window is
        // built so the window loads it.
        s.openBase(QString());
        QVERIFY(MenuStructure(s).addKind(QStringLiteral("Ужин")));
        s.clearPendingRecalculation();
    }
    MainWindow w(folder.path());
    TopBar *top = w.canteenPage()->topBar;
    createDayWithMark(w, top->dateField->date());
    click(top->actions->button(3));
    QVERIFY(w.session().state().isDayMode());

    // "Ужин" was added without sections, so only button 8 is left, and pressing it leaves day
    // mode.
    top->kindBox->setCurrentIndex(top->kindBox->findText(QStringLiteral("Ужин")));
    QVERIFY(top->actions->isVisibleTo(w.canteenPage()));
    QCOMPARE(top->actions->shownButtons(), QList<QToolButton *>{top->actions->button(8)});
    click(top->actions->button(8));
    QVERIFY(!w.session().state().isDayMode());

    // A kind with sections shows all the buttons of the mode again.
    top->kindBox->setCurrentIndex(0);
    // Back on the first kind, which has sections, five buttons are shown again.
    QCOMPARE(top->actions->shownButtons().size(), 5);
}

QTEST_MAIN(WindowDayMenusTest)
#include "test_window_daymenus.moc"
