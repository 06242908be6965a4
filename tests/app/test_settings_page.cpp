// The settings page driven as a user would: kinds and sections added, renamed,
// copied and deleted from the grids, the canteen page following on return, the
// Setting fields of the open base, the password eye, the logo and the signatures.

#include "SettingsDriver.h"
#include "TestFolder.h"
#include "WindowDriver.h"
#include "app/grids/GridView.h"
#include "app/grids/NameListModel.h"
#include "app/grids/RequisitionModel.h"
#include "app/pages/CanteenPage.h"
#include "app/pages/FirstStepsGuide.h"
#include "app/pages/SettingsPage.h"
#include "app/pages/canteen/RequisitionArea.h"
#include "app/pages/canteen/TopBar.h"
#include "app/pages/settings/SignaturesGroup.h"
#include "app/panels/NameDialogPanel.h"
#include "app/panels/SignatureCopyPanel.h"
#include "app/panels/WaitPanel.h"
#include "app/widgets/ActionButtons.h"
#include "app/widgets/PopupMenu.h"
#include "app/widgets/TabBar.h"
#include "core/Session.h"
#include "core/bases/DayMenus.h"
#include "core/publish/MemorySecretStore.h"
#include "core/publish/PublicationTls.h"
#include "core/settings/BaseSettings.h"
#include "core/settings/JpegImage.h"
#include "core/store/TableNames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

using namespace WindowDriver;
using namespace SettingsDriver;

namespace {

// Setting column names, passed to readSetting together with a row number.
const QString kSet1 = QStringLiteral("set_1");
const QString kSet2 = QStringLiteral("set_2");

// Lists a menu's action texts in order, so whole print submenus can be compared.
QStringList entries(const QMenu *menu)
{
    QStringList list;
    for (const QAction *a : menu->actions())
        list << a->text();
    return list;
}

// Types `text` key by key (Cyrillic too, which QTest::keyClicks cannot).
void type(QWidget *field, const QString &text)
{
    // Each character goes out as a press and a release with Key_unknown and the character as the
    // event text, so the field inserts it from the text alone.
    for (const QChar ch : text) {
        QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// Clears a field and types `text` into it.
void retype(QLineEdit *field, const QString &text)
{
    // The focus comes first so that the selection and Backspace act on this field. Backspace then
    // removes the whole selection, and an empty field stays empty.
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    type(field, text);
}

QString kindId(MainWindow &w, const QString &kind)
{
    // Finds a kind's id by its name in the kinds table. Signature rows and per-kind columns are
    // keyed by that id.
    return w.session().tables().findId(TableName{TableNames::kKindsTable}, ColumnName{QStringLiteral("Вид меню")},
                                       kind);
}

QStringList tableNames(Database &db)
{
    QStringList list;
    // Table names sorted from sqlite_master, compared before and after to show no table was added
    // or dropped.
    for (const QStringList &row :
         db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")).rows)
        list << row.first();
    return list;
}

// The general base's Setting cell, read from the file by a session of its own.
QString generalSetting(const TestFolder &folder, const QString &column, int row)
{
    // The value is read from the file by a separate session, not through the window's session,
    // which may have a day base open.
    SilentDialogue quiet;
    Session s(folder.path(), quiet);
    s.openBase(QString());
    return readSetting(s.tables(), column, row);
}

} // namespace

class SettingsPageTest : public QObject
{
    Q_OBJECT

private slots:
    void addedKindAndSectionReachTheCanteenAfterARecalculation();
    void refusedNamesShowTheirMessageAndChangeNothing_data();
    void refusedNamesShowTheirMessageAndChangeNothing();
    void sectionRenamedAndCopiedThroughTheNameDialog();
    void kindDeletedOnlyAfterYes();
    void settingFieldsWriteTheOpenBaseOnly();
    void sortControlsStoreAndApplyTheirOrder();
    void passwordShownOnlyWhileTheEyeIsPressed();
    void tlsChoiceKeptInTheIniAcrossStarts();
    void logoChooserStoresA50x50Jpeg();
    void signaturesTypedSwitchedAndCopied();
};

// Shows that a new kind and section reach the canteen page only on return to it, and that the
// return recalculates the whole base.
void SettingsPageTest::addedKindAndSectionReachTheCanteenAfterARecalculation()
{
    TestFolder folder;
    folder.makeTinyBase();
    MainWindow w(folder.path());
    SettingsPage *page = w.settingsPage();
    TopBar *top = w.canteenPage()->topBar;

    // Visiting the settings without a change only reloads the canteen page:
    // a price typed into the base behind its back is not spread.
    const QString lunch = kindId(w, QStringLiteral("Обед"));
    const QString soupsGram = TableNames::gramTable(QStringLiteral("Обед"), QStringLiteral("Супы"));
    // A price of 50 is written straight into the lunch price column of the requisition, row 1. A
    // visit to settings and back with no change leaves the soups grammage price at 0.
    w.session().tables().writeCell(TableName{TableNames::kRequisitionTable},
                                   ColumnName{TableNames::kindColumn(QStringLiteral("Цена"), lunch)},
                                   QStringLiteral("1"), QStringLiteral("50"));
    click(w, "Rct_Tab_5");
    click(w, "Rct_Tab_1");
    QCOMPARE(w.session().tables().readCell(TableName{soupsGram}, ColumnName{QStringLiteral("Цена с наценкой")},
                                           QStringLiteral("1")),
             QStringLiteral("0"));

    click(w, "Rct_Tab_5");
    // Adding the kind clears the field, sets structureChanged to 1 and puts a third kind in the
    // signature box, while the top bar still lists two kinds.
    retype(page->newKindField, QStringLiteral("Полдник"));
    click(page->addKindButton);
    QVERIFY(!messageShown(w));
    QCOMPARE(names(page->kindsModel),
             (QStringList{QStringLiteral("Завтрак"), QStringLiteral("Обед"), QStringLiteral("Полдник")}));
    QVERIFY(page->newKindField->text().isEmpty());
    QCOMPARE(w.session().state().structureChanged, 1);
    QCOMPARE(items(page->signatures->signatureKindBox).size(), 3);
    // The canteen page does not follow before the user returns to it.
    QCOMPARE(top->kindBox->count(), 2);

    // A new kind starts with no sections.
    selectRow(page->kindsGrid, page->kindsModel, QStringLiteral("Полдник"));
    QCOMPARE(page->sectionsModel->rowCount(), 0);
    retype(page->newSectionField, QStringLiteral("Выпечка"));
    click(page->addSectionButton);
    QCOMPARE(names(page->sectionsModel), QStringList{QStringLiteral("Выпечка")});
    // The section's dish table exists as soon as it is added.
    QVERIFY(w.session().db().tableExists(TableNames::dishTable(QStringLiteral("Полдник"), QStringLiteral("Выпечка"))));

    // Returning with structureChanged at 1 recalculates the base, sets the flag back to 0, and the
    // price typed earlier now shows 50 in the grammage.
    click(w, "Rct_Tab_1");
    QCOMPARE(w.session().state().structureChanged, 0);
    QCOMPARE(items(top->kindBox),
             (QStringList{QStringLiteral("Завтрак"), QStringLiteral("Обед"), QStringLiteral("Полдник")}));
    // The whole base was recalculated on the way: the price reached the grammage.
    QCOMPARE(w.session().tables().readCell(TableName{soupsGram}, ColumnName{QStringLiteral("Цена с наценкой")},
                                           QStringLiteral("1")),
             QStringLiteral("50"));
    QVERIFY(w.canteenPage()->isEnabled());
    QVERIFY(w.panels().wait->isHidden());

    // Index 2 is the new kind. Its print submenu lists the requisition, its one section and the
    // menu.
    top->kindBox->setCurrentIndex(2);
    QCOMPARE(items(top->sectionBox), QStringList{QStringLiteral("Выпечка")});
    QCOMPARE(entries(top->printMenu->entry(QStringLiteral("Печатать"))->menu()),
             (QStringList{QStringLiteral("Требование-накладная"), QStringLiteral("Выпечка"), QStringLiteral("Меню")}));
    QVERIFY(!top->dateGroup->isHidden());
    QVERIFY(!w.canteenPage()->areaTabBar->isHidden());

    // A kind without sections hides the page's controls; the print menu keeps
    // only the requisition and the menu.
    click(w, "Rct_Tab_5");
    retype(page->newKindField, QStringLiteral("Ужин"));
    click(page->addKindButton);
    click(w, "Rct_Tab_1");
    // The kind added second, with no sections, is at index 3. Its section box, date group, area
    // tabs and requisition are hidden.
    top->kindBox->setCurrentIndex(3);
    QVERIFY(top->sectionBox->isHidden());
    QVERIFY(top->dateGroup->isHidden());
    QVERIFY(w.canteenPage()->areaTabBar->isHidden());
    QVERIFY(w.canteenPage()->requisition->isHidden());
    QCOMPARE(entries(top->printMenu->entry(QStringLiteral("Печатать"))->menu()),
             (QStringList{QStringLiteral("Требование-накладная"), QStringLiteral("Меню")}));
}

void SettingsPageTest::refusedNamesShowTheirMessageAndChangeNothing_data()
{
    // Each row tells which field is used (true for sections), the name typed and the exact message
    // expected.
    QTest::addColumn<bool>("section");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // Thirty letters plus one make 31 characters, one over the limit of 30 named in the message.
    const QString thirty(30, QChar(u'д'));
    QTest::newRow("kind of 31 characters")
        << false << thirty + QStringLiteral("а") << QStringLiteral("Длина имени раздела не может бльше 30 символов");
    QTest::newRow("kind with a quote") << false << QStringLiteral("Обед'")
                                       << QStringLiteral(
                                              "Имя раздела может содержать только буквы, цифры, знак пробела и тере");
    QTest::newRow("empty kind") << false << QString() << QStringLiteral("Название не может быть пустым");
    // "оБЕД" differs from the existing kind only in case and is still refused as a duplicate.
    QTest::newRow("kind in other case") << false << QStringLiteral("оБЕД") << QStringLiteral("Такое название уже есть");
    QTest::newRow("section of 31 characters")
        << true << thirty + QStringLiteral("а") << QStringLiteral("Длина имени подраздела не может бльше 30 символов");
    QTest::newRow("section with a caret")
        << true << QStringLiteral("Каши^2")
        << QStringLiteral("Имя подраздела может содержать только буквы, цифры, знак пробела и тере");
    // The kind selected by default is the first, whose sections include the drinks, so the
    // upper-case name is a duplicate in that kind.
    QTest::newRow("section in other case")
        << true << QStringLiteral("НАПИТКИ") << QStringLiteral("Такое название уже есть");
}

void SettingsPageTest::refusedNamesShowTheirMessageAndChangeNothing()
{
    QFETCH(bool, section);
    QFETCH(QString, name);
    QFETCH(QString, message);
    TestFolder folder;
    folder.makeTinyBase();
    MainWindow w(folder.path());
    SettingsPage *page = w.settingsPage();
    click(w, "Rct_Tab_5");
    const QStringList tablesBefore = tableNames(w.session().db());
    // Kinds and sections run through the same steps, picked by the row's flag.
    QLineEdit *edit = section ? page->newSectionField : page->newKindField;

    retype(edit, name);
    click(section ? page->addSectionButton : page->addKindButton);
    QVERIFY(messageShown(w));
    QCOMPARE(w.panels().message->text(), message);
    // While the message is shown the page is disabled; acknowledging it enables the page again.
    QVERIFY(!page->isEnabled());
    acknowledgeMessage(w);
    QVERIFY(page->isEnabled());

    // The refused name stays in the field for correction, and the kinds, sections, tables and
    // structureChanged are all as before.
    QCOMPARE(edit->text(), name);
    QCOMPARE(names(page->kindsModel), (QStringList{QStringLiteral("Завтрак"), QStringLiteral("Обед")}));
    QCOMPARE(names(page->sectionsModel), (QStringList{QStringLiteral("Каши"), QStringLiteral("Напитки")}));
    QCOMPARE(tableNames(w.session().db()), tablesBefore);
    QCOMPARE(w.session().state().structureChanged, 0);
}

void SettingsPageTest::sectionRenamedAndCopiedThroughTheNameDialog()
{
    TestFolder folder;
    folder.makeTinyBase();
    MainWindow w(folder.path());
    SettingsPage *page = w.settingsPage();
    NameDialogPanel *dialog = w.panels().nameDialog;
    click(w, "Rct_Tab_5");
    // The sections follow the kind chosen with the keys as with the mouse.
    page->kindsGrid->setFocus();
    // Down moves to the second kind and its sections follow; Up goes back to the first kind before
    // a section is picked.
    QTest::keyClick(page->kindsGrid, Qt::Key_Down);
    QCOMPARE(names(page->sectionsModel), QStringList{QStringLiteral("Супы")});
    QTest::keyClick(page->kindsGrid, Qt::Key_Up);
    selectRow(page->sectionsGrid, page->sectionsModel, QStringLiteral("Напитки"));

    // Menu entry MenuItem9 opens the dialog in rename form: the current name is filled in, the
    // choice box is hidden and the page is locked.
    trigger(page->sectionsMenu, "MenuItem9");
    QVERIFY(!dialog->isHidden());
    QCOMPARE(dialog->heading(), QStringLiteral("Новое название подраздела"));
    QCOMPARE(dialog->nameField->text(), QStringLiteral("Напитки"));
    QVERIFY(dialog->choiceBox->isHidden());
    QVERIFY(!page->isEnabled());

    // A refused name keeps the dialog open and the window locked.
    retype(dialog->nameField, QStringLiteral("каши"));
    click(dialog->saveButton);
    QCOMPARE(w.panels().message->text(), QStringLiteral("Такое название уже есть"));
    acknowledgeMessage(w);
    QVERIFY(!dialog->isHidden());
    QVERIFY(!page->isEnabled());

    retype(dialog->nameField, QStringLiteral("Горячие напитки"));
    click(dialog->saveButton);
    QVERIFY(!messageShown(w));
    QVERIFY(dialog->isHidden());
    QVERIFY(page->isEnabled());
    QCOMPARE(names(page->sectionsModel), (QStringList{QStringLiteral("Каши"), QStringLiteral("Горячие напитки")}));
    Database &db = w.session().db();
    const QString breakfast = QStringLiteral("Завтрак");
    // Renaming moves both the dish table and the grammage table to the new name, drops the old
    // dish table and keeps its one row.
    QVERIFY(db.tableExists(TableNames::dishTable(breakfast, QStringLiteral("Горячие напитки"))));
    QVERIFY(db.tableExists(TableNames::gramTable(breakfast, QStringLiteral("Горячие напитки"))));
    QVERIFY(!db.tableExists(TableNames::dishTable(breakfast, QStringLiteral("Напитки"))));
    QCOMPARE(
        w.session().tables().rowCount(TableName{TableNames::dishTable(breakfast, QStringLiteral("Горячие напитки"))}),
        1);

    // Copying into another kind: the dialog offers the kinds; the grids then
    // show the target kind with the copied section.
    selectRow(page->sectionsGrid, page->sectionsModel, QStringLiteral("Каши"));
    // MenuItem11 opens the dialog in copy form: the name field is hidden and the choice box lists
    // the kinds. Index 1 is the lunch kind.
    trigger(page->sectionsMenu, "MenuItem11");
    QCOMPARE(dialog->heading(), QStringLiteral("Копировать подраздел в раздел ..."));
    QVERIFY(dialog->nameField->isHidden());
    QCOMPARE(items(dialog->choiceBox), (QStringList{breakfast, QStringLiteral("Обед")}));
    dialog->choiceBox->setCurrentIndex(1);
    click(dialog->saveButton);
    QVERIFY(dialog->isHidden());
    // After the copy, the kinds grid selects the target kind and its sections end with the copied
    // one; the source kind's table still exists.
    QCOMPARE(page->kindsModel->name(page->kindsGrid->selectionModel()->selectedRows().first().row()),
             QStringLiteral("Обед"));
    QCOMPARE(names(page->sectionsModel), (QStringList{QStringLiteral("Супы"), QStringLiteral("Каши")}));
    QVERIFY(db.tableExists(TableNames::dishTable(breakfast, QStringLiteral("Каши"))));

    // The canteen section box for the first kind shows the renamed section.
    click(w, "Rct_Tab_1");
    QCOMPARE(items(w.canteenPage()->topBar->sectionBox),
             (QStringList{QStringLiteral("Каши"), QStringLiteral("Горячие напитки")}));
}

void SettingsPageTest::kindDeletedOnlyAfterYes()
{
    TestFolder folder;
    folder.makeTinyBase();
    MainWindow w(folder.path());
    SettingsPage *page = w.settingsPage();
    click(w, "Rct_Tab_5");
    const QString lunch = QStringLiteral("Обед");
    const QString lunchId = kindId(w, lunch);
    selectRow(page->kindsGrid, page->kindsModel, lunch);
    {
        // The Answerer records the question asked. Answering no leaves both kinds and
        // structureChanged at 0.
        Answerer no(w, false);
        trigger(page->kindsMenu, "MenuItem1");
        QCOMPARE(no.questions, QStringList{QStringLiteral("Удалить вид меню \nОбед?")});
    }
    QCOMPARE(page->kindsModel->rowCount(), 2);
    QCOMPARE(w.session().state().structureChanged, 0);

    {
        Answerer yes(w, true);
        trigger(page->kindsMenu, "MenuItem1");
        QCOMPARE(yes.questions.size(), 1);
    }
    // After yes, the remaining kind's sections are shown, the signature box loses the lunch kind,
    // and lunch's section, dish and grammage tables and its signature row are all gone.
    QCOMPARE(names(page->kindsModel), QStringList{QStringLiteral("Завтрак")});
    QCOMPARE(names(page->sectionsModel), (QStringList{QStringLiteral("Каши"), QStringLiteral("Напитки")}));
    QCOMPARE(items(page->signatures->signatureKindBox), QStringList{QStringLiteral("Завтрак")});
    Database &db = w.session().db();
    QVERIFY(!db.tableExists(TableNames::sectionTable(lunch)));
    QVERIFY(!db.tableExists(TableNames::dishTable(lunch, QStringLiteral("Супы"))));
    QVERIFY(!db.tableExists(TableNames::gramTable(lunch, QStringLiteral("Супы"))));
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM \"Podpisi\" WHERE id = ?1"), {lunchId}),
             QStringLiteral("0"));
    QVERIFY(w.canteenPage()->isEnabled());

    click(w, "Rct_Tab_1");
    QCOMPARE(items(w.canteenPage()->topBar->kindBox), QStringList{QStringLiteral("Завтрак")});

    // The last kind gone: the canteen page hides, the first steps stand in
    // its place, and the signatures group hides.
    click(w, "Rct_Tab_5");
    {
        Answerer yes(w, true);
        trigger(page->kindsMenu, "MenuItem1");
    }
    QCOMPARE(page->kindsModel->rowCount(), 0);
    QCOMPARE(page->sectionsModel->rowCount(), 0);
    QVERIFY(page->signatures->isHidden());
    click(w, "Rct_Tab_1");
    QVERIFY(w.canteenPage()->isHidden());
    QVERIFY(!w.firstStepsGuide()->isHidden());
}

void SettingsPageTest::settingFieldsWriteTheOpenBaseOnly()
{
    TestFolder folder;
    folder.makeTinyBase();
    MainWindow w(folder.path());
    SettingsPage *page = w.settingsPage();
    TableAccess &tables = w.session().tables();

    // The day base will be given the other decimals value: a general "0" makes dayMoney 1,
    // anything else makes it 0. The final checks can then tell which base was written.
    const QString generalMoney = readSetting(tables, kSet2, 6);
    const int dayMoney = generalMoney == QStringLiteral("0") ? 1 : 0;
    const QString generalOkud = readSetting(tables, kSet1, 9);

    // In the general base: a port that is not whole is refused and not written.
    click(w, "Rct_Tab_5");
    // The server fields stay disabled until the server box is checked, which writes "1" to set_1
    // row 2.
    QVERIFY(!page->serverGroup->isEnabled());
    click(page->serverBox);
    QCOMPARE(readSetting(tables, kSet1, 2), QStringLiteral("1"));
    QVERIFY(page->serverGroup->isEnabled());
    // The port is written to set_1 row 4 and into the session's settings as 8080.
    retype(page->serverPortField, QStringLiteral("8080"));
    QCOMPARE(readSetting(tables, kSet1, 4), QStringLiteral("8080"));
    QCOMPARE(w.session().settings().port, 8080);
    // Adding "5" makes "8080,5", which is not whole: the message is shown, the cell keeps "8080,"
    // and the session port stays 8080.
    type(page->serverPortField, QStringLiteral(","));
    QVERIFY(!messageShown(w)); // "8080," still reads as 8080
    type(page->serverPortField, QStringLiteral("5"));
    QVERIFY(messageShown(w));
    QVERIFY(w.panels().message->text().contains(QStringLiteral("целым числом")));
    acknowledgeMessage(w);
    QCOMPARE(readSetting(tables, kSet1, 4), QStringLiteral("8080,"));
    QCOMPARE(w.session().settings().port, 8080);
    retype(page->serverAddressField, QStringLiteral("menu.school"));

    // A day base keeps settings of its own.
    click(w, "Rct_Tab_1");
    const QDate tomorrow = QDate::currentDate().addDays(1);
    // The day menu is for tomorrow; after its message and action button 3, the session is in day
    // mode.
    DayMenus(w.session()).createMenu(tomorrow);
    acknowledgeMessage(w);
    w.canteenPage()->showActionButtons(1);
    click(w.canteenPage()->topBar->actions->button(3));
    QVERIFY(w.session().state().isDayMode());
    click(w, "Rct_Tab_5");
    // The day base shows the general base's address and the port text exactly as typed.
    QCOMPARE(page->serverAddressField->text(), QStringLiteral("menu.school"));
    QCOMPARE(page->serverPortField->text(), QStringLiteral("8080,")); // the port as it was typed
    // Edits made in day mode go to the open base: the address to set_1 row 3, the code to set_1
    // row 9, and the session host follows at once.
    retype(page->serverAddressField, QStringLiteral("10.0.0.5"));
    retype(page->codeField9, QStringLiteral("0310099"));
    QCOMPARE(readSetting(tables, kSet1, 3), QStringLiteral("10.0.0.5"));
    QCOMPARE(w.session().settings().host, QStringLiteral("10.0.0.5"));
    QCOMPARE(readSetting(tables, kSet1, 9), QStringLiteral("0310099"));

    // Unchecking the server keeps its fields' values but locks them.
    click(page->serverBox);
    QCOMPARE(readSetting(tables, kSet1, 2), QStringLiteral("0"));
    QVERIFY(!page->serverGroup->isEnabled());
    QCOMPARE(readSetting(tables, kSet1, 3), QStringLiteral("10.0.0.5"));

    // Decimals go to the base and the working state at once.
    page->moneyDecimalsBox->setCurrentIndex(dayMoney);
    page->weightAllDecimalsBox->setCurrentIndex(5);
    QCOMPARE(readSetting(tables, kSet2, 6), QString::number(dayMoney));
    QCOMPARE(readSetting(tables, kSet2, 8), QStringLiteral("5"));
    QCOMPARE(w.session().state().moneyDecimals, dayMoney);
    QCOMPARE(w.session().state().weightAllDecimals, 5);

    // The general base on disk still holds the address typed before the day was opened, along with
    // its own code and money decimals.
    QCOMPARE(generalSetting(folder, kSet1, 3), QStringLiteral("menu.school"));
    QCOMPARE(generalSetting(folder, kSet1, 9), generalOkud);
    QCOMPARE(generalSetting(folder, kSet2, 6), generalMoney);

    // Back in the general base, the page shows the general base's values.
    click(w, "Rct_Tab_1");
    // Action button 8 leaves day mode, and the page and the session reload the general base's
    // values.
    click(w.canteenPage()->topBar->actions->button(8));
    QVERIFY(!w.session().state().isDayMode());
    QCOMPARE(page->serverAddressField->text(), QStringLiteral("menu.school"));
    QCOMPARE(page->codeField9->text(), generalOkud);
    QCOMPARE(w.session().settings().host, QStringLiteral("menu.school"));
    QCOMPARE(QString::number(page->moneyDecimalsBox->currentIndex()), generalMoney);
    QCOMPARE(QString::number(w.session().state().moneyDecimals), generalMoney);
}

void SettingsPageTest::sortControlsStoreAndApplyTheirOrder()
{
    TestFolder folder;
    folder.makeTinyBase();
    // Collects the requisition model's product names in the order they are shown.
    const auto shownNames = [](MainWindow &w) {
        QStringList list;
        const RequisitionModel *m = w.canteenPage()->requisitionModel;
        for (int r = 0; r < m->rowCount(); ++r)
            list << m->rawText(r, RequisitionModel::Name);
        return list;
    };
    {
        MainWindow w(folder.path());
        TopBar *top = w.canteenPage()->topBar;
        QVERIFY(!top->requisitionAscending->isEnabled()); // "Нет"
        // Choosing a column enables the direction buttons. Descending stores the column's name in
        // set_2 row 1 and "2" in row 2, and the names run in reverse Cyrillic order: Чай, Сахар,
        // Молоко, Крупа.
        top->requisitionSortBox->setCurrentText(QStringLiteral("Материальные ценности"));
        QVERIFY(top->requisitionDescending->isEnabled());
        click(top->requisitionDescending);
        QCOMPARE(readSetting(w.session().tables(), kSet2, 1), QStringLiteral("Материальные ценности"));
        QCOMPARE(readSetting(w.session().tables(), kSet2, 2), QStringLiteral("2"));
        QCOMPARE(shownNames(w), (QStringList{QStringLiteral("Чай"), QStringLiteral("Сахар"), QStringLiteral("Молоко"),
                                             QStringLiteral("Крупа")}));
        // The grammage order is stored when the user changes it.
        click(w, "Rectangle10");
        // Ascending on the grammage stores the column in set_2 row 3 and "1" in row 4.
        top->gramSortBox->setCurrentText(QStringLiteral("Продукт"));
        click(top->gramAscending);
        QCOMPARE(readSetting(w.session().tables(), kSet2, 3), QStringLiteral("Продукт"));
        QCOMPARE(readSetting(w.session().tables(), kSet2, 4), QStringLiteral("1"));
    }
    // The next start shows the stored order.
    MainWindow again(folder.path());
    QCOMPARE(again.canteenPage()->topBar->requisitionSortBox->currentText(), QStringLiteral("Материальные ценности"));
    QVERIFY(again.canteenPage()->topBar->requisitionDescending->isChecked());
    QCOMPARE(shownNames(again).first(), QStringLiteral("Чай"));
}

void SettingsPageTest::tlsChoiceKeptInTheIniAcrossStarts()
{
    TestFolder folder;
    folder.makeTinyBase();
    {
        MainWindow w(folder.path());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        click(w, "Rct_Tab_5");
        click(w.settingsPage()->serverBox);
        // The TLS checkbox is looked up by its object name.
        auto *tls = w.settingsPage()->findChild<QCheckBox *>(QStringLiteral("CheckBoxTls"));
        QVERIFY(tls);
        QVERIFY(tls->isVisible());
        QVERIFY(!tls->isChecked());
        // Under the password, whole within the group.
        const QWidget *group = w.settingsPage()->serverGroup;
        // The checkbox's rectangle, mapped into the group's coordinates, must lie inside the group
        // and start below the password field's bottom edge.
        const QRect box(tls->mapTo(group, QPoint(0, 0)), tls->size());
        QVERIFY(group->rect().contains(box));
        QVERIFY(box.top() >= w.settingsPage()->serverPasswordField->mapTo(group, QPoint(0, 0)).y() +
                                 w.settingsPage()->serverPasswordField->height());
        click(tls);
        // The choice is read back from the organization file: TLS enabled, no certificate file.
        const PublicationTls kept = PublicationTls::read(w.session().paths().organizationFile());
        QVERIFY(kept.enabled);
        QVERIFY(kept.certificateFile.isEmpty());
    }
    MainWindow again(folder.path());
    click(again, "Rct_Tab_5");
    // A fresh window on the same folder shows the box still checked.
    QVERIFY(again.settingsPage()->findChild<QCheckBox *>(QStringLiteral("CheckBoxTls"))->isChecked());
}

void SettingsPageTest::passwordShownOnlyWhileTheEyeIsPressed()
{
    TestFolder folder;
    folder.makeTinyBase();
    // The desktop's store, counted: it is written once a field is left, not at every key.
    struct CountingStore : MemorySecretStore
    {
        // Counts each write before passing it on to the in-memory store.
        bool write(const QString &server, const QString &login, const QString &password) override
        {
            ++writes;
            return MemorySecretStore::write(server, login, password);
        }
        int writes = 0;
    } store;
    // The window is given this store in place of the desktop's.
    MainWindow w(folder.path(), &store);
    SettingsPage *page = w.settingsPage();
    click(w, "Rct_Tab_5");
    click(page->serverBox); // the server fields are locked until the server is used
    retype(page->serverAddressField, QStringLiteral("меню.школа.рф"));
    retype(page->serverUserField, QStringLiteral("столовая"));
    QCOMPARE(page->serverPasswordField->echoMode(), QLineEdit::Password);
    retype(page->serverPasswordField, QStringLiteral("секрет"));
    // Typing alone writes nothing; Return writes the secret once.
    QCOMPARE(store.writes, 0);
    QTest::keyClick(page->serverPasswordField, Qt::Key_Return);
    QCOMPARE(store.writes, 1);
    QString kept;
    QCOMPARE(store.read(QStringLiteral("меню.школа.рф"), QStringLiteral("столовая"), kept), SecretStore::Result::Found);
    QCOMPARE(kept, QStringLiteral("секрет"));
    // A new login moves the entry when the page is left.
    retype(page->serverUserField, QStringLiteral("кухня"));
    click(w, "Rct_Tab_1");
    QCOMPARE(store.writes, 2);
    QCOMPARE(store.read(QStringLiteral("меню.школа.рф"), QStringLiteral("столовая"), kept),
             SecretStore::Result::NotFound);
    QCOMPARE(store.read(QStringLiteral("меню.школа.рф"), QStringLiteral("кухня"), kept), SecretStore::Result::Found);
    click(w, "Rct_Tab_5");
    // Kept by the secret store, never in the base.
    QCOMPARE(readSetting(w.session().tables(), kSet1, 6), QString());
    QCOMPARE(w.session().settings().password, QStringLiteral("секрет"));
    // The shown text is six copies of its first mask character, as long as the six-letter password
    // and containing none of it.
    QCOMPARE(page->serverPasswordField->displayText(), QString(6, page->serverPasswordField->displayText().at(0)));
    QVERIFY(!page->serverPasswordField->displayText().contains(QStringLiteral("секрет")));

    // Pressing the eye switches the field to normal echo; releasing it switches back to password
    // echo.
    QTest::mousePress(page->showPasswordButton, Qt::LeftButton);
    QCOMPARE(page->serverPasswordField->echoMode(), QLineEdit::Normal);
    QCOMPARE(page->serverPasswordField->displayText(), QStringLiteral("секрет"));
    QTest::mouseRelease(page->showPasswordButton, Qt::LeftButton);
    QCOMPARE(page->serverPasswordField->echoMode(), QLineEdit::Password);
}

void SettingsPageTest::logoChooserStoresA50x50Jpeg()
{
    TestFolder folder;
    folder.makeTinyBase();
    QTemporaryDir pictures;
    const QString wide = pictures.path() + QStringLiteral("/широкий.jpg");
    {
        // 200 by 100 pixels: the left half red, the right half blue.
        JpegImage picture(200, 100);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                picture.setPixel(x, y, x < 100 ? 255 : 0, 0, x < 100 ? 0 : 255);
        QFile out(wide);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(picture.encode(95));
    }
    MainWindow w(folder.path());
    SettingsPage *page = w.settingsPage();
    const QString logoFile = w.session().paths().logoFile();
    QString chosen;
    // The file dialog is replaced by a lambda returning `chosen`, captured by reference, so each
    // later assignment changes the answer.
    page->chooseLogoFile = [&chosen] { return chosen; };
    click(w, "Rct_Tab_5");

    QVERIFY(!page->logoGroup->isEnabled());
    click(page->logoBox);
    QCOMPARE(readSetting(w.session().tables(), kSet1, 7), QStringLiteral("1"));
    QVERIFY(page->logoGroup->isEnabled());

    // An empty answer stores no logo file and shows no message.
    click(page->logoBrowseButton); // no file chosen
    QVERIFY(!QFile::exists(logoFile));
    QVERIFY(!messageShown(w));

    chosen = wide;
    click(page->logoBrowseButton);
    QVERIFY(!messageShown(w));
    QFile stored(logoFile);
    QVERIFY(stored.open(QIODevice::ReadOnly));
    const std::optional<JpegImage> logo = JpegImage::decode(stored.readAll());
    QVERIFY(logo);
    QCOMPARE(logo->width(), 50);
    QCOMPARE(logo->height(), 50);
    // Squeezed, not cut: red on the left half, blue on the right.
    QVERIFY(logo->channel(10, 25, 0) > 200 && logo->channel(10, 25, 2) < 60);
    QVERIFY(logo->channel(40, 25, 2) > 200 && logo->channel(40, 25, 0) < 60);
    QVERIFY(!page->logoPicture->isHidden());
    QCOMPARE(page->logoPicture->pixmap().size(), QSize(50, 50));

    // Choosing the stored logo file itself is refused with a message.
    chosen = logoFile;
    click(page->logoBrowseButton);
    QCOMPARE(w.panels().message->text(), QStringLiteral("Этот файл уже используется"));
    acknowledgeMessage(w);

    // Unchecking the logo writes "0" to set_1 row 7, hides the picture and disables the group.
    click(page->logoBox);
    QCOMPARE(readSetting(w.session().tables(), kSet1, 7), QStringLiteral("0"));
    QVERIFY(page->logoPicture->isHidden());
    QVERIFY(!page->logoGroup->isEnabled());
}

void SettingsPageTest::signaturesTypedSwitchedAndCopied()
{
    TestFolder folder;
    folder.makeTinyBase();
    MainWindow w(folder.path());
    SignaturesGroup *group = w.settingsPage()->signatures;
    SignatureCopyPanel *panel = w.panels().signatureCopy;
    click(w, "Rct_Tab_5");
    QCOMPARE(items(group->signatureKindBox), (QStringList{QStringLiteral("Завтрак"), QStringLiteral("Обед")}));
    QCOMPARE(group->signatureKindBox->currentText(), QStringLiteral("Завтрак"));

    // Each kind has its own fourteen fields: the second kind's fields start empty, and switching
    // back shows the first kind's values, with field 1 still empty there.
    retype(group->pol(14), QStringLiteral("Завтрак школьный"));
    retype(group->pol(5), QStringLiteral("Иванова И. И."));
    group->signatureKindBox->setCurrentIndex(1);
    QVERIFY(group->pol(14)->text().isEmpty());
    retype(group->pol(1), QStringLiteral("Столовая 2"));
    group->signatureKindBox->setCurrentIndex(0);
    QCOMPARE(group->pol(14)->text(), QStringLiteral("Завтрак школьный"));
    QCOMPARE(group->pol(5)->text(), QStringLiteral("Иванова И. И."));
    QVERIFY(group->pol(1)->text().isEmpty());

    // Copy onto "Обед" from "Завтрак": all fourteen, empty ones included.
    group->signatureKindBox->setCurrentIndex(1);
    // The copy panel locks the settings page and the main tabs. Choosing the target kind itself as
    // the source disables Copy.
    click(group->copySignaturesButton);
    QVERIFY(!panel->isHidden());
    QVERIFY(!w.settingsPage()->isEnabled());
    QVERIFY(!w.mainTabs()->isEnabled());
    QCOMPARE(panel->signatureSourceBox->currentText(), QStringLiteral("Завтрак"));
    QVERIFY(panel->copyButton->isEnabled());
    panel->signatureSourceBox->setCurrentIndex(1); // itself
    QVERIFY(!panel->copyButton->isEnabled());
    panel->signatureSourceBox->setCurrentIndex(0);
    QVERIFY(panel->copyButton->isEnabled());
    // The copy overwrites all fourteen fields, so field 1, typed for the second kind earlier,
    // becomes empty. The panel stays open with no message until Image21 is clicked.
    click(panel->copyButton);
    QVERIFY(!panel->isHidden()); // stays open, no message
    QVERIFY(!messageShown(w));
    QCOMPARE(group->pol(14)->text(), QStringLiteral("Завтрак школьный"));
    QVERIFY(group->pol(1)->text().isEmpty());
    click(w, "Image21");
    QVERIFY(panel->isHidden());
    QVERIFY(w.settingsPage()->isEnabled());

    const QString lunchId = kindId(w, QStringLiteral("Обед"));
    TableAccess &tables = w.session().tables();
    // The copied values are stored in the signatures table, in columns pol_14 and pol_5 of the
    // lunch kind's id row.
    QCOMPARE(tables.readCell(TableName{TableNames::kSignaturesTable}, ColumnName{QStringLiteral("pol_14")}, lunchId),
             QStringLiteral("Завтрак школьный"));
    QCOMPARE(tables.readCell(TableName{TableNames::kSignaturesTable}, ColumnName{QStringLiteral("pol_5")}, lunchId),
             QStringLiteral("Иванова И. И."));
    QVERIFY(tables.readCell(TableName{TableNames::kSignaturesTable}, ColumnName{QStringLiteral("pol_1")}, lunchId)
                .isEmpty());
}

QTEST_MAIN(SettingsPageTest)
#include "test_settings_page.moc"
