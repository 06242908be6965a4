// The ration control sheet from the window: the product groups on the
// settings page, the children fed beside the day cost, and the sheet itself
// from the general base's actions into the print preview.
#include "CanteenDriver.h"
#include "PrintedPages.h"
#include "TestFolder.h"
#include "WindowDriver.h"
#include "app/pages/SettingsPage.h"
#include "app/pages/canteen/ChildrenFedField.h"
#include "app/pages/canteen/DishBaseArea.h"
#include "app/pages/canteen/PrintActions.h"
#include "app/pages/canteen/TopBar.h"
#include "app/pages/settings/ProductGroupsGroup.h"
#include "app/print/DocumentPrinter.h"
#include "app/ration/RationActions.h"
#include "app/ration/RationPeriodDialog.h"
#include "app/widgets/ActionButtons.h"
#include "app/widgets/TabBar.h"
#include "core/bases/DayMenus.h"
#include "core/menu/MenuStructure.h"
#include "core/ration/ChildrenFed.h"
#include "core/ration/FoodSets.h"
#include "core/ration/ProductGroups.h"
#include "core/store/TableNames.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

using namespace WindowDriver;

namespace {
// Turns a UTF-8 literal into a QString, for the Cyrillic texts used throughout this file.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// setCurrentIndex alone does not emit QComboBox::activated, which Qt emits only for user choices,
// so the signal is emitted here by hand to reach whatever listens for a user's pick. A text the
// box lacks fails the check and shows that text.
void chooseItem(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
    emit box->activated(index);
}
} // namespace

class WindowRationTest : public QObject
{
    Q_OBJECT
private slots:
    void productGroupIsSetOnTheSettingsPage();
    void childrenFedAreTypedBesideTheDayCost();
    void sheetOfAPeriodOpensInThePrintPreview();
};

void WindowRationTest::productGroupIsSetOnTheSettingsPage()
{
    TestFolder folder;
    folder.makeTinyBase();
    MainWindow w(folder.path());
    ProductGroupsGroup *group = w.settingsPage()->productGroups;
    QComboBox *products = group->productBox;
    // Every group so far is only what the names suggest, and each says so.
    const auto tip = [products](const char *name) {
        return products->itemData(products->findText(s(name)), Qt::ToolTipRole).toString();
    };
    // Before any choice is confirmed, each of the four products carries the suggested tip.
    for (const char *name : {"Молоко", "Крупа", "Сахар", "Чай"})
        QCOMPARE(tip(name), ProductGroupsGroup::suggestedTip());

    // Selecting the milk proposes a group with the same name, labelled as taken from the name,
    // with Confirm enabled. Confirming clears the tip, relabels, disables Confirm and stores
    // fromName false.
    products->setCurrentIndex(products->findText(s("Молоко")));
    QCOMPARE(group->groupBox->currentText(), s("Молоко"));
    QCOMPARE(group->groupLabel->text(), s("По названию"));
    QVERIFY(group->confirm->isEnabled());
    click(group->confirm);
    QCOMPARE(tip("Молоко"), QString());
    QCOMPARE(group->groupLabel->text(), s("Группа"));
    QVERIFY(!group->confirm->isEnabled());
    // The entries come back in the order the four products are listed, so index 0 is the milk here
    // and index 3 is the tea below.
    QCOMPARE(ProductGroups(w.session().db()).all().at(0).fromName, false);
    QCOMPARE(ProductGroups(w.session().db()).all().at(0).group, FoodSets::fromText(s("Молоко")));

    // Another group chosen is the user's too.
    products->setCurrentIndex(products->findText(s("Чай")));
    QCOMPARE(group->groupBox->currentText(), s("Чай"));
    // A group picked in the box is stored at once without Confirm. Moving away to index 0 and back
    // reloads the pick from the base, and "без группы" is stored as no group (nullopt).
    chooseItem(group->groupBox, s("без группы"));
    products->setCurrentIndex(0);
    products->setCurrentIndex(products->findText(s("Чай")));
    QCOMPARE(group->groupBox->currentText(), s("без группы"));
    QCOMPARE(ProductGroups(w.session().db()).all().at(3).group, std::nullopt);
    QVERIFY(!group->confirm->isEnabled());
    // A second pick on the same product overwrites the stored group directly.
    chooseItem(group->groupBox, s("Соки"));
    QCOMPARE(ProductGroups(w.session().db()).all().at(3).group, FoodSets::fromText(s("Соки")));
}

void WindowRationTest::childrenFedAreTypedBesideTheDayCost()
{
    TestFolder folder;
    folder.makeTinyBase();
    CanteenDriver::writeFigures(folder.path());
    MainWindow w(folder.path());
    QLineEdit *edit = w.canteenPage()->dishBase->children->childrenField;
    QVERIFY(!edit->isEnabled()); // the general base has no day

    const QDate date = w.canteenPage()->topBar->dateField->date();
    // Creating a day menu for the top bar's date raises a message that must be acknowledged before
    // the window takes clicks again.
    QCOMPARE(DayMenus(w.session()).createMenu(date), DayMenus::Outcome::Done);
    acknowledgeMessage(w);
    w.canteenPage()->showActionButtons(1);
    // After action button 3 is clicked and the "База блюд" tab shown, the field is enabled, so the
    // window is now on a day.
    click(w.canteenPage()->topBar->actions->button(3));
    click(w.canteenPage()->areaTabBar->tab(1)); // "База блюд"
    QVERIFY(edit->isEnabled());
    const QString kind = w.session().state().kind;
    const QString kindId = MenuStructure(w.session()).kindId(kind);
    ChildrenFed children(w.session().db());
    QCOMPARE(edit->text(), QString());
    // Nothing is typed yet: the field is empty, and its placeholder shows the count ChildrenFed
    // derives from the kind's portions.
    QCOMPARE(edit->placeholderText(), QString::number(children.fromPortions(kind)));

    edit->setFocus();
    QTest::keyClicks(edit, s("40"));
    QTest::keyClick(edit, Qt::Key_Return);
    // The typed count is stored under the kind's id, not its name.
    QCOMPARE(children.typed(kindId), std::optional<int>(40));

    edit->selectAll();
    // A word instead of a number is refused. The message gives the allowed range 1 to 100000, the
    // stored 40 stays, and the field shows 40 again.
    CanteenDriver::typeText(edit, s("сорок"));
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(messageShown(w));
    QCOMPARE(w.panels().message->text(), s("Число детей «сорок» не записано: введите целое число от 1 до 100000."));
    acknowledgeMessage(w);
    QCOMPARE(children.typed(kindId), std::optional<int>(40));
    QCOMPARE(edit->text(), s("40"));

    // An empty field with Return removes the typed count, so the count again comes from the
    // portions.
    edit->clear();
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(children.typed(kindId), std::nullopt); // back to the portions
}

void WindowRationTest::sheetOfAPeriodOpensInThePrintPreview()
{
    TestFolder folder;
    folder.makeTinyBase();
    {
        // Breakfast serves 10 children: Каша овсяная chosen, 10 portions,
        // with 0,2 of milk a portion in a unit nobody typed.
        SilentDialogue quiet;
        // The session writes the choice mark, 10 portions and 0,2 milk per portion into breakfast
        // porridges, then closes at the end of the block, before the window opens the base.
        Session session(folder.path(), quiet);
        session.openBase(QString());
        const QString dishes = TableNames::dishTable(s("Завтрак"), s("Каши"));
        session.tables().writeCell(TableName{dishes}, ColumnName{s("Выбор")}, s("1"), s("1"));
        session.tables().writeCell(TableName{dishes}, ColumnName{s("Порций")}, s("1"), s("10"));
        session.tables().writeCell(TableName{TableNames::gramTable(s("Завтрак"), s("Каши"))},
                                   ColumnName{TableNames::dishColumn(s("1"), 1)}, s("1"), s("0,2"));
    }
    MainWindow w(folder.path());
    const QDate date = w.canteenPage()->topBar->dateField->date();
    // The day menu is made for yesterday, so the default period ending today contains one day
    // menu.
    QCOMPARE(DayMenus(w.session()).createMenu(date.addDays(-1)), DayMenus::Outcome::Done);
    acknowledgeMessage(w);
    ActionButtons *actions = w.canteenPage()->topBar->actions;
    QVERIFY(actions->shownButtons().contains(actions->button(RationActions::kButton)));

    // A period with no day menu is refused with a message and writes nothing.
    click(actions->button(RationActions::kButton));
    auto *dialog = w.findChild<RationPeriodDialog *>();
    QVERIFY(dialog);
    QCOMPARE(dialog->to->date(), date);
    // Tomorrow to the day after holds no day menu, so making the sheet is refused.
    dialog->from->setDate(date.addDays(1));
    dialog->to->setDate(date.addDays(2));
    click(dialog->make);
    QVERIFY(messageShown(w));
    QVERIFY(w.panels().message->text().contains(s("нет ни одного меню дня")));
    acknowledgeMessage(w);

    // A share that is no percent: told, nothing stored, no sheet.
    QTRY_VERIFY(!w.findChild<RationPeriodDialog *>());
    click(actions->button(RationActions::kButton));
    dialog = w.findChild<RationPeriodDialog *>();
    QVERIFY(dialog);
    // The dialog opens with an allowance of 5 and a lunch share of 32,5.
    QCOMPARE(dialog->allowance->text(), s("5"));
    QLineEdit *lunch = dialog->shares.value(NutritionNorms::Meal::Lunch);
    QCOMPARE(lunch->text(), s("32,5"));
    lunch->setFocus();
    lunch->selectAll();
    CanteenDriver::typeText(lunch, s("треть"));
    click(dialog->make);
    QVERIFY(messageShown(w));
    QCOMPARE(w.panels().message->text(),
             s("Ведомость не составлена: доля приёма «обед» «треть» — не процент. Укажите число от 0 до 100."));
    acknowledgeMessage(w);
    // No excel folder was created, so nothing was written.
    QVERIFY(!QFile::exists(folder.path() + s("/excel")));

    // The preview prints the pages the command line's renderer writes.
    QTemporaryDir out;
    // The preview is printed into sheet.pdf in a temporary folder. The spy counts previewClosed
    // from the canteen page's printer.
    PrintedPages::PreviewPrinter paper(out.filePath(QStringLiteral("sheet.pdf")));
    QSignalSpy closed(w.canteenPage()->printActions->printer(), &DocumentPrinter::previewClosed);
    QTRY_VERIFY(!w.findChild<RationPeriodDialog *>()); // the first one has gone
    click(actions->button(RationActions::kButton));
    dialog = w.findChild<RationPeriodDialog *>();
    QVERIFY(dialog);
    click(dialog->make);
    // Rendering can be slow, so the test waits up to 60000 ms for the preview to close once.
    QTRY_COMPARE_WITH_TIMEOUT(closed.size(), 1, 60000);
    QVERIFY2(paper.previewPages >= 1, qPrintable(QString::number(paper.previewPages)));
    // The milk is left out and the user told so.
    QVERIFY(messageShown(w));
    // The milk has no unit typed, so it is left out of the sheet and listed in the message.
    QCOMPARE(w.panels().message->text(),
             s("Не учтены в ведомости — единица измерения не кг, г, л, мл или шт (или не подходит к группе): "
               "Молоко (единица не указана)."));
    acknowledgeMessage(w);
    const QString page = w.findChild<RationActions *>()->lastPage();
    // The default period runs from date - 13 to date, fourteen days counting both ends, and both
    // dates appear in the page's and the workbook's file names.
    QVERIFY(page.endsWith(s("/menu/ration_%1_%2.html").arg(Paths::dateText(date.addDays(-13)), Paths::dateText(date))));
    QVERIFY(QFile::exists(
        folder.path() + s("/excel/ration_%1_%2.xlsx").arg(Paths::dateText(date.addDays(-13)), Paths::dateText(date))));
    // The reference render needs this environment variable, so without it the comparison is
    // skipped.
    if (qEnvironmentVariableIsEmpty("VEDORIN_TEST_BINARY_DIR"))
        QSKIP("VEDORIN_TEST_BINARY_DIR not set");
    const QString reference = out.filePath(s("образец.pdf"));
    // The same HTML page is rendered by the command line into a reference PDF and compared with
    // the preview's PDF; an empty difference text means they match.
    QVERIFY(PrintedPages::renderWithCommandLine(page, reference));
    const QString differs = PrintedPages::differences(out.filePath(QStringLiteral("sheet.pdf")), reference);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

QTEST_MAIN(WindowRationTest)
#include "test_ration.moc"
