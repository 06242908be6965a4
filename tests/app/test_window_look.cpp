// The window as it looks: every text whole at the smallest size in both modes,
// the drop-down lists' highlight, the message panel's growth, the window's
// place on a small screen, the organisation set from the window, mistyped
// numbers refused, and the history buttons' pictures.

#include "CanteenDriver.h"
#include "TestFolder.h"
#include "WindowDriver.h"
#include "app/WindowPlacement.h"
#include "app/grids/DishListModel.h"
#include "app/grids/GridView.h"
#include "app/grids/RequisitionModel.h"
#include "app/organization/OrganizationActions.h"
#include "app/pages/FirstStepsGuide.h"
#include "app/pages/SettingsPage.h"
#include "app/pages/canteen/DishBaseArea.h"
#include "app/pages/canteen/RequisitionArea.h"
#include "app/pages/canteen/TopBar.h"
#include "app/panels/MessagePanel.h"
#include "app/panels/NameDialogPanel.h"
#include "app/widgets/ScrollingPage.h"
#include "app/widgets/TabBar.h"
#include "core/bases/DayMenus.h"
#include "core/menu/MenuStructure.h"
#include "core/publish/MemorySecretStore.h"
#include "core/settings/BaseSettings.h"
#include "core/settings/Organization.h"
#include "core/store/Paths.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTextDocument>
#include <QToolButton>
#include <QToolTip>

using namespace WindowDriver;
using namespace CanteenDriver;

namespace {

// What a control shows less than its whole text, or nothing when it shows it whole.
QString cutText(QWidget *w)
{
    // A fault is reported only when there is text, it needs more pixels than the room, and the
    // control's tooltip does not already hold that text; a cut text whose whole shows on hover
    // counts as whole. Example: a control named total, text «Итог», needing 60 in 50 gives "total
    // «Итог»: needs 60, has 50".
    const auto cut = [w](const QString &text, int needed, int room) -> QString {
        if (text.isEmpty() || needed <= room || w->toolTip().contains(text))
            return {};
        return QStringLiteral("%1 «%2»: needs %3, has %4").arg(w->objectName(), text).arg(needed).arg(room);
    };
    // Measured with the control's own font, so a font set on this control by a style sheet is
    // measured as it is drawn.
    const QFontMetrics fm(w->font());
    if (auto *label = qobject_cast<QLabel *>(w)) {
        // Labels with a picture or rich text are skipped, since plain-text metrics cannot tell how
        // wide they are drawn.
        if (label->pixmap().isNull() == false || label->textFormat() == Qt::RichText)
            return {};
        // The room is the contents rectangle shrunk by the label's margin on every side; margin 2
        // on a 100×20 contents rectangle leaves 96×16.
        const QRect room =
            label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
        // A wrapping label can only run short in height: the height its current width needs is
        // compared with the height it has.
        if (label->wordWrap())
            return cut(label->text(), label->heightForWidth(label->width()), label->height());
        // Without wrapping, each line split at '\n' is measured and the widest must fit across.
        int widest = 0;
        for (const QString &line : label->text().split(QLatin1Char('\n')))
            widest = std::max(widest, fm.horizontalAdvance(line));
        // Width is checked first and height only when the width fits, so a label yields at most
        // one fault.
        const QString across = cut(label->text(), widest, room.width());
        // Height needed is line spacing times line count less one leading, as no gap follows the
        // last line; two lines with spacing 16 and leading 1 need 31.
        return across.isEmpty() ? cut(label->text(),
                                      fm.lineSpacing() * int(label->text().count(QLatin1Char('\n')) + 1) - fm.leading(),
                                      room.height())
                                : across;
    }
    if (auto *tab = qobject_cast<TabButton *>(w)) {
        // A tab sets a caption a little smaller rather than cut it, down to 7 pt.
        QFont bold = tab->font();
        bold.setBold(true);
        bold.setPointSizeF(std::min(bold.pointSizeF(), 7.0));
        return cut(tab->text(), QFontMetrics(bold).horizontalAdvance(tab->text()), tab->width() - 8);
    }
    // The size hint of a check box or radio button includes its indicator and spacing, so the
    // hint's width is compared with the actual width.
    if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
        auto *b = static_cast<QAbstractButton *>(w);
        return cut(b->text(), b->sizeHint().width(), b->width());
    }
    // An icon-only tool button needs 0 and so never counts as cut; other styles compare the size
    // hint with the width.
    if (auto *b = qobject_cast<QToolButton *>(w))
        return cut(b->text(), b->toolButtonStyle() == Qt::ToolButtonIconOnly ? 0 : b->sizeHint().width(), b->width());
    if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        // Other buttons need the text's advance, the icon's width plus 4 px when there is an icon,
        // and 12 px more; a 60 px text with a 16 px icon needs 92.
        const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
        return cut(b->text(), fm.horizontalAdvance(b->text()) + icon + 12, b->width());
    }
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        // Entries that hide what is typed are skipped, as their shown text is not the text
        // measured here.
        if (e->echoMode() != QLineEdit::Normal)
            return {};
        // The style's frame and padding when framed, the editor's own 2 px a side.
        const QMargins m = e->textMargins();
        // Example: an 80 px text with no text margins needs 94 in a framed field and 84 in a
        // frameless one.
        return cut(e->text(), fm.horizontalAdvance(e->text()) + m.left() + m.right() + (e->hasFrame() ? 14 : 4),
                   e->width());
    }
    // A combo box is judged by its current text only, with a fixed 30 px added to the text's
    // advance.
    if (auto *box = qobject_cast<QComboBox *>(w))
        return cut(box->currentText(), fm.horizontalAdvance(box->currentText()) + 30, box->width());
    if (auto *group = qobject_cast<QGroupBox *>(w)) {
        // The title is drawn bold, so it is measured bold; the emptiness test uses the trimmed
        // title so a blank title never counts as cut.
        QFont bold = group->font();
        bold.setBold(true);
        return cut(group->title().trimmed(), QFontMetrics(bold).horizontalAdvance(group->title()) + 16, group->width());
    }
    // Any other kind of widget is not checked.
    return {};
}

// Every control of the shown page that shows less than its whole text.
QStringList cutTexts(MainWindow &w)
{
    // Faults are gathered rather than stopped at, so one failure lists every cut control at once.
    QStringList found;
    for (QWidget *c : w.findChildren<QWidget *>())
        if (c->isVisible() && c->window() == &w) {
            const QString fault = cutText(c);
            if (!fault.isEmpty())
                found << fault;
        }
    return found;
}

// The top bar's shown groups that overlap one another or pass its edge.
QStringList overlapsInTopBar(MainWindow &w)
{
    // Only direct children of the bar are compared, so controls nested inside one group are never
    // reported as overlapping each other.
    TopBar *bar = w.canteenPage()->topBar;
    QList<QWidget *> shown;
    for (QWidget *c : bar->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (c->isVisible() && !c->isWindow())
            shown << c;
    QStringList found;
    // Each pair is compared once, j starting after i, so n groups make n(n−1)/2 checks and an
    // overlap is reported under the first group's name.
    for (int i = 0; i < shown.size(); ++i) {
        // Child geometry is in the bar's coordinates, so it is compared with the bar's own
        // rectangle, whose corner is 0,0.
        if (!bar->rect().contains(shown[i]->geometry()))
            found << shown[i]->objectName() + QStringLiteral(" passes the bar's edge");
        for (int j = i + 1; j < shown.size(); ++j)
            if (shown[i]->geometry().intersects(shown[j]->geometry()))
                found << shown[i]->objectName() + QStringLiteral(" covers ") + shown[j]->objectName();
    }
    // The two sort groups must not both be shown, whether or not they overlap.
    if (bar->requisitionSortGroup->isVisible() && bar->gramSortGroup->isVisible())
        found << QStringLiteral("both sort groups shown");
    return found;
}

// Events are processed first so pending layouts settle before measuring. A failing check returns
// from this helper only; the failure is recorded and the calling test goes on.
void expectWhole(MainWindow &w, const char *where)
{
    QCoreApplication::processEvents();
    const QStringList cut = cutTexts(w);
    QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(where), cut.join("; "))));
    const QStringList overlaps = overlapsInTopBar(w);
    QVERIFY2(overlaps.isEmpty(),
             qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(where), overlaps.join("; "))));
}

// The colour drawn at a point of a widget.
QColor pixel(QWidget *w, QPoint at)
{
    // The grab is in device pixels, so the logical point is scaled by the ratio: at ratio 2 the
    // point 10,5 is read at 20,10.
    return w->grab().toImage().pixelColor(at * w->devicePixelRatioF());
}

} // namespace

// Each private slot is one test, run in the order declared, after initTestCase; the window-state
// tests rely on that order through the remembered settings.
class WindowLookTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyTextIsWholeAtTheSmallestSizeInBothModes();
    void firstStepsAndTheOrganisationAreWhole();
    void dropDownHighlightStandsOut();
    void longMessageGrowsThenScrolls();
    void windowOpensInsideTheScreenAndRemembersItsState();
    void twoStartsInARowKeepTheFrameInsideTheScreen();
    void organisationIsSetFromTheWindow();
    void mistypedNumbersAreRefusedAndTheOldValueKept();
    void aRefusedCardNumberKeepsTheStoredValueNotItsRounding();
    void namesTakeTheRoomOfAWiderWindowAndCutOnesTellTheWhole();
    void passwordStoreMissingIsToldOncePerRun();
};

// Runs once before every test.
void WindowLookTest::initTestCase()
{
    // The remembered window size goes to a test folder of its own, not the user's.
    QStandardPaths::setTestModeEnabled(true);
}

void WindowLookTest::everyTextIsWholeAtTheSmallestSizeInBothModes()
{
    // The base is prepared by a session in its own block, so the session is gone before the window
    // opens the same folder.
    TestFolder folder;
    folder.makeTinyBase();
    writeFigures(folder.path());
    {
        SilentDialogue quiet;
        Session s(folder.path(), quiet);
        s.openBase(QString());
        // The new section is left with no dish, to check the empty-section layout later.
        MenuStructure(s).addSection(kKind, QStringLiteral("Выпечка")); // an empty section
        s.clearPendingRecalculation();
    }
    MainWindow w(folder.path());
    // The smallest size the window allows is the hardest case for whole texts.
    w.resize(w.minimumSize());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QDate tomorrow = QDate::currentDate().addDays(1);
    // The first pass checks the general base, the second a menu for tomorrow opened as a day.
    for (const bool day : {false, true}) {
        if (day) {
            DayMenus(w.session()).createMenu(tomorrow);
            // Creating the day menu shows a message, which is dismissed before the day is opened.
            acknowledgeMessage(w);
            w.openBase(Paths::dateText(tomorrow));
            QCOMPARE(w.canteenPage()->topBar->modeLabel->text(), QStringLiteral("РЕДАКТИРОВАНИЕ\nДНЯ"));
        }
        // Controls are found by object name, so these names must match the window's objects.
        click(w, "Rct_Tab_1");
        click(w, "Rectangle9");
        expectWhole(w, day ? "day requisition" : "general requisition");
        click(w, "Rectangle10");
        expectWhole(w, day ? "day dishes" : "general dishes");
        // Row 1, column 2 selects the second dish, so its card is shown and measured.
        QTest::mouseClick(w.canteenPage()->dishBase->dishGrid->viewport(), Qt::LeftButton, {},
                          cellCentre(w.canteenPage()->dishBase->dishGrid, 1, 2));
        expectWhole(w, "second dish");
        // An empty section keeps the search field's width.
        w.canteenPage()->topBar->sectionBox->setCurrentText(QStringLiteral("Выпечка"));
        // At least 120 px: the search field must not shrink when the section lists nothing.
        QVERIFY(w.canteenPage()->dishBase->searchField->width() >= 120);
        expectWhole(w, "empty section");
        // The dish is added only on the general pass; the day pass checks the empty section
        // without it.
        if (!day) {
            // The first dish of the empty section, added through the list's menu.
            GridView *list = w.canteenPage()->dishBase->dishGrid;
            // A right click at 20,20 of the empty list's viewport opens the list's menu; no menu
            // fails the test.
            QMenu *menu = rightClick(list->viewport(), QPoint(20, 20));
            QVERIFY(menu);
            clickEntry(menu, QStringLiteral("Добавить"));
            QVERIFY(w.panels().nameDialog->isVisible());
            // The name dialog has the keyboard, so typing goes to the focus widget and Return
            // saves the name.
            typeText(QApplication::focusWidget(), QStringLiteral("Булочка"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // One row confirms the empty section now holds the new dish.
            QCOMPARE(w.canteenPage()->dishModel->rowCount(), 1);
            expectWhole(w, "first dish");
        }
        click(w, "Rct_Tab_5");
        expectWhole(w, day ? "day settings" : "general settings");
        auto *scroll = w.findChild<ScrollingPage *>();
        // At the smallest height the settings page must be scrollable, a range above 0.
        QVERIFY(scroll->verticalScrollBar()->maximum() > 0); // a short window scrolls the page
        // "Метки для сайта" needs no scrolling sideways.
        for (QScrollArea *inside : w.settingsPage()->findChildren<QScrollArea *>())
            QVERIFY(!inside->horizontalScrollBar()->isVisible());
    }
}

void WindowLookTest::firstStepsAndTheOrganisationAreWhole()
{
    TestFolder folder;
    folder.makeEmptyBase();
    MainWindow w(folder.path());
    w.resize(w.minimumSize());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // An empty base brings up the first-steps guide, with its organisation button.
    QVERIFY(w.firstStepsGuide()->isVisible());
    QVERIFY(w.firstStepsGuide()->setOrganization->isVisible());
    expectWhole(w, "first steps");
    // The message uses '\r' for its line break, as the program's messages do.
    w.showMessage(QStringLiteral("Папка Ведорин создана в документах пользователя, туда же скопирована пустая "
                                 "общая база.\rДобавьте вид меню на странице «Настройки»: туда же."));
    expectWhole(w, "first-start message");
}

void WindowLookTest::dropDownHighlightStandsOut()
{
    TestFolder folder;
    folder.makeTinyBase();
    MainWindow w(folder.path());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The sort list's popup is opened by clicking its box; the check waits until the popup is
    // shown.
    QComboBox *box = w.canteenPage()->topBar->requisitionSortBox;
    click(box);
    QAbstractItemView *list = box->view();
    QTRY_VERIFY(list->isVisible());
    // A key press moves the current row, so the highlight drawn is the one the keys move.
    QTest::keyClick(list, Qt::Key_Down); // the highlight moves as the keys move it
    const QModelIndex current = list->currentIndex();
    QVERIFY(current.isValid());
    const QRect highlighted = list->visualRect(current);
    // The other row is row 0, or row 1 when the current row is 0, so the list needs at least two
    // entries.
    const QRect other = list->visualRect(list->model()->index(current.row() == 0 ? 1 : 0, 0));
    // Sampled at the right end of the rows, where no letter is drawn.
    const int x = std::min(highlighted.right(), list->viewport()->width() - 1) - 3;
    const QColor selection = pixel(list->viewport(), QPoint(x, highlighted.center().y()));
    const QColor background = pixel(list->viewport(), QPoint(x, other.center().y()));
    // Lightness runs from 0 to 255; the highlight must differ from the plain row by more than 80.
    QVERIFY2(qAbs(selection.lightness() - background.lightness()) > 80,
             qPrintable(selection.name() + QStringLiteral(" on ") + background.name()));
    // The highlighted text colour is light (above 200) exactly when the highlight is dark (below
    // 128): both or neither.
    QCOMPARE(list->palette().color(QPalette::HighlightedText).lightness() > 200,
             selection.lightness() < 128); // light letters on the dark highlight
    // Escape closes the popup so no open list is left behind.
    QTest::keyClick(list, Qt::Key_Escape);
}

void WindowLookTest::longMessageGrowsThenScrolls()
{
    TestFolder folder;
    folder.makeTinyBase();
    MainWindow w(folder.path());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    MessagePanel *panel = w.panels().message;
    auto *label = panel->findChild<QLabel *>(QStringLiteral("LabelSoob"));
    auto *scroll = panel->findChild<QScrollArea *>(QStringLiteral("messageScroll"));

    w.showMessage(QStringLiteral("Готово"));
    // A one-word message leaves the panel at its smallest size, 260×148.
    QCOMPARE(panel->size(), QSize(260, 148));

    // Seven lines and a long second line: enough to grow the panel but not enough to need
    // scrolling.
    const QString medium = QStringLiteral("Первая строка длинного сообщения.\rВторая строка с подробностями о том, "
                                          "что случилось и что делать дальше, туда же.\rТретья строка.\rЧетвёртая."
                                          "\rПятая.\rШестая.\rСедьмая.");
    w.showMessage(medium);
    QCoreApplication::processEvents();
    QVERIFY(panel->height() > 148);
    QVERIFY(!scroll->verticalScrollBar()->isVisible());
    // The label must be given at least the height its width needs, so no line is hidden.
    QVERIFY(label->height() >= label->heightForWidth(label->width()));
    expectWhole(w, "medium message");

    QStringList lines;
    // Sixty lines are more than the panel may grow to hold.
    for (int i = 1; i <= 60; ++i)
        lines << QStringLiteral("Строка %1 очень длинного сообщения").arg(i);
    w.showMessage(lines.join(QLatin1Char('\r')));
    QCoreApplication::processEvents();
    // Limits: three quarters of the central widget's height and three fifths of its width, plus 1
    // for rounding; a 700 px high area allows 526.
    QVERIFY(panel->height() <= w.centralWidget()->height() * 3 / 4 + 1);
    QVERIFY(panel->width() <= w.centralWidget()->width() * 3 / 5 + 1);
    // The rest of the text is reached by scrolling, a range above 0.
    QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
    // The panel's text reports each '\r' of the message as '\n'.
    QCOMPARE(panel->text(), lines.join(QLatin1Char('\n')));
    // The whole panel lies inside the window, its button reachable.
    QVERIFY(w.centralWidget()->rect().contains(panel->geometry()));
    acknowledgeMessage(w);
    QVERIFY(!messageShown(w));
}

void WindowLookTest::windowOpensInsideTheScreenAndRemembersItsState()
{
    // Test mode sends this user-scope file to a test folder; clearing it makes the first start
    // find nothing remembered.
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vedorin"), QStringLiteral("window")).clear();
    TestFolder folder;
    folder.makeTinyBase();
    const QRect laptop(0, 0, 1366, 728); // 1366 × 768 less a taskbar
    {
        MainWindow w(folder.path());
        // With nothing remembered the window is sized for the given screen: at most 30 px short of
        // its height, and not below its minimum width.
        WindowPlacement::restore(&w, laptop);
        QVERIFY(w.height() <= 728 - 30);
        QVERIFY(w.width() >= w.minimumWidth());
        QVERIFY(laptop.contains(w.geometry()));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.resize(1200, 650);
        // The size is written when the window closes, so closing is needed before the next start
        // reads it.
        w.close(); // remembered at closing
    }
    {
        MainWindow w(folder.path());
        WindowPlacement::restore(&w, laptop);
        // The second start gets exactly the size left at closing.
        QCOMPARE(w.size(), QSize(1200, 650));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Maximised and closed, so the third start must restore the maximised state.
        w.setWindowState(Qt::WindowMaximized);
        QTRY_VERIFY(w.isMaximized());
        w.close();
    }
    MainWindow w(folder.path());
    WindowPlacement::restore(&w, laptop);
    QVERIFY(w.windowState() & Qt::WindowMaximized);
    // A smaller screen than last time still holds the whole window.
    MainWindow small(folder.path());
    // A 1280×680 screen must still get a window at most 30 px short of its height, whatever was
    // remembered.
    WindowPlacement::restore(&small, QRect(0, 0, 1280, 680));
    QVERIFY(small.height() <= 680 - 30);
    // The window's state must not be written into the base folder's settings file: either that
    // file is absent or it lacks the key.
    QVERIFY(!QFileInfo::exists(folder.path() + QStringLiteral("/vedorin.ini")) ||
            !QSettings(folder.path() + QStringLiteral("/vedorin.ini"), QSettings::IniFormat)
                 .contains(QStringLiteral("window/geometry")));
}

// The window left at the bottom of the screen, then started twice: each time
// its frame, footer and all, lies inside the free area; and a frame that a
// window manager makes known after the show is pulled back inside.
void WindowLookTest::twoStartsInARowKeepTheFrameInsideTheScreen()
{
    TestFolder folder;
    folder.makeTinyBase();
    const QRect laptop(0, 0, 1366, 728);
    // Not maximised, as the test before may have left it.
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vedorin"), QStringLiteral("window"))
        .remove(QStringLiteral("window/geometry"));
    // The frame is checked after the show, as keepInside corrects with the frame the window
    // actually got. A failing check here returns from the lambda only.
    const auto start = [&](MainWindow &w) {
        WindowPlacement::restore(&w, laptop);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        WindowPlacement::keepInside(&w, laptop);
        QVERIFY2(laptop.contains(w.frameGeometry()), qPrintable(QStringLiteral("frame %1,%2 %3×%4")
                                                                    .arg(w.frameGeometry().x())
                                                                    .arg(w.frameGeometry().y())
                                                                    .arg(w.frameGeometry().width())
                                                                    .arg(w.frameGeometry().height())));
    };
    {
        MainWindow w(folder.path());
        start(w);
        // The frame's bottom is set on the screen's last row: y = 728 − frame height, so a 700 px
        // frame goes to y 28.
        w.move(w.x(), laptop.bottom() + 1 - w.frameGeometry().height()); // the frame's bottom on the panel
        QTRY_COMPARE(w.frameGeometry().bottom(), laptop.bottom());
        w.close();
    }
    // Two more starts after that, each checked inside the lambda.
    for (int run = 0; run < 2; ++run) {
        MainWindow w(folder.path());
        start(w);
        w.close();
    }
    MainWindow w(folder.path());
    start(w);
    // Moved down to 300, the frame runs past the bottom, standing for a frame size learned late.
    w.move(40, 300); // as if the window manager's frame pushed it down
    QTRY_COMPARE(w.pos(), QPoint(40, 300));
    WindowPlacement::keepInside(&w, laptop);
    QVERIFY(laptop.contains(w.frameGeometry()));
    // Only the height is corrected: the frame comes back inside while its left edge stays at 40.
    QCOMPARE(w.frameGeometry().left(), 40);
}

void WindowLookTest::organisationIsSetFromTheWindow()
{
    TestFolder folder;
    folder.makeTinyBase();
    // The organisation name is emptied in the base folder, so the window starts without one.
    Organization::setName(Paths(folder.path()), QString());
    MainWindow w(folder.path());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // With no name the title ends in " - " with nothing after it.
    QCOMPARE(w.windowTitle(), QStringLiteral("Ведорин v 2.0.2 (60523) - "));
    click(w, "Rct_Tab_5");
    QPushButton *offer = w.settingsPage()->setOrganization;
    QVERIFY(offer->isVisible());
    click(offer);
    NameDialogPanel *dialog = w.panels().nameDialog;
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->heading(), QStringLiteral("Название организации"));

    // An empty name is refused; the dialog stays for the correction.
    click(dialog->saveButton);
    QVERIFY(messageShown(w));
    acknowledgeMessage(w);
    QVERIFY(dialog->isVisible());

    QTest::mouseClick(dialog->nameField, Qt::LeftButton);
    typeText(QApplication::focusWidget(), QStringLiteral("МБОУ «Школа № 5»"));
    // Return saves the name and closes the dialog.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!dialog->isVisible());
    // The name reaches the base folder, the session's state, the title and the settings field at
    // once.
    QCOMPARE(Organization::name(Paths(folder.path())), QStringLiteral("МБОУ «Школа № 5»"));
    QCOMPARE(w.session().state().organizationName, QStringLiteral("МБОУ «Школа № 5»"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Ведорин v 2.0.2 (60523) - МБОУ «Школа № 5»"));
    QCOMPARE(w.settingsPage()->organizationField->text(), QStringLiteral("МБОУ «Школа № 5»"));
    QVERIFY(!w.settingsPage()->organizationField->isEnabled()); // the field itself stays read-only
    // With a name set, the button offering to set one is hidden.
    QVERIFY(!offer->isVisible());
    QVERIFY(w.settingsPage()->isEnabled());
}

void WindowLookTest::mistypedNumbersAreRefusedAndTheOldValueKept()
{
    TestFolder folder;
    folder.makeTinyBase();
    writeFigures(folder.path());
    MainWindow w(folder.path());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    GridView *grid = w.canteenPage()->requisition->requisitionGrid;
    QLineEdit *editor = w.canteenPage()->requisition->cellEdit;
    const QString table = TableNames::kRequisitionTable;
    // The price column's name depends on the kind open in the session.
    const QString price = TableNames::kindColumn(QStringLiteral("Цена"), w.session().state().kindId);
    // Each entry double-clicks the price cell of row 0, selects the old text, types and confirms
    // with Return.
    const auto typeInto = [&](const QString &text) {
        doubleClickCell(grid, 0, RequisitionModel::Price);
        QVERIFY(editor->isVisible());
        QCOMPARE(QApplication::focusWidget(), editor);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        typeText(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    };
    // A trailing letter, and a dot used as a thousands mark beside a decimal comma, are both
    // refused: the message is shown and the cell keeps 80, shown as 80,00.
    for (const char *typed : {"12,5р", "1.234,5"}) {
        typeInto(QString::fromUtf8(typed));
        QVERIFY(messageShown(w));
        QVERIFY(w.panels().message->text().contains(QStringLiteral("не число")));
        acknowledgeMessage(w);
        QCOMPARE(cell(w.session(), table, price, kMilk), QStringLiteral("80"));
        QCOMPARE(w.canteenPage()->requisitionModel->displayText(0, RequisitionModel::Price), QStringLiteral("80,00"));
    }
    // A non-breaking space as the thousands mark is read: 1 250,50 is stored as 1250,5, the
    // trailing zero dropped.
    typeInto(QStringLiteral("1\u00A0250,50"));
    QVERIFY(!messageShown(w));
    QCOMPARE(cell(w.session(), table, price, kMilk), QStringLiteral("1250,5"));

    // A card field: a mistyped number is not stored; leaving it brings the stored value back.
    click(w, "Rectangle10");
    QLineEdit *proteins = w.canteenPage()->dishBase->proteinsField;
    const QString dishes = TableNames::dishTable(kKind, kPorridges);
    QTest::mouseClick(proteins, Qt::LeftButton);
    QTest::keyClick(proteins, Qt::Key_A, Qt::ControlModifier);
    // Typed key by key, the field stores each readable state: after "6,8" the base holds 6,8, and
    // the letter only marks the field unreadable.
    typeText(proteins, QStringLiteral("6,8г"));
    QCOMPARE(proteins->property("unreadable").toBool(), true);
    QCOMPARE(cell(w.session(), dishes, QStringLiteral("Б"), kOats), QStringLiteral("6,8")); // the keys before "г"
    // Leaving the field with Tab brings the refusal; the field and base go back to the value held
    // on entering, 0,00 shown and 0 stored.
    QTest::keyClick(proteins, Qt::Key_Tab);
    QTRY_VERIFY(messageShown(w));
    QVERIFY(w.panels().message->text().startsWith(QStringLiteral("«6,8г» — не число")));
    acknowledgeMessage(w);
    // The value the field held when it was entered is back, on screen and in the base.
    QCOMPARE(proteins->text(), QStringLiteral("0,00"));
    QCOMPARE(cell(w.session(), dishes, QStringLiteral("Б"), kOats), QStringLiteral("0"));
    QCOMPARE(proteins->property("unreadable").toBool(), false);
    QTest::mouseClick(proteins, Qt::LeftButton);
    QTest::keyClick(proteins, Qt::Key_A, Qt::ControlModifier);
    // An ordinary space as the thousands mark is read too, storing 1250,5.
    typeText(proteins, QStringLiteral("1 250,5"));
    QCOMPARE(cell(w.session(), dishes, QStringLiteral("Б"), kOats), QStringLiteral("1250,5"));
}

// Calories are shown rounded (76 for 76,4). A refusal on leaving the field
// puts back the value the base held, never the rounding, and records nothing;
// the message takes the keyboard at once and gives it back when closed.
void WindowLookTest::aRefusedCardNumberKeepsTheStoredValueNotItsRounding()
{
    TestFolder folder;
    folder.makeTinyBase();
    writeFigures(folder.path());
    {
        SilentDialogue quiet;
        Session s(folder.path(), quiet);
        s.openBase(QString());
        // 76,4 is stored before the window opens, so the field shows it rounded as 76.
        DishBase(s).storeCardField(kKind, kPorridges, kOats, CardField::Calories, QStringLiteral("76,4"));
    }
    MainWindow w(folder.path());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QApplication::setActiveWindow(&w);
    click(w, "Rectangle10");
    QLineEdit *calories = w.canteenPage()->dishBase->caloriesField;
    const QString dishes = TableNames::dishTable(kKind, kPorridges);
    const auto stored = [&] { return cell(w.session(), dishes, QStringLiteral("Калорийность"), kOats); };
    // The number of history steps before typing, to show that a refusal records none.
    const qsizetype steps = w.session().history().entries().size();
    // At End, "р" makes "76р", unreadable from the first key, while "7р" first makes "767", a
    // number stored and recorded, then "767р".
    for (const char *typed : {"р", "7р"}) { // "7" alone is a number and is stored at once
        QTest::mouseClick(calories, Qt::LeftButton);
        QCOMPARE(calories->text(), QStringLiteral("76"));
        QTest::keyClick(calories, Qt::Key_End);
        typeText(calories, QString::fromUtf8(typed));
        key(Qt::Key_Tab);
        QTRY_VERIFY(messageShown(w));
        QVERIFY(w.panels().message->text().contains(QStringLiteral("не число")));
        // The message's button takes the keyboard at once, so Return closes it.
        QCOMPARE(QApplication::focusWidget(), w.panels().message->button());
        key(Qt::Key_Return);
        QVERIFY(!messageShown(w));
        // Both times the base holds 76,4 again, not 76 or 767, and the field shows 76.
        QCOMPARE(stored(), QStringLiteral("76,4"));
        QCOMPARE(calories->text(), QStringLiteral("76"));
        // After the message closes the keyboard is back inside the canteen page.
        QVERIFY(QApplication::focusWidget() && w.canteenPage()->isAncestorOf(QApplication::focusWidget()));
        if (QString::fromUtf8(typed) == QStringLiteral("р")) // nothing was stored, nothing is recorded
            QCOMPARE(w.session().history().entries().size(), steps);
    }
}

// A long dish name at the smallest size is cut and its tooltip (the hover
// the platform sends) tells it whole; a wide window gives the name column
// the room, the heading following it.
void WindowLookTest::namesTakeTheRoomOfAWiderWindowAndCutOnesTellTheWhole()
{
    TestFolder folder;
    folder.makeTinyBase();
    const QString longName = QStringLiteral("Салат из свежих огурцов и помидоров с растительным маслом");
    {
        SilentDialogue quiet;
        Session s(folder.path(), quiet);
        s.openBase(QString());
        QVERIFY(DishBase(s).renameDish(kKind, kPorridges, kOats, longName));
    }
    MainWindow w(folder.path());
    w.resize(w.minimumSize());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    click(w, "Rectangle10");
    GridView *list = w.canteenPage()->dishBase->dishGrid;
    // The dish's row is looked up, as the renamed dish need not keep its place.
    const int row = w.canteenPage()->dishModel->rowOf(kOats);
    // A tooltip help event at the name cell's centre, as the platform sends on hover; it returns
    // the shown tooltip text or nothing.
    const auto hover = [&] {
        const QPoint at = cellCentre(list, row, DishListModel::Name);
        QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    const int narrow = list->columnWidth(DishListModel::Name);
    // At the smallest size the long name is wider than its column, so the cell cuts it.
    QVERIFY(QFontMetrics(list->font()).horizontalAdvance(longName) > narrow);
    QCOMPARE(hover(), longName);

    w.resize(1920, 1000);
    // The wider window must give the name column more than 500 px more.
    QTRY_VERIFY(list->columnWidth(DishListModel::Name) > narrow + 500);
    // Now the name fits with more than 8 px to spare.
    QVERIFY(QFontMetrics(list->font()).horizontalAdvance(longName) + 8 < list->columnWidth(DishListModel::Name));
    // The earlier tooltip is hidden first, so a visible tooltip afterwards can only come from the
    // new hover.
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    QCOMPARE(hover(), QString()); // whole: no tooltip
    // The heading over the names is as wide as the check box and the name.
    QLabel *dishHeading = nullptr;
    // The last label with this exact text is taken as the heading.
    for (QLabel *l : w.canteenPage()->dishBase->findChildren<QLabel *>())
        if (l->text() == QStringLiteral("блюдо"))
            dishHeading = l;
    QVERIFY(dishHeading);
    // The heading spans the check column and the name column together, following their widths.
    QCOMPARE(dishHeading->width(), list->columnWidth(DishListModel::Choice) + list->columnWidth(DishListModel::Name));
}

void WindowLookTest::passwordStoreMissingIsToldOncePerRun()
{
    TestFolder folder;
    folder.makeTinyBase();
    {
        SilentDialogue quiet;
        Session s(folder.path(), quiet);
        s.openBase(QString());
        // Three settings of set_1 are written before a menu for tomorrow is made, so opening the
        // day goes past the secret store.
        writeSetting(s.tables(), QStringLiteral("set_1"), 3, QStringLiteral("меню.школа.рф"));
        writeSetting(s.tables(), QStringLiteral("set_1"), 5, QStringLiteral("столовая"));
        writeSetting(s.tables(), QStringLiteral("set_1"), 6, QStringLiteral("секрет"));
        DayMenus(s).createMenu(QDate::currentDate().addDays(1));
    }
    MemorySecretStore missing;
    // The store reports itself unavailable, and the window is given it in place of its own.
    missing.setAvailable(false);
    MainWindow w(folder.path(), &missing);
    QStringList told;
    // Each shown message is recorded and dismissed, so the next one can be seen.
    const auto take = [&] {
        if (messageShown(w)) {
            told << w.panels().message->text();
            acknowledgeMessage(w);
        }
    };
    take();
    const QString day = Paths::dateText(QDate::currentDate().addDays(1));
    // Three round trips between the day and the general base: seven opens counting the start.
    for (int i = 0; i < 3; ++i) {
        w.openBase(day);
        take();
        w.openBase(QString());
        take();
    }
    // Exactly one message in all: the missing store is told once for the whole run.
    QCOMPARE(told.size(), 1);
    QVERIFY(told.first().startsWith(QStringLiteral("Хранилище паролей недоступно")));
    // The history buttons carry the program's pictures.
    for (const char *name : {"ButtonUndo", "ButtonRedo"})
        QVERIFY(!control<QToolButton>(w, name)->icon().isNull());
}

QTEST_MAIN(WindowLookTest)
#include "test_window_look.moc"
