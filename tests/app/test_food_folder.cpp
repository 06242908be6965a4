// The food folder from the window: the settings groups "Календарь питания"
// and "Раздел «Питание» на сайте", the action "Папка food" and the cycle day
// offered when a new day menu is made.

#include "TestFolder.h"
#include "WindowDriver.h"
#include "app/food/FoodFolderActions.h"
#include "app/pages/SettingsPage.h"
#include "app/pages/canteen/TopBar.h"
#include "app/pages/settings/FoodIndexGroup.h"
#include "app/pages/settings/MealCalendarGroup.h"
#include "app/widgets/ActionButtons.h"
#include "core/Session.h"
#include "core/calendar/MealCalendar.h"
#include "core/cycle/CycleDays.h"
#include "core/food/ResourceIndex.h"
#include "core/store/TableNames.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

using namespace WindowDriver;

namespace {

// Types `text` key by key into the focused field (Cyrillic too).
void retype(QWidget *field, const QString &text)
{
    // Select-all then Backspace empties the field first, so the typed text replaces what the field
    // held rather than being appended to it. Each character is sent as a press and release with
    // Key_unknown and the character as event text, so letters that have no Qt key code, such as
    // Cyrillic ones, still reach the field as typed input.
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    for (const QChar ch : text) {
        QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// Writes the "Выбор" cell of the dish table for the given kind and section straight into the base,
// without going through the window; "1" ticks the dish with that id and "0" unticks it.
void choose(Session &s, const QString &kind, const QString &section, const QString &id, const QString &chosen)
{
    s.tables().writeCell(TableName{TableNames::dishTable(kind, section)}, ColumnName{QStringLiteral("Выбор")}, id,
                         chosen);
}

// The tiny base with a cycle of two days kept from the general base (day 1:
// Каша овсяная and Борщ; day 2: Каша манная) and a calendar from Monday
// 13.01.2025, five days a week, with the vacation 24.03–30.03.2025.
void keepCycleAndCalendar(const TestFolder &folder)
{
    // A separate Session with a silent dialogue works on the folder's base directly, so the window
    // under test is built afterwards from what is stored here.
    SilentDialogue quiet;
    Session s(folder.path(), quiet);
    s.openBase(QString());
    // The order matters: the day 1 dishes are ticked, saved as cycle day 1, then unticked before
    // the day 2 dish is ticked and saved. The dish is then unticked again, so each cycle day holds
    // only its own dishes and the general base ends with nothing chosen.
    choose(s, QStringLiteral("Завтрак"), QStringLiteral("Каши"), QStringLiteral("1"), QStringLiteral("1"));
    choose(s, QStringLiteral("Обед"), QStringLiteral("Супы"), QStringLiteral("1"), QStringLiteral("1"));
    QCOMPARE(CycleDays(s).save(1), CycleDays::Outcome::Done);
    choose(s, QStringLiteral("Завтрак"), QStringLiteral("Каши"), QStringLiteral("1"), QStringLiteral("0"));
    choose(s, QStringLiteral("Обед"), QStringLiteral("Супы"), QStringLiteral("1"), QStringLiteral("0"));
    choose(s, QStringLiteral("Завтрак"), QStringLiteral("Каши"), QStringLiteral("2"), QStringLiteral("1"));
    QCOMPARE(CycleDays(s).save(2), CycleDays::Outcome::Done);
    choose(s, QStringLiteral("Завтрак"), QStringLiteral("Каши"), QStringLiteral("2"), QStringLiteral("0"));
    MealCalendar calendar(s);
    // The calendar starts on Monday 13.01.2025 with 5 as the second argument, which matches the
    // five-day week described above; holiday then adds the 24.03–30.03.2025 range.
    QVERIFY(calendar.set(QDate(2025, 1, 13), 5, 0));
    QVERIFY(calendar.holiday(QDate(2025, 3, 24), QDate(2025, 3, 30), false));
}

// Opens the day base named by dateText in a fresh Session and returns the stored "Выбор" cell of a
// breakfast dish. The check therefore reads what was written to disk, not what the window shows.
QString chosenIn(const TestFolder &folder, const QString &dateText, const QString &section, const QString &id)
{
    SilentDialogue quiet;
    Session s(folder.path(), quiet);
    s.openBase(dateText);
    return s.tables().readCell(TableName{TableNames::dishTable(QStringLiteral("Завтрак"), section)},
                               ColumnName{QStringLiteral("Выбор")}, id);
}

} // namespace

class FoodFolderWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void calendarGroupStoresTheCycleAndItsHolidays();
    void resourceIndexGroupStoresEachField();
    void foodFolderActionWritesAndOpensTheFolder();
    void newDayIsOfferedItsCycleDay();
};

void FoodFolderWindowTest::calendarGroupStoresTheCycleAndItsHolidays()
{
    TestFolder folder;
    folder.makeTinyBase();
    MainWindow w(folder.path());
    // The tab named Rct_Tab_5 is clicked to bring up the settings page before its groups are used.
    click(w, "Rct_Tab_5");
    MealCalendarGroup *group = w.settingsPage()->mealCalendar;
    // A freshly made tiny base has no calendar, so the state label starts out with the "not set"
    // text.
    QVERIFY(group->calendarStateLabel->text().startsWith(QStringLiteral("Календарь питания не задан")));

    group->calendarStartField->setDate(QDate(2025, 1, 13));
    group->calendarWeekBox->setFocus();
    // One Down press from the box's starting entry must land on "6 дней"; the comparison catches
    // any change in the box's order or default entry.
    QTest::keyClick(group->calendarWeekBox, Qt::Key_Down);
    QCOMPARE(group->calendarWeekBox->currentText(), QStringLiteral("6 дней"));
    retype(group->cycleLengthSpin, QStringLiteral("12"));
    click(group->calendarSaveButton);
    // No message after Save means the values were accepted.
    QVERIFY(!messageShown(w));
    // The stored rules are read back through a new MealCalendar on the window's session, so the
    // check covers the base and not just the widgets.
    CalendarRules rules = MealCalendar(w.session()).read();
    QCOMPARE(rules.start, QDate(2025, 1, 13));
    QCOMPARE(rules.week, 6);
    QCOMPARE(rules.length, 12);
    // The menu's date follows the first day until it is set; a six-day cycle of 12 is numbered by weekdays.
    QCOMPARE(rules.menuFrom, QDate());
    QCOMPARE(group->calendarMenuDateField->date(), QDate(2025, 1, 13));
    QCOMPARE(rules.numbering(), CalendarRules::Numbering::Weekdays);
    // Once the menu date is set to 20.01.2025 and saved again, menuStart returns it instead of the
    // start date.
    group->calendarMenuDateField->setDate(QDate(2025, 1, 20));
    click(group->calendarSaveButton);
    rules = MealCalendar(w.session()).read();
    QCOMPARE(rules.menuStart(), QDate(2025, 1, 20));
    // The calendar itself is now saved, but no cycle days exist yet, so the label asks for them to
    // be saved.
    QCOMPARE(group->calendarStateLabel->text(),
             QStringLiteral("Дней цикла не сохранено: сохраните их («Сохранить как день цикла» в меню дня)."));

    // A vacation typed the wrong way round is refused and nothing is kept.
    group->holidayFromField->setDate(QDate(2025, 3, 30));
    group->holidayToField->setDate(QDate(2025, 3, 24));
    click(group->holidayAddButton);
    // A start of 30.03 with an end of 24.03 is refused, and the message quotes both dates.
    QCOMPARE(w.panels().message->text(),
             QStringLiteral("Начало каникул 30.03.2025 позже их конца 24.03.2025: ничего не записано."));
    acknowledgeMessage(w);
    QCOMPARE(group->holidayList->count(), 0);

    group->holidayFromField->setDate(QDate(2025, 3, 24));
    group->holidayToField->setDate(QDate(2025, 3, 30));
    click(group->holidayAddButton);
    QCOMPARE(group->holidayList->count(), 1);
    // Each list entry shows its range as "dd.MM.yyyy – dd.MM.yyyy".
    QCOMPARE(group->holidayList->item(0)->text(), QStringLiteral("24.03.2025 – 30.03.2025"));
    QCOMPARE(MealCalendar(w.session()).read().holidays.size(), 1);

    // Picked in the list, it comes into the fields and goes with "Удалить".
    group->holidayFromField->setDate(QDate(2025, 1, 1));
    QListWidget *list = group->holidayList;
    // The click lands on the centre of item 0's rectangle inside the viewport, as a user's click
    // would.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QCOMPARE(group->holidayFromField->date(), QDate(2025, 3, 24));
    click(group->holidayDeleteButton);
    QCOMPARE(group->holidayList->count(), 0);
    QVERIFY(MealCalendar(w.session()).read().holidays.isEmpty());
    QVERIFY(w.settingsPage()->isEnabled());
}

void FoodFolderWindowTest::resourceIndexGroupStoresEachField()
{
    TestFolder folder;
    folder.makeTinyBase();
    MainWindow w(folder.path());
    click(w, "Rct_Tab_5");
    FoodIndexGroup *group = w.settingsPage()->foodIndex;
    // The group shows one field for each entry of ResourceIndex::fields().
    QCOMPARE(group->fields.size(), ResourceIndex::fields().size());
    // Fields 0 and 1 are the ones read back below as "Приказ" and "Горячая линия".
    retype(group->fields.at(0), QStringLiteral("https://school.example/приказ.pdf"));
    retype(group->fields.at(1), QStringLiteral("8 800 000-00-00"));
    group->wasteBox->setFocus();
    QTest::keyClick(group->wasteBox, Qt::Key_Down);
    // Two Down presses reach "30 %"; it is stored under kWaste as "30", without the percent sign.
    QTest::keyClick(group->wasteBox, Qt::Key_Down);
    QCOMPARE(group->wasteBox->currentText(), QStringLiteral("30 %"));

    // The base is read without pressing any save button, so every edit is expected to be stored as
    // it is made.
    const QMap<QString, QString> stored = ResourceIndex(w.session()).read();
    QCOMPARE(stored.value(QStringLiteral("Приказ")), QStringLiteral("https://school.example/приказ.pdf"));
    QCOMPARE(stored.value(QStringLiteral("Горячая линия")), QStringLiteral("8 800 000-00-00"));
    QCOMPARE(stored.value(ResourceIndex::kWaste), QStringLiteral("30"));

    // Shown again from the base as it was kept.
    group->fields.at(0)->clear();
    group->reload();
    QCOMPARE(group->fields.at(0)->text(), QStringLiteral("https://school.example/приказ.pdf"));
    QCOMPARE(group->wasteBox->currentText(), QStringLiteral("30 %"));
}

void FoodFolderWindowTest::foodFolderActionWritesAndOpensTheFolder()
{
    TestFolder folder;
    folder.makeTinyBase();
    {
        MainWindow w(folder.path());
        QStringList opened;
        // openFolder is replaced by a lambda that records the path, so the test sees what would be
        // opened without any folder actually being opened.
        w.findChild<FoodFolderActions *>()->openFolder = [&opened](const QString &f) { opened << f; };
        ActionButtons *actions = w.canteenPage()->topBar->actions;
        QVERIFY(actions->shownButtons().contains(actions->button(FoodFolderActions::kButton)));
        QCOMPARE(actions->button(FoodFolderActions::kButton)->toolTip(), QStringLiteral("Папка food"));
        click(actions->button(FoodFolderActions::kButton));
        // Without a calendar the action explains why in one message and writes no files, and
        // nothing is opened.
        QVERIFY(w.panels().message->text().startsWith(QStringLiteral("Календарь питания не задан")));
        QVERIFY(w.panels().message->text().endsWith(QStringLiteral("Файлы папки food не записаны.")));
        QVERIFY(opened.isEmpty());
        acknowledgeMessage(w);
    }
    keepCycleAndCalendar(folder);
    MainWindow w(folder.path());
    QStringList opened;
    w.findChild<FoodFolderActions *>()->openFolder = [&opened](const QString &f) { opened << f; };
    // The top bar date is set to 03.02.2025 before the click; the files written below carry 2025
    // in their names.
    w.canteenPage()->topBar->dateField->setDate(QDate(2025, 2, 3));
    click(w.canteenPage()->topBar->actions->button(FoodFolderActions::kButton));
    const QString food = QDir(folder.path()).filePath(QStringLiteral("food"));
    // The message gives the folder in native separators, then the three file names. The opened
    // path below is compared in Qt's form.
    QCOMPARE(w.panels().message->text(), QStringLiteral("Папка food записана:\n") + QDir::toNativeSeparators(food) +
                                             QStringLiteral("\ntm2025-sm.xlsx, kp2025.xlsx, findex.xlsx"));
    QCOMPARE(opened, QStringList{food});
    for (const char *name : {"tm2025-sm.xlsx", "kp2025.xlsx", "findex.xlsx"})
        QVERIFY(QFileInfo::exists(QDir(food).filePath(QString::fromLatin1(name))));
    acknowledgeMessage(w);
    QVERIFY(w.canteenPage()->isEnabled());
}

void FoodFolderWindowTest::newDayIsOfferedItsCycleDay()
{
    TestFolder folder;
    folder.makeTinyBase();
    keepCycleAndCalendar(folder);
    MainWindow w(folder.path());
    QDateEdit *date = w.canteenPage()->topBar->dateField;
    // button(1) of the top bar actions is used here as the button that makes a new day menu.
    QToolButton *create = w.canteenPage()->topBar->actions->button(1);

    // Tuesday 14.01.2025 is cycle day 2: Каша манная.
    date->setDate(QDate(2025, 1, 14));
    {
        // The Answerer records each question and answers yes. It is scoped to this block so it
        // stops answering once the click is done.
        Answerer yes(w, true);
        click(create);
        QCOMPARE(yes.questions, QStringList{QStringLiteral("По календарю: день цикла 2 — заполнить?")});
    }
    QCOMPARE(w.panels().message->text(), QStringLiteral("Меню заполнено из дня цикла 2."));
    acknowledgeMessage(w);
    // Day 2 ticks Каша манная (id 2) and leaves Каша овсяная (id 1) unticked, as saved in
    // keepCycleAndCalendar.
    QCOMPARE(chosenIn(folder, QStringLiteral("14.01.2025"), QStringLiteral("Каши"), QStringLiteral("2")),
             QStringLiteral("1"));
    QCOMPARE(chosenIn(folder, QStringLiteral("14.01.2025"), QStringLiteral("Каши"), QStringLiteral("1")),
             QStringLiteral("0"));

    // Answered "Нет": the day stays the copy of the general base.
    date->setDate(QDate(2025, 1, 15));
    {
        // Wednesday 15.01 is the third weekday from the start, so the two saved cycle days wrap
        // back to day 1.
        Answerer no(w, false);
        click(create);
        QCOMPARE(no.questions, QStringList{QStringLiteral("По календарю: день цикла 1 — заполнить?")});
    }
    QCOMPARE(w.panels().message->text(), QStringLiteral("Готово"));
    acknowledgeMessage(w);
    // After "Нет", id 1 stays "0", which is how keepCycleAndCalendar left the general base.
    QCOMPARE(chosenIn(folder, QStringLiteral("15.01.2025"), QStringLiteral("Каши"), QStringLiteral("1")),
             QStringLiteral("0"));

    // A day of the vacation is made and says why nothing is offered.
    date->setDate(QDate(2025, 3, 25));
    {
        Answerer yes(w, true);
        click(create);
        // 25.03 lies inside the vacation, so no question is asked even though the Answerer would
        // say yes.
        QVERIFY(yes.questions.isEmpty());
    }
    QCOMPARE(w.panels().message->text(),
             QStringLiteral("Готово\n\n25.03.2025 — каникулы или праздник (с 24.03.2025 по 30.03.2025): по календарю "
                            "питания в этот день не кормят."));
    acknowledgeMessage(w);
    // The day base is still created; only the cycle offer is skipped.
    QVERIFY(w.session().paths().dayBaseExists(QStringLiteral("25.03.2025")));
    QVERIFY(w.canteenPage()->isEnabled());
}

QTEST_MAIN(FoodFolderWindowTest)
#include "test_food_folder.moc"
