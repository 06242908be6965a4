// The dish base at work, driven as the staff use it: the dish list and the
// name dialog, the card's fields, the in-grid weight, choosing, dragging,
// deleting, searching and jumping to a dish.

#include "CanteenDriver.h"
#include "TestFolder.h"
#include "app/grids/DishListModel.h"
#include "app/grids/GramModel.h"
#include "app/pages/canteen/DishBaseArea.h"
#include "app/pages/canteen/RequisitionArea.h"
#include "app/panels/DragHintPanel.h"
#include "app/panels/NameDialogPanel.h"
#include "core/dishes/DishChoice.h"
#include "core/store/NumberText.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace WindowDriver;
using namespace CanteenDriver;

// Each slot starts from a fresh folder made by init. Most slots open the window on the dish base
// through openDishBase. Slots that need extra dishes or a tick first write them through a
// short-lived Session, and only then open the window on the same folder.
class CanteenDishesTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every slot: it builds a new tiny base and writes the figures into it, so no slot
    // sees the changes of another.
    void init();
    void cleanup();
    void addRenameAndRefuseThroughTheNameDialog();
    void the121stDishIsRefused();
    void cardFieldsAreStoredOnEveryKey();
    void weightWithAPointMovesThePriceAndTheTotals();
    void tickingAndUntickingShowsTheDaysCost();
    void draggingTheFirstDishOntoTheThirdExchangesThem();
    void deletingTheLastDishHidesTheCard();
    void searchHighlightsAndTheAlphabeticalBoxJumps();

private:
    // Opens the window on the dish base of Завтрак / Каши.
    void openDishBase();
    // Reads one stored cell of a kKind dish table straight from the window's session, by column
    // name and dish id. The section defaults to kPorridges.
    QString dishCell(const QString &column, const QString &id, const QString &section = kPorridges)
    {
        return cell(m_window->session(), TableNames::dishTable(kKind, section), column, id);
    }
    // Reads the kKind / kPorridges grammage table by product id. A dish's weights sit in columns
    // such as 1_num_1 (one portion) and 1_num_2 (all portions), and the totals in Кол-во продуктов
    // and Сумма.
    QString gramCell(const QString &column, const QString &product)
    {
        return cell(m_window->session(), TableNames::gramTable(kKind, kPorridges), column, product);
    }
    DishBaseArea *area() const { return m_window->canteenPage()->dishBase; }
    DishListModel *dishes() const { return m_window->canteenPage()->dishModel; }
    GramModel *gram() const { return m_window->canteenPage()->gramModel; }
    // Formats a stored number with the session's money decimals, as the day's cost label shows it.
    // This keeps the expectations independent of that setting.
    QString money(const QString &value) const
    {
        return NumberText::displayNumber(value, m_window->session().state().moneyDecimals);
    }

    // Both are owned here: the folder is created in init, the window in openDishBase or in the
    // slot itself, and cleanup deletes both.
    TestFolder *m_folder = nullptr;
    MainWindow *m_window = nullptr;
};

void CanteenDishesTest::init()
{
    m_folder = new TestFolder;
    m_folder->makeTinyBase();
    writeFigures(m_folder->path());
}

void CanteenDishesTest::cleanup()
{
    // The window is deleted first because it was opened on the folder's path. Deleting null is
    // harmless for slots that never opened one.
    delete m_window;
    m_window = nullptr;
    delete m_folder;
    m_folder = nullptr;
}

void CanteenDishesTest::openDishBase()
{
    m_window = new MainWindow(m_folder->path());
    m_window->show();
    // Waits until the window is on screen, so the clicks that follow land on real geometry.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // Clicks the control whose window name is Rectangle10. After that the dish list must already
    // hold rows.
    click(*m_window, "Rectangle10");
    QVERIFY(dishes()->rowCount() > 0);
}

void CanteenDishesTest::addRenameAndRefuseThroughTheNameDialog()
{
    openDishBase();
    NameDialogPanel *dialog = m_window->panels().nameDialog;
    // The choose helper from CanteenDriver picks the entry in the dish menu. The name dialog
    // opens, and the canteen page stays disabled behind it until the dialog closes.
    choose(area()->dishMenu, "Добавить");
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->heading(), QStringLiteral("Добавить блюдо"));
    QVERIFY(!m_window->canteenPage()->isEnabled());

    // A name already in the section, in other letters, keeps the dialog open.
    typeText(dialog->nameField, QStringLiteral("КАША МАННАЯ"));
    // Каша манная is already in the section and this name differs only in letter case. The refusal
    // message appears, while the dialog stays open and the page stays locked.
    click(dialog->saveButton);
    QCOMPARE(m_window->panels().message->text(), QStringLiteral("Такое название уже есть"));
    acknowledgeMessage(*m_window);
    QVERIFY(dialog->isVisible());
    QVERIFY(!m_window->canteenPage()->isEnabled());

    dialog->nameField->clear();
    // The name contains apostrophes; it must be stored and read back unchanged.
    typeText(dialog->nameField, QStringLiteral("Омлет 'Пышный'"));
    click(dialog->saveButton);
    QVERIFY(dialog->isHidden());
    QVERIFY(m_window->canteenPage()->isEnabled());
    // The tiny base has two dishes in this section, so the new one lands in row 2 and the count
    // label reads 3.
    QCOMPARE(dishes()->rowCount(), 3);
    QCOMPARE(area()->dishCountLabel->text(), QStringLiteral("3"));
    const QString id = dishes()->id(2);
    QCOMPARE(dishes()->name(2), QStringLiteral("Омлет 'Пышный'"));
    // A new dish starts unticked. For each of the four products it has a 0 weight in part 1 (one
    // portion) and part 2 (all portions).
    QCOMPARE(dishes()->index(2, DishListModel::Choice).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    for (const char *product : {"1", "2", "3", "4"})
        for (int part : {1, 2})
            QCOMPARE(gramCell(TableNames::dishColumn(id, part), QString::fromLatin1(product)), QStringLiteral("0"));

    // Renaming starts from the dish's name.
    clickCell(area()->dishGrid, 2, DishListModel::Name);
    choose(area()->dishMenu, "Переименовать");
    QCOMPARE(dialog->heading(), QStringLiteral("Новое название блюда"));
    QCOMPARE(dialog->nameField->text(), QStringLiteral("Омлет 'Пышный'"));
    // setText replaces the prefilled name at once, without typing into it.
    dialog->nameField->setText(QStringLiteral("Омлет"));
    click(dialog->saveButton);
    QCOMPARE(dishCell(QStringLiteral("Название"), id), QStringLiteral("Омлет"));
    QCOMPARE(dishes()->name(2), QStringLiteral("Омлет"));
}

void CanteenDishesTest::the121stDishIsRefused()
{
    {
        // The braces end this session before the window opens the folder. Two dishes already
        // exist, so i running from 2 to kMaxDishes − 1 adds kMaxDishes − 2 more, and the window
        // then counts 120 rows.
        SilentDialogue quiet;
        Session s(m_folder->path(), quiet);
        s.openBase(QString());
        DishBase base(s);
        for (int i = 2; i < DishBase::kMaxDishes; ++i)
            QVERIFY(!base.addDish(kKind, kPorridges, QStringLiteral("Блюдо %1").arg(i)).isEmpty());
    }
    // The window is not shown here, yet the click and the menu still drive it.
    m_window = new MainWindow(m_folder->path());
    click(*m_window, "Rectangle10");
    QCOMPARE(dishes()->rowCount(), 120);
    choose(area()->dishMenu, "Добавить");
    // At the limit the command stops with a message and the name dialog never opens. Acknowledging
    // the message unlocks the page.
    QCOMPARE(m_window->panels().message->text(), QStringLiteral("Количество блюд не может быть больше 120"));
    QVERIFY(m_window->panels().nameDialog->isHidden());
    acknowledgeMessage(*m_window);
    QVERIFY(m_window->canteenPage()->isEnabled());
}

void CanteenDishesTest::cardFieldsAreStoredOnEveryKey()
{
    openDishBase();
    // Each case types into one card field and reads the stored cell straight away, with no save
    // step. A point becomes a comma (226.4 → 226,4), letters typed into the fats field store 0,
    // and the recipe number is stored exactly as typed.
    const struct
    {
        QLineEdit *edit;
        const char *typed;
        const char *column;
        const char *stored;
    } cases[] = {
        {area()->caloriesField, "226.4", "Калорийность", "226,4"},
        {area()->proteinsField, "4.5", "Б", "4,5"},
        {area()->fatsField, "жир", "Ж", "0"},
        {area()->recipeNumberField, "№ 173", "Номер блюда", "№ 173"},
    };
    for (const auto &c : cases) {
        // Clearing first makes the typed text the whole value.
        c.edit->clear();
        typeText(c.edit, QString::fromUtf8(c.typed));
        QCOMPARE(dishCell(QString::fromUtf8(c.column), kOats), QString::fromUtf8(c.stored));
    }
    // Emptying a text field stores one blank.
    area()->yieldField->setText(QStringLiteral("200"));
    area()->yieldField->selectAll();
    QTest::keyClick(area()->yieldField, Qt::Key_Backspace);
    QCOMPARE(dishCell(QStringLiteral("Выход"), kOats), QStringLiteral(" "));

    // Portions: every key stores the whole number and the weights of all portions follow.
    area()->portionsField->selectAll();
    // Each key stores at once: first 2, then 20 after the next key.
    QTest::keyClick(area()->portionsField, Qt::Key_2);
    QCOMPARE(dishCell(QStringLiteral("Порций"), kOats), QStringLiteral("2"));
    QTest::keyClick(area()->portionsField, Qt::Key_0);
    QCOMPARE(dishCell(QStringLiteral("Порций"), kOats), QStringLiteral("20"));
    QCOMPARE(area()->portionsField->text(), QStringLiteral("20"));
    // One portion of Каша овсяная holds 0,2 of milk. At 20 portions the all-portions weight
    // becomes 0,2 × 20 = 4, both in the table and in the grammage grid. The dish list shows 20 as
    // well.
    QCOMPARE(gramCell(QStringLiteral("1_num_2"), kMilk), QStringLiteral("4"));
    QCOMPARE(gram()->rawText(gram()->rowOf(kMilk), GramModel::WeightAllPortions), QStringLiteral("4"));
    QCOMPARE(dishes()->rawText(0, DishListModel::Portions), QStringLiteral("20"));
    // Zero is stored as "0" and the field is emptied.
    area()->portionsField->selectAll();
    // Typing 0 over the selection stores 0, but the field shows nothing.
    QTest::keyClick(area()->portionsField, Qt::Key_0);
    QCOMPARE(dishCell(QStringLiteral("Порций"), kOats), QStringLiteral("0"));
    QCOMPARE(area()->portionsField->text(), QString());
}

void CanteenDishesTest::weightWithAPointMovesThePriceAndTheTotals()
{
    openDishBase();
    // Ticking Каша овсяная stores Выбор = 1. At 10 portions of 0,2 each, the milk quantity is 2.
    clickCheckBox(area()->dishGrid, 0, DishListModel::Choice); // Каша овсяная chosen
    QCOMPARE(dishCell(QStringLiteral("Выбор"), kOats), QStringLiteral("1"));
    const int milk = gram()->rowOf(kMilk);
    QCOMPARE(gram()->rawText(milk, GramModel::Quantity), QStringLiteral("2"));

    // Only the weight of one portion takes input.
    doubleClickCell(area()->gramGrid, milk, GramModel::WeightAllPortions);
    // The grammage grid's in-grid editor is the line edit owned by RequisitionArea, reached
    // through canteenPage()->requisition.
    QLineEdit *editor = m_window->canteenPage()->requisition->cellEdit;
    QVERIFY(!editor->isVisible());
    doubleClickCell(area()->gramGrid, milk, GramModel::WeightOnePortion);
    QVERIFY(editor->isVisible());
    // The editor sits over the milk row: its top lines up with that row's cell in column 3.
    QCOMPARE(editor->geometry().topLeft().y(), area()->gramGrid->visualRect(gram()->index(milk, 3)).top());
    typeText(editor, QStringLiteral("0.3"));
    QTest::keyClick(editor, Qt::Key_Return);

    // 0.3 typed with a point is stored as 0,3. All portions become 0,3 × 10 = 3, the milk quantity
    // becomes 3, and the sum becomes 3 × 100 = 300.
    QCOMPARE(gramCell(QStringLiteral("1_num_1"), kMilk), QStringLiteral("0,3"));
    QCOMPARE(gramCell(QStringLiteral("1_num_2"), kMilk), QStringLiteral("3"));
    QCOMPARE(dishCell(QStringLiteral("Цена 1 п"), kOats), QStringLiteral("32,5")); // 100 × 0,3 + 50 × 0,05
    QCOMPARE(gramCell(QStringLiteral("Кол-во продуктов"), kMilk), QStringLiteral("3"));
    QCOMPARE(gramCell(QStringLiteral("Сумма"), kMilk), QStringLiteral("300"));
    // What the user sees follows: the cells, the dish's price and the day's cost.
    QCOMPARE(gram()->rawText(milk, GramModel::WeightAllPortions), QStringLiteral("3"));
    QCOMPARE(gram()->rawText(milk, GramModel::Quantity), QStringLiteral("3"));
    QCOMPARE(gram()->rawText(milk, GramModel::Sum), QStringLiteral("300"));
    QCOMPARE(dishes()->rawText(0, DishListModel::Price), QStringLiteral("32,5"));
    // The card's price label uses the money decimals with NumberText::Zero::Blank. The day's cost
    // label is built with money() plus " руб.".
    QCOMPARE(area()->dishPriceLabel->text(),
             NumberText::displayNumber(QStringLiteral("32,5"), m_window->session().state().moneyDecimals,
                                       NumberText::Zero::Blank));
    // Only Каша овсяная is ticked, so the day's cost equals its price, 32,5.
    QCOMPARE(area()->dayCostLabel->text(), money(QStringLiteral("32,5")) + QStringLiteral(" руб."));
    // Enter moved the editor one row down.
    QVERIFY(editor->isVisible());
    // Enter stored the value and moved the editor to the next row, where it shows that row's
    // one-portion weight. Escape then hides it without storing.
    QCOMPARE(editor->text(), gram()->displayText(milk + 1, GramModel::WeightOnePortion));
    QTest::keyClick(editor, Qt::Key_Escape);
    QVERIFY(!editor->isVisible());

    // The weight of a dish not chosen moves its price, not the section's totals.
    clickCell(area()->dishGrid, 1, DishListModel::Name);
    QCOMPARE(m_window->session().state().dishId, kSemolina);
    doubleClickCell(area()->gramGrid, milk, GramModel::WeightOnePortion);
    editor->selectAll();
    typeText(editor, QStringLiteral("12.5"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(gramCell(QStringLiteral("2_num_1"), kMilk), QStringLiteral("12,5"));
    // One portion of Каша манная now costs 12,5 × 100 = 1250. The milk total stays 3 because this
    // dish is not ticked.
    QCOMPARE(dishCell(QStringLiteral("Цена 1 п"), kSemolina), QStringLiteral("1250"));
    QCOMPARE(gramCell(QStringLiteral("Кол-во продуктов"), kMilk), QStringLiteral("3"));
}

void CanteenDishesTest::tickingAndUntickingShowsTheDaysCost()
{
    openDishBase();
    GridView *grid = area()->dishGrid;
    // With nothing ticked, the day's cost is 0 formatted through money().
    QCOMPARE(area()->dayCostLabel->text(), money(QStringLiteral("0")) + QStringLiteral(" руб."));
    clickCheckBox(grid, 0, DishListModel::Choice);
    // With Каша овсяная alone, the cost is 0,2 × 100 + 0,05 × 50 = 22,5.
    QCOMPARE(area()->dayCostLabel->text(), money(QStringLiteral("22,5")) + QStringLiteral(" руб."));
    clickCheckBox(grid, 1, DishListModel::Choice);
    // Ticking Каша манная as well (0,1 × 100 = 10) gives 32,5.
    QCOMPARE(area()->dayCostLabel->text(), money(QStringLiteral("32,5")) + QStringLiteral(" руб."));
    QCOMPARE(gramCell(QStringLiteral("Кол-во продуктов"), kMilk), QStringLiteral("2,5")); // 0,2 × 10 + 0,1 × 5
    // The card now shows the ticked dish.
    QCOMPARE(area()->dishNameLabel->text(), QStringLiteral("Каша манная"));
    QCOMPARE(gram()->rawText(gram()->rowOf(kMilk), GramModel::Quantity), QStringLiteral("2,5"));

    clickCheckBox(grid, 0, DishListModel::Choice);
    QCOMPARE(dishCell(QStringLiteral("Выбор"), kOats), QStringLiteral("0"));
    // Unticking Каша овсяная leaves 10, and milk drops to 0,1 × 5 = 0,5.
    QCOMPARE(area()->dayCostLabel->text(), money(QStringLiteral("10")) + QStringLiteral(" руб."));
    QCOMPARE(gramCell(QStringLiteral("Кол-во продуктов"), kMilk), QStringLiteral("0,5"));

    // The whole section at once.
    choose(area()->dishMenu, "Выбрать все блюда");
    QCOMPARE(dishCell(QStringLiteral("Выбор"), kOats), QStringLiteral("1"));
    QCOMPARE(dishes()->index(0, DishListModel::Choice).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(area()->dayCostLabel->text(), money(QStringLiteral("32,5")) + QStringLiteral(" руб."));
    choose(area()->dishMenu, "Снять выбор блюд");
    for (int r = 0; r < 2; ++r)
        QVERIFY(!dishes()->isChosen(r));
    QCOMPARE(dishCell(QStringLiteral("Выбор"), kSemolina), QStringLiteral("0"));
    QCOMPARE(area()->dayCostLabel->text(), money(QStringLiteral("0")) + QStringLiteral(" руб."));
    QCOMPARE(gram()->rawText(gram()->rowOf(kMilk), GramModel::Quantity), QStringLiteral("0"));
    QVERIFY(m_window->canteenPage()->isEnabled());
}

void CanteenDishesTest::draggingTheFirstDishOntoTheThirdExchangesThem()
{
    {
        SilentDialogue quiet;
        Session s(m_folder->path(), quiet);
        s.openBase(QString());
        // Adds a third dish, Каша пшённая, and ticks Каша овсяная so the tick can be watched as it
        // moves.
        DishBase(s).addDish(kKind, kPorridges, QStringLiteral("Каша пшённая"));
        DishChoice(s).setChosen(kKind, kPorridges, kOats, true);
    }
    openDishBase();
    QCOMPARE(dishes()->rowCount(), 3);
    const QString third = dishes()->id(2);
    // Takes the stored first row before the drag, so its non-id columns can be compared with row 2
    // afterwards.
    const QStringList firstRow =
        m_window->session().tables().dishRows(TableName{TableNames::dishTable(kKind, kPorridges)}).at(0);
    GridView *grid = area()->dishGrid;
    DragHintPanel *hint = m_window->panels().dragHint;

    // Pressing on row 0 and moving over row 1 shows the drag hint with the dragged dish's name.
    // The hint's top is 10 pixels above the pointer, in its parent's coordinates.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, 0, DishListModel::Name));
    const QPoint over = cellCentre(grid, 1, DishListModel::Name);
    QTest::mouseMove(grid->viewport(), over);
    QVERIFY(hint->isVisible());
    QCOMPARE(hint->text(), QStringLiteral("Каша овсяная"));
    QCOMPARE(hint->y(), grid->viewport()->mapTo(hint->parentWidget(), over).y() - 10);
    // Released over the third row's check box: the dishes change places, no box is ticked.
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, checkBoxCentre(grid, 2, DishListModel::Choice));
    // The release ends the drag and hides the hint.
    QVERIFY(hint->isHidden());

    // The rows keep their ids; everything else changed places, the tick too.
    const auto rows = m_window->session().tables().dishRows(TableName{TableNames::dishTable(kKind, kPorridges)});
    QCOMPARE(rows.at(0).at(0), kOats);
    QCOMPARE(rows.at(2).at(0), third);
    // Row 2 now carries every non-id value of the old first row, the tick included. Row 0 received
    // Каша пшённая, and row 1 did not move.
    QCOMPARE(rows.at(2).mid(1), firstRow.mid(1));
    QCOMPARE(rows.at(0).at(2), QStringLiteral("Каша пшённая"));
    QCOMPARE(rows.at(1).at(2), QStringLiteral("Каша манная"));
    QCOMPARE(dishes()->name(2), QStringLiteral("Каша овсяная"));
    QVERIFY(dishes()->isChosen(2));
    QVERIFY(!dishes()->isChosen(0));
    QCOMPARE(dishes()->id(2), third);
    // The grammage columns went with the dishes and the card shows the dragged one.
    QCOMPARE(gramCell(TableNames::dishColumn(third, 1), kMilk), QStringLiteral("0,2"));
    QCOMPARE(gramCell(TableNames::dishColumn(third, 2), kMilk), QStringLiteral("2"));
    QCOMPARE(gramCell(QStringLiteral("1_num_1"), kMilk), QStringLiteral("0"));
    QCOMPARE(area()->dishNameLabel->text(), QStringLiteral("Каша овсяная"));
    QCOMPARE(gram()->rawText(gram()->rowOf(kMilk), GramModel::WeightOnePortion), QStringLiteral("0,2"));
    // The section's totals did not move.
    QCOMPARE(gramCell(QStringLiteral("Кол-во продуктов"), kMilk), QStringLiteral("2"));

    // A release on the row it started from changes nothing.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, 1, DishListModel::Name));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, 1, DishListModel::Name));
    QCOMPARE(dishes()->name(1), QStringLiteral("Каша манная"));
    QVERIFY(m_window->canteenPage()->isEnabled());
}

void CanteenDishesTest::deletingTheLastDishHidesTheCard()
{
    {
        SilentDialogue quiet;
        Session s(m_folder->path(), quiet);
        s.openBase(QString());
        // Каша овсяная is ticked, so deleting it must also remove its share of the totals.
        DishChoice(s).setChosen(kKind, kPorridges, kOats, true);
    }
    openDishBase();
    const QString gramTable = TableNames::gramTable(kKind, kPorridges);
    {
        // This Answerer clicks Нет from inside the question's wait and records the question text,
        // which names the dish after a line break. It is destroyed at the end of the block, so its
        // timer stops before the Да answerer starts.
        Answerer no(*m_window, false);
        choose(area()->dishMenu, "Удалить");
        QCOMPARE(no.questions, QStringList{QStringLiteral("Удалить блюдо \nКаша овсяная?")});
    }
    QCOMPARE(dishes()->rowCount(), 2);

    // This Answerer lives to the end of the slot and answers Да to both deletions below.
    Answerer yes(*m_window, true);
    choose(area()->dishMenu, "Удалить"); // the chosen Каша овсяная
    QCOMPARE(dishes()->rowCount(), 1);
    // Deleting the dish drops its two weight columns from the grammage table and takes its milk
    // out of the totals. The card moves on to Каша манная.
    QVERIFY(!m_window->session().tables().columns(TableName{gramTable}).contains(QStringLiteral("1_num_1")));
    QVERIFY(!m_window->session().tables().columns(TableName{gramTable}).contains(QStringLiteral("1_num_2")));
    QCOMPARE(gramCell(QStringLiteral("Кол-во продуктов"), kMilk), QStringLiteral("0"));
    QCOMPARE(area()->dishNameLabel->text(), QStringLiteral("Каша манная"));
    QVERIFY(area()->dishCard->isVisible());

    // Deleting the only dish left empties the list. The card hides, cost and count read 0, and no
    // weight column remains.
    choose(area()->dishMenu, "Удалить");
    QCOMPARE(dishes()->rowCount(), 0);
    QVERIFY(area()->dishCard->isHidden());
    QCOMPARE(area()->dayCostLabel->text(), money(QStringLiteral("0")) + QStringLiteral(" руб."));
    QCOMPARE(area()->dishCountLabel->text(), QStringLiteral("0"));
    for (const QString &column : m_window->session().tables().columns(TableName{gramTable}))
        QVERIFY2(!column.contains(QStringLiteral("_num_")), qPrintable(column));
    QVERIFY(m_window->canteenPage()->isEnabled());
}

void CanteenDishesTest::searchHighlightsAndTheAlphabeticalBoxJumps()
{
    {
        SilentDialogue quiet;
        Session s(m_folder->path(), quiet);
        s.openBase(QString());
        // Added in this order, these dishes become rows 2 to 5, after the two already present.
        for (const char *name : {"Ёжики рыбные", "блинчики", "Блины", "Запеканка МАННАЯ"})
            DishBase(s).addDish(kKind, kPorridges, QString::fromUtf8(name));
    }
    openDishBase();
    QCOMPARE(dishes()->rowCount(), 6);
    // The search ignores letter case: манн marks Каша манная and Запеканка МАННАЯ, listed in row
    // order. Clearing the field removes every mark.
    typeText(area()->searchField, QStringLiteral("манн"));
    QStringList marked;
    for (int r = 0; r < dishes()->rowCount(); ++r)
        if (dishes()->isHighlighted(r))
            marked << dishes()->name(r);
    QCOMPARE(marked, (QStringList{QStringLiteral("Каша манная"), QStringLiteral("Запеканка МАННАЯ")}));
    area()->searchField->clear();
    for (int r = 0; r < dishes()->rowCount(); ++r)
        QVERIFY(!dishes()->isHighlighted(r));

    // Character codes: capitals first, Ё before А.
    QComboBox *box = area()->dishNameBox;
    QStringList listed;
    for (int i = 0; i < box->count(); ++i)
        listed << box->itemText(i);
    // The box orders names by character code. Ё (U+0401) comes before А–Я (U+0410–U+042F), and
    // every capital comes before the lowercase letters, so блинчики is last.
    QCOMPARE(listed,
             (QStringList{QStringLiteral("Ёжики рыбные"), QStringLiteral("Блины"), QStringLiteral("Запеканка МАННАЯ"),
                          QStringLiteral("Каша манная"), QStringLiteral("Каша овсяная"), QStringLiteral("блинчики")}));
    // Emits the box's activated signal directly, as a user's pick would. Блины is row 4 in the
    // grid; it becomes the selected row and the card's dish, and the box drops back to no current
    // item.
    emit box->activated(listed.indexOf(QStringLiteral("Блины")));
    QCOMPARE(area()->dishNameLabel->text(), QStringLiteral("Блины"));
    QCOMPARE(area()->dishGrid->selectionModel()->selectedRows().first().row(), 4);
    QCOMPARE(box->currentIndex(), -1);
}

QTEST_MAIN(CanteenDishesTest)
#include "test_canteen_dishes.moc"
