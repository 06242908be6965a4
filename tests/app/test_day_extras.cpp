// What the canteen does beyond the paper forms, from the window: the website
// menu file, the nutrition line under the dish list with its setting per
// kind, and the cycle days.

#include "CanteenDriver.h"
#include "TestFolder.h"
#include "WindowDriver.h"
#include "app/grids/DishListModel.h"
#include "app/pages/CanteenPage.h"
#include "app/pages/SettingsPage.h"
#include "app/pages/canteen/DishBaseArea.h"
#include "app/pages/canteen/NutritionLine.h"
#include "app/pages/canteen/TopBar.h"
#include "app/pages/settings/NutritionGroup.h"
#include "app/pages/settings/SiteFolderGroup.h"
#include "app/pages/settings/SiteLabelsGroup.h"
#include "app/panels/MessagePanel.h"
#include "app/widgets/ActionButtons.h"
#include "core/Session.h"
#include "core/bases/DayMenus.h"
#include "core/cycle/CycleDays.h"
#include "core/nutrition/KindMeals.h"
#include "core/website/SiteLabels.h"
#include "core/website/SiteMenuBranch.h"
#include "core/website/SiteMenuFile.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

using namespace WindowDriver;
using namespace CanteenDriver;

namespace {
// Test texts are Cyrillic literals written as UTF-8, and fromUtf8 turns them into QString whatever
// the compiler's execution charset.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Calories of the Завтрак dishes in the general base, and which are chosen.
void writeCalories(const QString &folder, const QString &oats, const QString &semolina, bool oatsChosen)
{
    // A Session of its own, with a SilentDialogue, writes straight into the folder's tables, so
    // each test opens its window on figures already in place.
    SilentDialogue quiet;
    Session session(folder, quiet);
    session.openBase(QString());
    const QString table = TableNames::dishTable(kKind, kPorridges);
    session.tables().writeCell(TableName{table}, ColumnName{s("Калорийность")}, kOats, oats);
    session.tables().writeCell(TableName{table}, ColumnName{s("Калорийность")}, kSemolina, semolina);
    // Only Каша овсяная's choice is set here; Каша манная keeps whatever the tiny base gives it,
    // and tests that need it chosen write that cell themselves.
    session.tables().writeCell(TableName{table}, ColumnName{s("Выбор")}, kOats, oatsChosen ? s("1") : s("0"));
    // Каша овсяная gets 10 portions; the sections differ on purpose, because the site file test
    // needs one section with a label (Горячее блюдо) and one without (Блюдо дня).
    session.tables().writeCell(TableName{table}, ColumnName{s("Порций")}, kOats, s("10"));
    session.tables().writeCell(TableName{table}, ColumnName{s("Раздел")}, kOats, s("Горячее блюдо"));
    session.tables().writeCell(TableName{table}, ColumnName{s("Раздел")}, kSemolina, s("Блюдо дня"));
}
} // namespace

// Each test gets a fresh tiny base from init and opens at most one window on it; cleanup removes
// both, so no state carries from one slot to the next.
class DayExtrasTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void siteFileButtonWritesTheDaysFile();
    void labelsAndBranchAreSetOnTheSettingsPage();
    void nutritionLineFollowsTheChoiceAndTheCard();
    void mealOfAKindIsSetOnTheSettingsPage();
    void cycleDayIsSavedAndFilledIntoAnotherDay();

private:
    // Shows the window and waits until it is exposed; the tests below click widgets and type keys,
    // which need a mapped window.
    void openWindow();
    // Creates the day base of `date` and opens it for editing with Img3.
    void editDay(const QDate &date);
    // Reads and acknowledges the message panel in one step; callers compare its result with the
    // exact text they expect.
    QString takeMessage();
    NutritionLine *line() const { return m_window->canteenPage()->dishBase->nutrition; }
    ActionButtons *actions() const { return m_window->canteenPage()->topBar->actions; }

    TestFolder *m_folder = nullptr;
    MainWindow *m_window = nullptr;
};

void DayExtrasTest::init()
{
    m_folder = new TestFolder;
    m_folder->makeTinyBase();
}

void DayExtrasTest::cleanup()
{
    // The window was opened on the folder's path, so it is deleted first, before the folder object
    // it was built on.
    delete m_window;
    m_window = nullptr;
    delete m_folder;
    m_folder = nullptr;
}

void DayExtrasTest::openWindow()
{
    m_window = new MainWindow(m_folder->path());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void DayExtrasTest::editDay(const QDate &date)
{
    // A second call while a day is already being edited clicks button 8 before changing the date;
    // cycleDayIsSavedAndFilledIntoAnotherDay depends on this to move from the first day to the
    // second.
    if (m_window->session().state().isDayMode())
        click(actions()->button(8));
    m_window->canteenPage()->topBar->dateField->setDate(date);
    // The day base is created only once per date; calling editDay again for the same date just
    // reopens it through button 3.
    if (!m_window->session().paths().dayBaseExists(Paths::dateText(date))) {
        // createMenu runs on the session, not through the window, so its message is acknowledged
        // and the action buttons are shown again with showActionButtons(1) before button 3 is
        // clicked.
        QCOMPARE(DayMenus(m_window->session()).createMenu(date), DayMenus::Outcome::Done);
        acknowledgeMessage(*m_window);
        m_window->canteenPage()->showActionButtons(1);
    }
    click(actions()->button(3));
    // Proves that button 3 put the session into the requested day, with the date written in the
    // same text form the paths use.
    QCOMPARE(m_window->session().state().dayDate, Paths::dateText(date));
}

QString DayExtrasTest::takeMessage()
{
    // An empty string means no message was shown; an exact comparison against an expected text
    // then fails instead of hanging.
    if (!messageShown(*m_window))
        return {};
    const QString text = m_window->panels().message->text();
    acknowledgeMessage(*m_window);
    return text;
}

void DayExtrasTest::siteFileButtonWritesTheDaysFile()
{
    // Каша овсяная chosen, Каша манная not, so the site file holds a single labelled dish and the
    // first message has no warning.
    writeCalories(m_folder->path(), s("300"), s("200"), true);
    openWindow();
    // Before any day is open the site file button is hidden; it appears only after editDay, as the
    // next checks show.
    QVERIFY(actions()->button(9)->isHidden()); // day mode only
    // Tomorrow's date, so the day is one that can still be created and edited.
    const QDate day = QDate::currentDate().addDays(1);
    editDay(day);
    QCOMPARE(actions()->button(9)->toolTip(), s("Файл для сайта"));
    QVERIFY(!actions()->button(9)->isHidden());

    click(actions()->button(9));
    // With no folder set on the settings page, the file goes under food/ in the base folder, named
    // by SiteMenuFile::fileName for the day.
    const QString path = QDir(m_folder->path()).filePath(s("food/") + SiteMenuFile::fileName(day));
    QCOMPARE(takeMessage(), s("Файл для сайта записан:\n") + QDir::toNativeSeparators(path));
    QVERIFY(QFileInfo::exists(path));
    // Acknowledging the message enables the page again.
    QVERIFY(m_window->canteenPage()->isEnabled());

    // A folder chosen on the settings page that is not there: told, nothing written.
    click(*m_window, "Rct_Tab_5");
    SiteFolderGroup *folder = m_window->settingsPage()->siteFolder;
    const QString missing = QDir(m_folder->path()).filePath(s("сайт"));
    // The browse button asks chooseFolder for the path, so replacing it with this lambda skips the
    // file dialog and returns a folder that does not exist yet.
    folder->chooseFolder = [&] { return missing; };
    click(folder->siteFolderBrowseButton);
    QCOMPARE(folder->siteFolderField->text(), QDir::toNativeSeparators(missing));
    click(*m_window, "Rct_Tab_1");
    click(actions()->button(9));
    // startsWith because the message may say more after the missing path.
    QVERIFY(takeMessage().startsWith(s("Папка для файла сайта не найдена:\n") + QDir::toNativeSeparators(missing)));
    QVERIFY(m_window->canteenPage()->isEnabled());
    // Once the folder exists, the same button writes the file there instead of under food/.
    QVERIFY(QDir().mkpath(missing));
    click(actions()->button(9));
    QVERIFY(takeMessage().endsWith(SiteMenuFile::fileName(day)));
    QVERIFY(QFileInfo::exists(QDir(missing).filePath(SiteMenuFile::fileName(day))));
}

void DayExtrasTest::labelsAndBranchAreSetOnTheSettingsPage()
{
    writeCalories(m_folder->path(), s("300"), s("200"), true);
    openWindow();
    const QDate day = QDate::currentDate().addDays(1);
    editDay(day);
    // Каша манная chosen too: its text "Блюдо дня" has no label yet.
    {
        Session &session = m_window->session();
        // The choice is written into the open day's table behind the page's back; the button reads
        // the tables when it builds the file, so Каша манная is included.
        session.tables().writeCell(TableName{TableNames::dishTable(kKind, kPorridges)}, ColumnName{s("Выбор")},
                                   kSemolina, s("1"));
    }
    click(actions()->button(9));
    const QString path = QDir(m_folder->path()).filePath(s("food/") + SiteMenuFile::fileName(day));
    // The warning names every section text that has no site label and was written unchanged; here
    // only Блюдо дня, since Горячее блюдо already maps to гор.блюдо.
    QCOMPARE(takeMessage(), s("Файл для сайта записан:\n") + QDir::toNativeSeparators(path) +
                                s("\n\nБез метки для сайта, записаны как есть: «Блюдо дня». Метки задаются на "
                                  "странице настроек, группа «Метки для сайта»."));

    click(*m_window, "Rct_Tab_5");
    SiteLabelsGroup *labels = m_window->settingsPage()->siteLabels;
    QComboBox *hot = labels->boxOf(s("Горячее блюдо"));
    QComboBox *ofTheDay = labels->boxOf(s("Блюдо дня"));
    QVERIFY(hot && ofTheDay);
    QCOMPARE(hot->currentText(), s("гор.блюдо"));
    // A section without a label shows kAsItStands as its current item.
    QCOMPARE(ofTheDay->currentText(), SiteLabelsGroup::kAsItStands);
    ofTheDay->setFocus();
    // One Down key moves from kAsItStands to the first label, and the choice is stored as soon as
    // the box changes, as the next line reads back from the session.
    QTest::keyClick(ofTheDay, Qt::Key_Down); // the first label, гор.блюдо
    QCOMPARE(SiteLabels(m_window->session()).labelOf(s("Блюдо дня")), s("гор.блюдо"));

    SiteFolderGroup *folder = m_window->settingsPage()->siteFolder;
    QCOMPARE(folder->branchField->text(), QString());
    typeText(folder->branchField, s("Корпус 2"));
    // The branch text is stored while it is typed, with no separate save step.
    QCOMPARE(SiteMenuBranch(m_window->session()).stored(), s("Корпус 2"));

    click(*m_window, "Rct_Tab_1");
    click(actions()->button(9));
    // With Блюдо дня now labelled, the message ends at the path, without the warning.
    QCOMPARE(takeMessage(), s("Файл для сайта записан:\n") + QDir::toNativeSeparators(path));
}

void DayExtrasTest::nutritionLineFollowsTheChoiceAndTheCard()
{
    // Comma decimals as the window shows them: 300,1 + 169,9 = 470 exactly, the lower edge of the
    // breakfast band, and Каша овсяная starts not chosen.
    writeCalories(m_folder->path(), s("300,1"), s("169,9"), false);
    openWindow();
    click(*m_window, "Rectangle10");
    DishBaseArea *area = m_window->canteenPage()->dishBase;
    const QString green = s("color:#2E7D32;");
    const QString red = s("color:#C62828;");
    // Nothing chosen gives zero totals, and the share label shows нет блюд in the neutral colour
    // instead of a red 0 %.
    QCOMPARE(line()->nutritionTotalsLabel->text(), s("0,0 ккал · Б 0,0 · Ж 0,0 · У 0,0"));
    // Nothing chosen is no shortfall.
    QCOMPARE(line()->energyShareLabel->text(), s("нет блюд"));
    QCOMPARE(line()->energyShareLabel->styleSheet(), s("color:#0B3A66;"));
    QVERIFY(line()->proteinsShareLabel->isHidden());
    // The norm comes from the kind's meal and age setting: 20–25 % of 2350 kcal gives 470–587,5
    // kcal.
    QCOMPARE(line()->energyShareLabel->toolTip(),
             s("Норма: завтрак, 7–11 лет — 20–25 % суточной потребности (470–587,5 ккал из 2350 ккал)"));

    clickCheckBox(area->dishGrid, 0, DishListModel::Choice); // Каша овсяная
    QCOMPARE(line()->nutritionTotalsLabel->text(), s("300,1 ккал · Б 0,0 · Ж 0,0 · У 0,0"));
    // 300,1 / 2350 = 12,77 %, shown as 12,8 % and red because it is under 20 %.
    QCOMPARE(line()->energyShareLabel->text(), s("12,8 %"));
    QCOMPARE(line()->energyShareLabel->styleSheet(), red);
    clickCheckBox(area->dishGrid, 1, DishListModel::Choice); // Каша манная: 470 is exactly 20 %
    QCOMPARE(line()->energyShareLabel->text(), s("20,0 %"));
    QCOMPARE(line()->energyShareLabel->styleSheet(), green);

    // The card of the chosen Каша манная: 287,4 makes 587,5 (25 %, inside), 300 is over.
    QCOMPARE(area->dishNameLabel->text(), s("Каша манная"));
    // The field is cleared first so the typed text replaces the old figure instead of adding to
    // it; each key updates the line at once.
    area->caloriesField->clear();
    typeText(area->caloriesField, s("287,4"));
    QCOMPARE(line()->nutritionTotalsLabel->text(), s("587,5 ккал · Б 0,0 · Ж 0,0 · У 0,0"));
    QCOMPARE(line()->energyShareLabel->text(), s("25,0 %"));
    QCOMPARE(line()->energyShareLabel->styleSheet(), green);
    area->caloriesField->clear();
    typeText(area->caloriesField, s("300"));
    // 300,1 + 300 = 600,1 kcal, 600,1 / 2350 = 25,54 %, shown as 25,5 % and red, over the 25 %
    // edge.
    QCOMPARE(line()->energyShareLabel->text(), s("25,5 %"));
    QCOMPARE(line()->energyShareLabel->styleSheet(), red);
    area->proteinsField->clear();
    // 12,5 g of a 77 g norm is 16,23 %, under the 20 % lower edge, so red.
    typeText(area->proteinsField, s("12,5"));
    QCOMPARE(line()->nutritionTotalsLabel->text(), s("600,1 ккал · Б 12,5 · Ж 0,0 · У 0,0"));
    // Each nutrient on its own band: 15,4 g of proteins is 20 % of 77 g, inside while the energy is over.
    QCOMPARE(line()->proteinsShareLabel->text(), s("Б 16,2 %"));
    QCOMPARE(line()->proteinsShareLabel->styleSheet(), red);
    area->proteinsField->clear();
    typeText(area->proteinsField, s("15,4"));
    QCOMPARE(line()->proteinsShareLabel->text(), s("Б 20,0 %"));
    QCOMPARE(line()->proteinsShareLabel->styleSheet(), green);
    QCOMPARE(line()->energyShareLabel->styleSheet(), red);
    // Fats are judged on their own band too; with no fat entered they show 0,0 % in red.
    QCOMPARE(line()->fatsShareLabel->text(), s("Ж 0,0 %"));
    QCOMPARE(line()->fatsShareLabel->styleSheet(), red);
    // The proteins tooltip gives the band in grams: 20 % and 25 % of 77 g are 15,4 and 19,25.
    QVERIFY(line()->proteinsShareLabel->toolTip().contains(s("15,4–19,25 г белков")));
}

void DayExtrasTest::mealOfAKindIsSetOnTheSettingsPage()
{
    writeCalories(m_folder->path(), s("300,1"), s("169,9"), true);
    openWindow();
    click(*m_window, "Rct_Tab_5");
    NutritionGroup *group = m_window->settingsPage()->nutrition;
    // With nothing stored yet, the first kind shows the defaults: завтрак, 7–11 лет.
    QCOMPARE(group->nutritionKindBox->currentText(), kKind);
    QCOMPARE(group->mealBox->currentText(), s("завтрак"));
    QCOMPARE(group->ageGroupBox->currentText(), s("7–11 лет"));
    // The second box of the second kind shows its own default.
    group->nutritionKindBox->setCurrentIndex(1);
    QCOMPARE(group->mealBox->currentText(), s("обед"));
    // Switching back to the first kind before the keys below, so they change its setting and not
    // the second kind's.
    group->nutritionKindBox->setCurrentIndex(0);

    // Keys on the boxes store at once: второй завтрак, 12 лет и старше.
    group->mealBox->setFocus();
    // Down moves each box one item on, from завтрак to второй завтрак and from 7–11 лет to 12 лет
    // и старше; each change is stored at once.
    QTest::keyClick(group->mealBox, Qt::Key_Down);
    group->ageGroupBox->setFocus();
    QTest::keyClick(group->ageGroupBox, Qt::Key_Down);
    const KindMeals::Setting stored = KindMeals(m_window->session()).of(s("1"), kKind);
    QCOMPARE(stored.meal, NutritionNorms::Meal::SecondBreakfast);
    QCOMPARE(stored.age, NutritionNorms::Age::From12);

    // Back on the canteen page the line judges by the new setting: 300,1 of 2720 is 11 %, over 5–10 %.
    click(*m_window, "Rct_Tab_1");
    click(*m_window, "Rectangle10");
    // With the new setting the day norm is 2720 kcal: 300,1 / 2720 = 11,03 %, shown as 11,0 % and
    // red over the 5–10 % band.
    QCOMPARE(line()->energyShareLabel->text(), s("11,0 %"));
    QCOMPARE(line()->energyShareLabel->styleSheet(), s("color:#C62828;"));
    QVERIFY(line()->energyShareLabel->toolTip().contains(s("второй завтрак, 12 лет и старше — 5–10 %")));
}

void DayExtrasTest::cycleDayIsSavedAndFilledIntoAnotherDay()
{
    writeCalories(m_folder->path(), s("300"), s("200"), true);
    openWindow();
    const QDate first = QDate::currentDate().addDays(1);
    const QDate second = first.addDays(1);
    editDay(first);
    QVERIFY(!actions()->button(10)->isHidden());
    // The cycle menus are found by object name; their items are built only on aboutToShow, so the
    // test emits that signal before counting or triggering.
    QMenu *saveMenu = m_window->findChild<QMenu *>(s("MenuCycleSave"));
    QMenu *applyMenu = m_window->findChild<QMenu *>(s("MenuCycleApply"));
    QVERIFY(saveMenu && applyMenu);
    emit saveMenu->aboutToShow();
    // The save menu always offers 30 cycle days, whether saved or not.
    QCOMPARE(saveMenu->actions().size(), 30);
    saveMenu->actions().at(1)->trigger(); // День 2
    QCOMPARE(takeMessage(), s("Выбор блюд сохранён как день цикла 2."));
    emit saveMenu->aboutToShow();
    // A saved day's item then names the date it was saved from.
    QCOMPARE(saveMenu->actions().at(1)->text(), s("День 2 (сохранён: %1)").arg(Paths::dateText(first)));

    editDay(second);
    // The second day: Каша овсяная not chosen, and Каша манная renamed.
    {
        Session &session = m_window->session();
        const QString table = TableNames::dishTable(kKind, kPorridges);
        session.tables().writeCell(TableName{table}, ColumnName{s("Выбор")}, kOats, s("0"));
        // The saved day refers to Каша овсяная, which is unchoosed here, while the renamed Каша
        // манная is not part of it.
        DishBase(session).renameDish(kKind, kPorridges, kSemolina, s("Каша манная молочная"));
    }
    emit applyMenu->aboutToShow();
    QCOMPARE(applyMenu->actions().size(), 1);
    // One saved day, built from the first day, which had one dish chosen; the tooltip lists that
    // dish as kind / section / name.
    QCOMPARE(applyMenu->actions().first()->text(), s("День 2 (%1, блюд: 1)").arg(Paths::dateText(first)));
    QCOMPARE(applyMenu->actions().first()->toolTip(), s("Завтрак / Каши / Каша овсяная"));
    applyMenu->actions().first()->trigger();
    QCOMPARE(takeMessage(), s("Меню заполнено из дня цикла 2."));
    // Applying the cycle day chose Каша овсяная again in the second day's table.
    QCOMPARE(cell(m_window->session(), TableNames::dishTable(kKind, kPorridges), s("Выбор"), kOats), s("1"));
    QVERIFY(m_window->canteenPage()->isEnabled());
    // The page shows the new choice.
    click(*m_window, "Rectangle10");
    // The page reloads after the fill, so the model and the nutrition line show the new choice:
    // 300 kcal from Каша овсяная alone.
    QVERIFY(m_window->canteenPage()->dishModel->isChosen(0));
    QCOMPARE(line()->nutritionTotalsLabel->text(), s("300,0 ккал · Б 0,0 · Ж 0,0 · У 0,0"));

    // Deleting asks first.
    QMenu *deleteMenu = m_window->findChild<QMenu *>(s("MenuCycleDelete"));
    QVERIFY(deleteMenu);
    emit deleteMenu->aboutToShow();
    QCOMPARE(deleteMenu->actions().size(), 1);
    {
        // The answerer replies yes to the confirmation; QTRY_COMPARE waits, since the question can
        // arrive after trigger returns.
        Answerer yes(*m_window, true);
        deleteMenu->actions().first()->trigger();
        QTRY_COMPARE(yes.questions, QStringList{s("Удалить день цикла 2?")});
    }
    QCOMPARE(takeMessage(), s("День цикла 2 удалён."));
    emit applyMenu->aboutToShow();
    // With no day saved, the apply menu holds a single placeholder item.
    QCOMPARE(applyMenu->actions().first()->text(), s("Нет сохранённых дней"));
}

QTEST_MAIN(DayExtrasTest)
#include "test_day_extras.moc"
