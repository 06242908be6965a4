// Undo and redo in the window: a weight typed into the grammage grid taken
// back with Ctrl+Z and done again with Ctrl+Y, the grid and the base following,
// the buttons naming the step; closed while a panel holds the window.
#include "CanteenDriver.h"
#include "SettingsDriver.h"
#include "TestFolder.h"
#include "app/grids/DishListModel.h"
#include "app/grids/GramModel.h"
#include "app/history/HistoryActions.h"
#include "app/pages/SettingsPage.h"
#include "app/pages/canteen/DishBaseArea.h"
#include "app/pages/canteen/RequisitionArea.h"
#include "app/pages/canteen/TopBar.h"
#include "app/pages/settings/SignaturesGroup.h"
#include "app/panels/NameDialogPanel.h"
#include "core/settings/Signatures.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>

using namespace WindowDriver;
using namespace CanteenDriver;
using namespace SettingsDriver;

// Each test gets a fresh folder from init, and the window is created inside the test itself.
// Cleanup deletes both, so m_window stays null in any test that fails before it opens a window,
// and deleting null does nothing.
class HistoryTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ctrlZAndCtrlYOnATypedWeight();
    void closedWhileAPanelHoldsTheWindow();
    void theShownDishStaysAfterAnUndo();
    void aKindDeletedOnTheSettingsPageComesBack();
    void aTypedSignatureIsOneStepUntilTheFieldIsLeft();
    void ctrlZInATextFieldTakesTheStepOrTheUnstoredTyping();

private:
    void openDishBase();
    void typeWeight(const QString &text);
    // Reads the milk row of the porridges' grammage table, column "1_num_1", straight from the
    // session's base. It shows what was written, while shownWeight reads the grammage model's raw
    // text in the weight-per-portion column; the tests compare the two to prove the base and the
    // grid agree.
    QString storedWeight()
    {
        return cell(m_window->session(), TableNames::gramTable(kKind, kPorridges), QStringLiteral("1_num_1"), kMilk);
    }
    QString shownWeight() { return gram()->rawText(gram()->rowOf(kMilk), GramModel::WeightOnePortion); }
    DishBaseArea *area() const { return m_window->canteenPage()->dishBase; }
    GramModel *gram() const { return m_window->canteenPage()->gramModel; }
    TopBar *topBar() const { return m_window->canteenPage()->topBar; }

    // Both are owned by the test. Init creates m_folder, each test creates m_window, and cleanup
    // deletes them and sets them back to null.
    TestFolder *m_folder = nullptr;
    MainWindow *m_window = nullptr;
};

void HistoryTest::init()
{
    m_folder = new TestFolder;
    // The tiny base and the figures must be on disk before any window is built on this path,
    // because every test builds its MainWindow from the folder afterwards.
    m_folder->makeTinyBase();
    writeFigures(m_folder->path());
}

void HistoryTest::cleanup()
{
    // The window goes first: its session works on the folder's files, and deleting the folder
    // first would pull them from under a live session.
    delete m_window;
    m_window = nullptr;
    delete m_folder;
    m_folder = nullptr;
}

void HistoryTest::openDishBase()
{
    m_window = new MainWindow(m_folder->path());
    m_window->show();
    // A failed QVERIFY here returns from this helper only; the failure is still recorded for the
    // test.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // The dish list must have rows before typeWeight looks up the milk row in the grammage model.
    click(*m_window, "Rectangle10");
    QVERIFY(m_window->canteenPage()->dishModel->rowCount() > 0);
}

void HistoryTest::typeWeight(const QString &text)
{
    // Double-clicking the weight-per-portion cell of the milk row opens the requisition area's
    // cell editor. Return commits the typing, and that commit is what writes the base and leaves
    // one step in the history.
    doubleClickCell(area()->gramGrid, gram()->rowOf(kMilk), GramModel::WeightOnePortion);
    QLineEdit *editor = m_window->canteenPage()->requisition->cellEdit;
    QVERIFY(editor->isVisible());
    typeText(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

void HistoryTest::ctrlZAndCtrlYOnATypedWeight()
{
    openDishBase();
    // The tiny base's figures start the milk at 0,2. Typing "0.3" with a dot shows that both the
    // stored and the shown text come out with a comma, as "0,3".
    QCOMPARE(shownWeight(), QStringLiteral("0,2"));
    typeWeight(QStringLiteral("0.3"));
    QCOMPARE(storedWeight(), QStringLiteral("0,3"));
    QCOMPARE(shownWeight(), QStringLiteral("0,3"));
    // Events are processed before the history buttons are read, here and before each later tooltip
    // check.
    QApplication::processEvents();
    QVERIFY(m_window->historyActions()->undoButton()->isEnabled());
    // The tooltip gives the verb, the product, the dish and the shortcut. Redo is still disabled
    // because nothing has been undone yet.
    QCOMPARE(m_window->historyActions()->undoButton()->toolTip(),
             QStringLiteral("Отменить: Вес «Молоко» в «Каша овсяная» (Ctrl+Z)"));
    QVERIFY(!m_window->historyActions()->redoButton()->isEnabled());

    // The key goes to the grammage grid, the widget a user would be in. The base and the grid both
    // return to 0,2.
    QTest::keyClick(area()->gramGrid, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(storedWeight(), QStringLiteral("0,2"));
    QCOMPARE(shownWeight(), QStringLiteral("0,2"));
    // The page stays where it was: the same kind, section and tab.
    QCOMPARE(topBar()->sectionBox->currentText(), kPorridges);
    // The dish base area is still shown after the undo, and the section box still shows the
    // porridges.
    QVERIFY(area()->isVisible());
    QApplication::processEvents();
    QCOMPARE(m_window->historyActions()->redoButton()->toolTip(),
             QStringLiteral("Вернуть: Вес «Молоко» в «Каша овсяная» (Ctrl+Y)"));

    // Ctrl+Y brings the 0,3 back in both the base and the grid.
    QTest::keyClick(area()->gramGrid, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(storedWeight(), QStringLiteral("0,3"));
    QCOMPARE(shownWeight(), QStringLiteral("0,3"));
    // An undo followed by Ctrl+Shift+Z leaves 0,3 shown, so Ctrl+Shift+Z redoes just as Ctrl+Y
    // does.
    QTest::keyClick(area()->gramGrid, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(area()->gramGrid, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(shownWeight(), QStringLiteral("0,3"));

    // The button does the same as the keys.
    QApplication::processEvents();
    // The last redo made the 0,3 step the one to undo again, so the button takes the weight back
    // to 0,2, as Ctrl+Z did.
    click(m_window->historyActions()->undoButton());
    QCOMPARE(storedWeight(), QStringLiteral("0,2"));
    QCOMPARE(shownWeight(), QStringLiteral("0,2"));
}

// While the name dialog opened from the dish menu is visible, the undo does nothing. Once Cancel
// hides the dialog, the same trigger undoes the typed weight.
void HistoryTest::closedWhileAPanelHoldsTheWindow()
{
    openDishBase();
    typeWeight(QStringLiteral("0,4"));
    choose(area()->dishMenu, "Добавить");
    QVERIFY(m_window->panels().nameDialog->isVisible());
    // The action is triggered directly, with no keys involved. The weight staying at 0,4 shows the
    // step is held back while the panel is shown.
    m_window->historyActions()->undoAction()->trigger();
    QCOMPARE(storedWeight(), QStringLiteral("0,4"));
    click(m_window->panels().nameDialog->cancelButton);
    QVERIFY(m_window->panels().nameDialog->isHidden());
    m_window->historyActions()->undoAction()->trigger();
    QCOMPARE(storedWeight(), QStringLiteral("0,2"));
}

void HistoryTest::theShownDishStaysAfterAnUndo()
{
    openDishBase();
    // Row 1 is the second dish, whose milk weight is 0,1. After 0,25 is typed and undone, the
    // selection is still on row 1, the session's dish is still kSemolina, and the weight is back
    // to 0,1. The undo does not jump back to the first dish.
    clickCell(area()->dishGrid, 1, DishListModel::Name); // Каша манная
    QCOMPARE(shownWeight(), QStringLiteral("0,1"));
    typeWeight(QStringLiteral("0,25"));
    QTest::keyClick(area()->gramGrid, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(area()->dishGrid->selectedRow(), 1);
    QCOMPARE(m_window->session().state().dishId, kSemolina);
    QCOMPARE(shownWeight(), QStringLiteral("0,1"));
}

// A kind deleted from the settings grid comes back with one Ctrl+Z, together with its place in the
// signature kinds, its soups grammage table and its entry in the top bar's kind box.
void HistoryTest::aKindDeletedOnTheSettingsPageComesBack()
{
    m_window = new MainWindow(m_folder->path());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    SettingsPage *page = m_window->settingsPage();
    click(*m_window, "Rct_Tab_5");
    selectRow(page->kindsGrid, page->kindsModel, QStringLiteral("Обед"));
    {
        // The block ends the Answerer's life right after the delete command, so it answers only
        // the question that command raises.
        Answerer yes(*m_window, true);
        trigger(page->kindsMenu, "MenuItem1");
    }
    QCOMPARE(names(page->kindsModel), QStringList{QStringLiteral("Завтрак")});
    QApplication::processEvents();
    QCOMPARE(m_window->historyActions()->undoButton()->toolTip(),
             QStringLiteral("Отменить: Удаление вида меню «Обед» (Ctrl+Z)"));

    // Undo works from the settings page's kinds grid too, and the kind comes back after "Завтрак"
    // in the list.
    QTest::keyClick(page->kindsGrid, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(names(page->kindsModel), (QStringList{QStringLiteral("Завтрак"), QStringLiteral("Обед")}));
    QCOMPARE(items(page->signatures->signatureKindBox),
             (QStringList{QStringLiteral("Завтрак"), QStringLiteral("Обед")}));
    // The grammage table exists again, so the undo rebuilds the kind's tables, not only its name
    // row.
    QVERIFY(
        m_window->session().db().tableExists(TableNames::gramTable(QStringLiteral("Обед"), QStringLiteral("Супы"))));
    click(*m_window, "Rct_Tab_1");
    QCOMPARE(items(topBar()->kindBox), (QStringList{QStringLiteral("Завтрак"), QStringLiteral("Обед")}));
}

// Fourteen keys in one signature field: fourteen writes, one step; the next
// field's keys start a step of their own.
void HistoryTest::aTypedSignatureIsOneStepUntilTheFieldIsLeft()
{
    m_window = new MainWindow(m_folder->path());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    SignaturesGroup *group = m_window->settingsPage()->signatures;
    click(*m_window, "Rct_Tab_5");
    // The count is taken after the page is opened, so only the typing below can add to it.
    const qsizetype steps = m_window->session().history().entries().size();
    // pol() counts fields from 1 and labels() counts from 0, so field 4 has the label at index 3.
    QLineEdit *approver = group->pol(4);
    approver->setFocus();
    // The focus may arrive later than setFocus returns, so the check is retried until it holds.
    QTRY_VERIFY(approver->hasFocus());
    QTest::keyClicks(approver, QStringLiteral("Ivanova Maria")); // the test keyboard types ASCII only
    QTest::keyClick(approver, Qt::Key_Period);
    QCOMPARE(approver->text(), QStringLiteral("Ivanova Maria."));
    QApplication::processEvents();
    const QString label = Signatures::labels().at(3);
    // Thirteen characters plus the period make fourteen keys and fourteen writes, yet the history
    // grows by exactly one step.
    QCOMPARE(m_window->session().history().entries().size(), steps + 1);
    QCOMPARE(m_window->historyActions()->undoButton()->toolTip(),
             QStringLiteral("Отменить: Подпись «%1»: Ivanova Maria. (Ctrl+Z)").arg(label));

    // Moving the focus to field 5 closes the first step; the keys typed there make a second, so
    // the count reaches steps + 2.
    QLineEdit *head = group->pol(5);
    head->setFocus();
    QTRY_VERIFY(head->hasFocus());
    QTest::keyClicks(head, QStringLiteral("Petrov"));
    QApplication::processEvents();
    QCOMPARE(m_window->session().history().entries().size(), steps + 2);

    // Undo takes the steps back newest first. The second field empties while the first keeps its
    // text; the next click then empties the first field.
    click(m_window->historyActions()->undoButton());
    QVERIFY(head->text().isEmpty());
    QCOMPARE(approver->text(), QStringLiteral("Ivanova Maria."));
    click(m_window->historyActions()->undoButton());
    QVERIFY(approver->text().isEmpty());
}

// Ctrl+Z and Ctrl+Shift+Z pressed in the field that has the focus: typing
// that is already a step is taken back and given again by the history, with
// no new step; typing not stored (a search, a number framed red) is undone
// by the field itself.
void HistoryTest::ctrlZInATextFieldTakesTheStepOrTheUnstoredTyping()
{
    {
        // A session of its own, with a silent dialogue, stores 76,4 calories for the oats before
        // the window opens. The block ends that session before the window opens the same base.
        SilentDialogue quiet;
        Session s(m_folder->path(), quiet);
        s.openBase(QString());
        DishBase(s).storeCardField(kKind, kPorridges, kOats, CardField::Calories, QStringLiteral("76,4"));
    }
    m_window = new MainWindow(m_folder->path());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // key() is given no widget, so the window is made active for its presses to reach the focused
    // field.
    QApplication::setActiveWindow(m_window);
    SignaturesGroup *group = m_window->settingsPage()->signatures;
    click(*m_window, "Rct_Tab_5");
    QLineEdit *approver = group->pol(4);
    QLineEdit *head = group->pol(5);
    QTest::mouseClick(approver, Qt::LeftButton);
    QTest::keyClicks(approver, QStringLiteral("Ivanova"));
    QTest::mouseClick(head, Qt::LeftButton);
    QTest::keyClicks(head, QStringLiteral("Petrov"));
    QApplication::processEvents();
    // Both fields are already typed and their steps recorded. Every Ctrl+Z and Ctrl+Shift+Z below
    // must leave this count unchanged: they move through the existing steps and add none.
    const qsizetype steps = m_window->session().history().entries().size();
    // Reads the kind's stored signatures. Fields count from 1 like pol(), so the list index is
    // field - 1, and a missing list or index gives an empty string.
    const auto stored = [this](int field) {
        return Signatures(m_window->session()).read(kKind).value_or(QStringList()).value(field - 1);
    };
    QCOMPARE(stored(5), QStringLiteral("Petrov"));

    // The head field has the focus, so its stored step is undone: the field and the stored value
    // are both empty.
    key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(head->text(), QString());
    QCOMPARE(stored(5), QString());
    QCOMPARE(m_window->session().history().entries().size(), steps);
    key(Qt::Key_Z, Qt::ControlModifier); // the step before: the other field's typing
    QCOMPARE(approver->text(), QString());
    // Two redos give back both steps in order, first field 4 and then field 5, and the stored
    // value returns with the second.
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(approver->text(), QStringLiteral("Ivanova"));
    QCOMPARE(head->text(), QStringLiteral("Petrov"));
    QCOMPARE(stored(5), QStringLiteral("Petrov"));
    QCOMPARE(m_window->session().history().entries().size(), steps);

    // The search is never stored: Ctrl+Z takes back its typing and nothing else.
    click(*m_window, "Rct_Tab_1");
    click(*m_window, "Rectangle10");
    QLineEdit *search = area()->searchField;
    QTest::mouseClick(search, Qt::LeftButton);
    QTest::keyClicks(search, QStringLiteral("ka"));
    // Only the search field's own typing is taken back. The stored signature of field 5 is
    // untouched.
    key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(search->text(), QString());
    QCOMPARE(stored(5), QStringLiteral("Petrov"));

    // A number framed red is not stored yet: the field takes the key back,
    // and the base keeps its value, not the rounded one the field shows.
    QLineEdit *calories = area()->caloriesField;
    // The field shows 76,4 rounded to a whole number.
    QCOMPARE(calories->text(), QStringLiteral("76"));
    QTest::mouseClick(calories, Qt::LeftButton);
    QTest::keyClick(calories, Qt::Key_End);
    // typeText is used because the letter is Cyrillic. After it the text no longer reads as a
    // number, and the field sets its "unreadable" property.
    typeText(calories, QStringLiteral("р"));
    QVERIFY(calories->property("unreadable").toBool());
    // Here the field itself undoes the letter: it shows 76 again with the flag cleared, the base
    // still holds the unrounded 76,4, and no message panel is raised.
    key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(calories->text(), QStringLiteral("76"));
    QVERIFY(!calories->property("unreadable").toBool());
    QCOMPARE(cell(m_window->session(), TableNames::dishTable(kKind, kPorridges), QStringLiteral("Калорийность"), kOats),
             QStringLiteral("76,4"));
    QVERIFY(!messageShown(*m_window));
}

QTEST_MAIN(HistoryTest)
#include "test_history.moc"
