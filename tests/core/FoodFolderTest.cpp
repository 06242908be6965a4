// The food folder of the school website: the meal calendar's school days and
// cycle days, the typical menu, the meal calendar and the resource index read
// back with openpyxl, days made from the calendar, and the bad inputs.
#include "core/food/FoodFolder.h"

#include "CliProcess.h"
#include "SchoolName.h"
#include "TestFolder.h"
#include "core/Session.h"
#include "core/bases/DayMenus.h"
#include "core/calendar/CalendarRules.h"
#include "core/calendar/MealCalendar.h"
#include "core/cycle/CycleDays.h"
#include "core/dishes/DishBase.h"
#include "core/food/ResourceIndex.h"
#include "core/menu/MenuStructure.h"
#include "core/nutrition/KindMeals.h"
#include "core/settings/Signatures.h"
#include "core/store/FileBatch.h"
#include "core/store/StoreError.h"
#include "core/store/TableNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Every non-empty cell as "A1|value" (a formula as "A1|=SUM(…)|cached"), the
// merged ranges, then one "bad|…" line for each formula (SUM, AVERAGE or a
// plain reference) whose cached value is not what its cells give.
const char *kDumpScript = R"(
import sys, re, openpyxl
formulas = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
cached = openpyxl.load_workbook(sys.argv[1], data_only=True).worksheets[0]
def num(coord):
    v = cached[coord].value
    return v if isinstance(v, (int, float)) else 0
def cells(refs):
    out = []
    for ref in refs.split(','):
        if ':' in ref:
            for row in cached[ref]:
                out += [c.coordinate for c in row]
        else:
            out.append(ref)
    return out
for row in formulas.iter_rows():
    for c in row:
        if c.value is None:
            continue
        v = c.value
        if isinstance(v, str) and v.startswith('='):
            got = cached[c.coordinate].value
            print(f'{c.coordinate}|{v}|{got:g}')
            m = re.fullmatch(r'=(SUM|AVERAGE)\((.*)\)', v)
            if m:
                fn, refs = m.groups()
                values = [num(x) for x in cells(refs)]
                want = sum(values) / (len(values) if fn == 'AVERAGE' else 1)
            else:
                want = num(v[1:])
            if abs(want - got) > 1e-9:
                print(f'bad|{c.coordinate}|{want}|{got}')
        else:
            print(f'{c.coordinate}|{v!r}' if not isinstance(v, str) else f'{c.coordinate}|{v}')
print('merged|' + ','.join(sorted(str(r) for r in formulas.merged_cells.ranges)))
)";

QStringList dumpWorkbook(const QString &path)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kDumpScript), path});
    python.waitForFinished(60000);
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The cells of rows first … last, in order.
QStringList rows(const QStringList &cells, int first, int last)
{
    QStringList found;
    for (const QString &cell : cells) {
        const int row =
            cell.section(QLatin1Char('|'), 0, 0).remove(QRegularExpression(QStringLiteral("^[A-Z]+"))).toInt();
        if (row >= first && row <= last)
            found << cell;
    }
    return found;
}

QString valueAt(const QStringList &cells, const QString &coordinate)
{
    for (const QString &cell : cells)
        if (cell.section(QLatin1Char('|'), 0, 0) == coordinate)
            return cell.section(QLatin1Char('|'), 1);
    return QString();
}

const QDate kStart(2025, 1, 9); // a Thursday: by weekdays, cycle day 4
const QDate kToday(2025, 12, 1);
const QString kSavedFrom = QStringLiteral("05.03.2025");

// The tiny base with dish cards, the head's signatures in the first kind, a
// kind for pupils of 12 and older, a cycle of ten days kept from one day
// (odd days: Каша овсяная, Чай and Борщ, and Сырники of the older pupils on
// day 1 alone; even days: Каша манная and Чай) and a calendar from Thursday
// 09.01.2025, five days a week (cycle days by weekdays), with the spring
// vacation 24.03–30.03.2025.
class FoodFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.makeTinyBase();
        session.openBase(QString());
        nameSchool(session, s("МБОУ «СОШ № 7»"));
        Signatures(session).write(s("Завтрак"), 4, s("Директор"));
        Signatures(session).write(s("Завтрак"), 5, s("Иванова И. И."));
        MenuStructure menu(session);
        menu.addKindRows(s("Обед 12+"));
        menu.addSectionRows(s("Обед 12+"), s("Горячее"));
        DishBase(session).addDish(s("Обед 12+"), s("Горячее"), s("Сырники"));
        KindMeals(session).store(menu.kindId(s("Обед 12+")),
                                 {NutritionNorms::Meal::Lunch, NutritionNorms::Age::From12});
        // Price, yield, calories, card text, recipe number, Б, Ж, У.
        card(s("Завтрак"), s("Каши"), s("1"), {"22,456", "200", "250,5", "Горячее блюдо", "173", "8,1", "7", "35,25"});
        card(s("Завтрак"), s("Каши"), s("2"), {"18", "200/10", "190", "Каша", "174", "5", "—", "30"});
        card(s("Завтрак"), s("Напитки"), s("1"), {"3", "200", "60", "Напиток", "377", "", "0,1", "15"});
        card(s("Обед"), s("Супы"), s("1"), {"40", "250", "112,6", "Первое блюдо", "82", "2,3", "6,1", "11,9"});
        card(s("Обед 12+"), s("Горячее"), s("1"), {"30", "150", "300", "Горячее блюдо", "5", "12", "10", "30"});
        ASSERT_EQ(DayMenus(session).createMenu(QDate(2025, 3, 5)), DayMenus::Outcome::Done);
        session.openBase(kSavedFrom);
        for (int number = 1; number <= 10; ++number) {
            const QString odd = number % 2 ? s("1") : s("0");
            choose(s("Завтрак"), s("Каши"), s("1"), odd);
            choose(s("Завтрак"), s("Каши"), s("2"), number % 2 ? s("0") : s("1"));
            choose(s("Завтрак"), s("Напитки"), s("1"), s("1"));
            choose(s("Обед"), s("Супы"), s("1"), odd);
            choose(s("Обед 12+"), s("Горячее"), s("1"), number == 1 ? s("1") : s("0"));
            ASSERT_EQ(CycleDays(session).save(number), CycleDays::Outcome::Done);
        }
        session.openBase(QString());
        MealCalendar calendar(session);
        ASSERT_TRUE(calendar.set(kStart, 5, 0));
        ASSERT_TRUE(calendar.holiday(QDate(2025, 3, 24), QDate(2025, 3, 30), false));
        dialogue.messages.clear();
    }

    void card(const QString &kind, const QString &section, const QString &id, std::initializer_list<const char *> v)
    {
        static const QStringList columns = {
            s("Цена 1 п"), s("Выход"), s("Калорийность"), s("Раздел"), s("Номер блюда"), s("Б"), s("Ж"), s("У")};
        int c = 0;
        for (const char *value : v)
            session.tables().writeCell(TableName{TableNames::dishTable(kind, section)}, ColumnName{columns.at(c++)}, id,
                                       s(value));
    }
    void choose(const QString &kind, const QString &section, const QString &id, const QString &chosen)
    {
        session.tables().writeCell(TableName{TableNames::dishTable(kind, section)}, ColumnName{s("Выбор")}, id, chosen);
    }
    QString chosenIn(Session &day, const QString &kind, const QString &section, const QString &id)
    {
        return day.tables().readCell(TableName{TableNames::dishTable(kind, section)}, ColumnName{s("Выбор")}, id);
    }
    QString out() const { return QDir(folder.path()).filePath(QStringLiteral("out")); }
    QString outFile(const char *name) const { return QDir(out()).filePath(s(name)); }
    CliRun cli(const QStringList &args) { return runCli(folder.path(), args); }

    TestFolder folder;
    ScriptedDialogue dialogue;
    Session session{folder.path(), dialogue};
};

TEST(CalendarRulesTest, SchoolDaysAndTheirCycleDays)
{
    CalendarRules rules;
    rules.start = kStart;
    rules.length = 10;
    rules.holidays = {{QDate(2025, 3, 24), QDate(2025, 3, 30)}};
    rules.chosenNumbering = CalendarRules::Numbering::Continuous;
    const struct
    {
        QDate date;
        int week;
        int cycleDay; // 0: no school day
    } cases[] = {
        {QDate(2025, 1, 9), 5, 1},  // the first day
        {QDate(2025, 1, 8), 5, 0},  // before it
        {QDate(2025, 1, 10), 5, 2}, // Friday
        {QDate(2025, 1, 11), 5, 0}, // Saturday of a five-day week
        {QDate(2025, 1, 11), 6, 3}, // … a school day of a six-day week
        {QDate(2025, 1, 12), 6, 0}, // Sunday of a six-day week
        {QDate(2025, 1, 13), 5, 3}, // Monday after the weekend
        {QDate(2025, 1, 13), 6, 4}, // … after a six-day week's Saturday
        {QDate(2025, 1, 23), 5, 1}, // the cycle's eleventh school day starts it again
        {QDate(2025, 3, 21), 5, 2}, // the last school day before the vacation, the 52nd
        {QDate(2025, 3, 24), 5, 0}, // the vacation's first day
        {QDate(2025, 3, 30), 5, 0}, // its last day
        {QDate(2025, 3, 31), 5, 3}, // the day after the vacation goes on with the cycle
    };
    for (const auto &c : cases) {
        rules.week = c.week;
        EXPECT_EQ(rules.cycleDay(c.date), c.cycleDay) << c.date.toString(Qt::ISODate).toStdString() << " " << c.week;
        EXPECT_EQ(rules.dayProblem(c.date).isEmpty(), c.cycleDay > 0) << rules.dayProblem(c.date).toStdString();
    }
    rules.week = 5;
    EXPECT_EQ(rules.dayProblem(QDate(2025, 3, 25)),
              s("25.03.2025 — каникулы или праздник (с 24.03.2025 по 30.03.2025): по календарю питания в этот день "
                "не кормят."));
    EXPECT_EQ(rules.dayProblem(QDate(2025, 1, 11)),
              s("11.01.2025 — выходной день: по календарю питания в этот день не кормят."));
    EXPECT_TRUE(rules.servesYear(2025));
    EXPECT_FALSE(rules.servesYear(2024));
}

TEST(CalendarRulesTest, ByWeekdaysDayNIsItsWeekdayInItsWeekOfTheCycle)
{
    CalendarRules rules;
    rules.start = QDate(2026, 9, 1); // a Tuesday
    rules.holidays = {{QDate(2026, 10, 26), QDate(2026, 11, 3)}};
    const struct
    {
        int week;
        int length;
        QDate date;
        int cycleDay;
    } cases[] = {
        {5, 10, QDate(2026, 9, 1), 2},   // the first week's Tuesday: day 1 (its Monday) unused
        {5, 10, QDate(2026, 9, 4), 5},   // Friday
        {5, 10, QDate(2026, 9, 7), 6},   // the second Monday
        {5, 10, QDate(2026, 9, 14), 1},  // the third week starts the cycle again
        {5, 10, QDate(2026, 11, 4), 8},  // after the vacation: Wednesday of an even week
        {5, 10, QDate(2026, 11, 2), 0},  // the vacation
        {5, 15, QDate(2026, 9, 14), 11}, // three weeks: the third Monday
        {5, 15, QDate(2026, 9, 21), 1},  // … and the fourth starts the cycle again
        {6, 12, QDate(2026, 9, 5), 6},   // a six-day week: Saturday
        {6, 12, QDate(2026, 9, 7), 7},   // its second Monday is day 7
        {6, 12, QDate(2026, 9, 12), 12}, // the second Saturday closes the cycle
        {6, 12, QDate(2026, 9, 13), 0},  // Sunday
        {6, 12, QDate(2026, 9, 14), 1},
    };
    for (const auto &c : cases) {
        rules.week = c.week;
        rules.length = c.length;
        EXPECT_EQ(rules.numbering(), CalendarRules::Numbering::Weekdays);
        EXPECT_EQ(rules.cycleDay(c.date), c.cycleDay) << c.date.toString(Qt::ISODate).toStdString() << " " << c.week;
    }
    // A cycle that is no whole number of weeks is counted on, even when weekdays were chosen.
    rules.week = 5;
    rules.length = 12;
    rules.chosenNumbering = CalendarRules::Numbering::Weekdays;
    EXPECT_EQ(rules.numbering(), CalendarRules::Numbering::Continuous);
    EXPECT_EQ(rules.cycleDay(QDate(2026, 9, 7)), 5);
    EXPECT_EQ(rules.numberingText(), s("подряд по учебным дням (по дням недели нельзя: цикл 12 дн. — не целое число "
                                       "недель по 5 дн.)"));
}

TEST_F(FoodFolderTest, TypicalMenuFollowsTheTemplate)
{
    FoodFolder food(session);
    ASSERT_EQ(food.write(2025, out(), false, kToday), out()) << dialogue.messages.join(s("; ")).toStdString();
    EXPECT_EQ(food.written(), QStringList({outFile("tm2025-sm.xlsx"), outFile("tm2025-ss.xlsx"), outFile("kp2025.xlsx"),
                                           outFile("findex.xlsx")}));
    EXPECT_EQ(food.warning(), s("Без метки для сайта, записаны как есть: «Каша». Метки задаются на странице "
                                "настроек, группа «Метки для сайта»."));

    const QStringList cells = dumpWorkbook(outFile("tm2025-sm.xlsx"));
    EXPECT_EQ(rows(cells, 1, 15), QStringList({
                                      s("A1|Школа"),
                                      s("C1|МБОУ «СОШ № 7»"),
                                      s("F1|Утвердил:"),
                                      s("G1|должность"),
                                      s("H1|Директор"),
                                      s("A2|Типовое примерное меню приготавливаемых блюд"),
                                      s("G2|фамилия"),
                                      s("H2|Иванова И. И."),
                                      s("A3|Возрастная категория"),
                                      s("E3|7-11 лет"),
                                      s("G3|дата"),
                                      // The day the menu is valid from: the calendar's first day.
                                      s("H3|9"),
                                      s("I3|1"),
                                      s("J3|2025"),
                                      s("H4|день"),
                                      s("I4|месяц"),
                                      s("J4|год"),
                                      s("A5|Неделя"),
                                      s("B5|День недели"),
                                      s("C5|Прием пищи"),
                                      s("D5|Раздел меню"),
                                      s("E5|Блюда"),
                                      s("F5|Вес блюда, г"),
                                      s("G5|Белки"),
                                      s("H5|Жиры"),
                                      s("I5|Углеводы"),
                                      s("J5|Калорийность"),
                                      s("K5|№ рецептуры"),
                                      s("L5|Цена"),
                                      // Day 1: breakfast of two dishes, lunch of one.
                                      s("A6|1"),
                                      s("B6|1"),
                                      s("C6|Завтрак"),
                                      s("D6|гор.блюдо"),
                                      s("E6|Каша овсяная"),
                                      s("F6|200"),
                                      s("G6|8.1"),
                                      s("H6|7"),
                                      s("I6|35.25"),
                                      s("J6|250.5"),
                                      s("K6|173"),
                                      s("L6|22.46"),
                                      // A protein that is not known is an empty cell, never 0.
                                      s("D7|напиток"),
                                      s("E7|Чай"),
                                      s("F7|200"),
                                      s("H7|0.1"),
                                      s("I7|15"),
                                      s("J7|60"),
                                      s("K7|377"),
                                      s("L7|3"),
                                      s("D8|итого"),
                                      s("F8|=SUM(F6:F7)|400"),
                                      s("G8|=SUM(G6:G7)|8.1"),
                                      s("H8|=SUM(H6:H7)|7.1"),
                                      s("I8|=SUM(I6:I7)|50.25"),
                                      s("J8|=SUM(J6:J7)|310.5"),
                                      s("L8|=SUM(L6:L7)|25.46"),
                                      // Later meals point at the day's first row.
                                      s("A9|=A6|1"),
                                      s("B9|=B6|1"),
                                      s("C9|Обед"),
                                      s("D9|1 блюдо"),
                                      s("E9|Борщ"),
                                      s("F9|250"),
                                      s("G9|2.3"),
                                      s("H9|6.1"),
                                      s("I9|11.9"),
                                      s("J9|112.6"),
                                      s("K9|82"),
                                      s("L9|40"),
                                      s("D10|итого"),
                                      s("F10|=SUM(F9:F9)|250"),
                                      s("G10|=SUM(G9:G9)|2.3"),
                                      s("H10|=SUM(H9:H9)|6.1"),
                                      s("I10|=SUM(I9:I9)|11.9"),
                                      s("J10|=SUM(J9:J9)|112.6"),
                                      s("L10|=SUM(L9:L9)|40"),
                                      s("C11|Итого за день:"),
                                      s("F11|=SUM(F8,F10)|650"),
                                      s("G11|=SUM(G8,G10)|10.4"),
                                      s("H11|=SUM(H8,H10)|13.2"),
                                      s("I11|=SUM(I8,I10)|62.15"),
                                      s("J11|=SUM(J8,J10)|423.1"),
                                      s("L11|=SUM(L8,L10)|65.46"),
                                      // Day 2: a card text without a label stands as it is, a
                                      // yield of parts as their sum.
                                      s("A12|1"),
                                      s("B12|2"),
                                      s("C12|Завтрак"),
                                      s("D12|Каша"),
                                      s("E12|Каша манная"),
                                      s("F12|210"),
                                      s("G12|5"),
                                      s("I12|30"),
                                      s("J12|190"),
                                      s("K12|174"),
                                      s("L12|18"),
                                      s("D13|напиток"),
                                      s("E13|Чай"),
                                      s("F13|200"),
                                      s("H13|0.1"),
                                      s("I13|15"),
                                      s("J13|60"),
                                      s("K13|377"),
                                      s("L13|3"),
                                      s("D14|итого"),
                                      s("F14|=SUM(F12:F13)|410"),
                                      s("G14|=SUM(G12:G13)|5"),
                                      s("H14|=SUM(H12:H13)|0.1"),
                                      s("I14|=SUM(I12:I13)|45"),
                                      s("J14|=SUM(J12:J13)|250"),
                                      s("L14|=SUM(L12:L13)|21"),
                                      s("C15|Итого за день:"),
                                      s("F15|=SUM(F14)|410"),
                                      s("G15|=SUM(G14)|5"),
                                      s("H15|=SUM(H14)|0.1"),
                                      s("I15|=SUM(I14)|45"),
                                      s("J15|=SUM(J14)|250"),
                                      s("L15|=SUM(L14)|21"),
                                  }));
    // Week and day within it on the first row of each meal: ten days, two weeks of five.
    QStringList numbering, expected;
    for (const QString &cell : cells)
        if (cell.startsWith(QLatin1Char('C')) && (cell.endsWith(s("|Завтрак")) || cell.endsWith(s("|Обед")))) {
            const QString row = cell.section(QLatin1Char('|'), 0, 0).mid(1);
            numbering << valueAt(cells, s("A") + row).section(QLatin1Char('|'), -1) + QLatin1Char('/') +
                             valueAt(cells, s("B") + row).section(QLatin1Char('|'), -1) + QLatin1Char(' ') +
                             cell.section(QLatin1Char('|'), 1);
        }
    for (int day = 1; day <= 10; ++day) {
        const QString at = QStringLiteral("%1/%2 ").arg((day - 1) / 5 + 1).arg((day - 1) % 5 + 1);
        expected << at + s("Завтрак");
        if (day % 2)
            expected << at + s("Обед");
    }
    EXPECT_EQ(numbering, expected);
    // Five days of 650 g and five of 410 g: 530 on average.
    EXPECT_EQ(valueAt(cells, s("C57")), s("Среднее значение за период:"));
    EXPECT_EQ(valueAt(cells, s("F57")).section(QLatin1Char('|'), 1), s("530"));
    EXPECT_EQ(cells.filter(QRegularExpression(QStringLiteral("^bad\\|"))), QStringList());
    EXPECT_EQ(cells.last(), s("merged|C1:E1,H1:K1,H2:K2"));

    // The older pupils' file: their kind on day 1 alone, the other days empty.
    const QStringList older = dumpWorkbook(outFile("tm2025-ss.xlsx"));
    EXPECT_EQ(valueAt(older, s("E3")), s("12 лет и старше"));
    EXPECT_EQ(rows(older, 6, 9), QStringList({s("A6|1"),
                                              s("B6|1"),
                                              s("C6|Обед"),
                                              s("D6|гор.блюдо"),
                                              s("E6|Сырники"),
                                              s("F6|150"),
                                              s("G6|12"),
                                              s("H6|10"),
                                              s("I6|30"),
                                              s("J6|300"),
                                              s("K6|5"),
                                              s("L6|30"),
                                              s("D7|итого"),
                                              s("F7|=SUM(F6:F6)|150"),
                                              s("G7|=SUM(G6:G6)|12"),
                                              s("H7|=SUM(H6:H6)|10"),
                                              s("I7|=SUM(I6:I6)|30"),
                                              s("J7|=SUM(J6:J6)|300"),
                                              s("L7|=SUM(L6:L6)|30"),
                                              s("C8|Итого за день:"),
                                              s("F8|=SUM(F7)|150"),
                                              s("G8|=SUM(G7)|12"),
                                              s("H8|=SUM(H7)|10"),
                                              s("I8|=SUM(I7)|30"),
                                              s("J8|=SUM(J7)|300"),
                                              s("L8|=SUM(L7)|30"),
                                              s("A9|1"),
                                              s("B9|2"),
                                              s("C9|Итого за день:")}));
    EXPECT_EQ(older.filter(QRegularExpression(QStringLiteral("^bad\\|"))), QStringList());
}

TEST_F(FoodFolderTest, MealCalendarHoldsCycleDaysOnSchoolDaysOnly)
{
    ASSERT_FALSE(FoodFolder(session).write(2025, out(), false, kToday).isEmpty());
    const QStringList cells = dumpWorkbook(outFile("kp2025.xlsx"));
    EXPECT_EQ(rows(cells, 1, 2), QStringList({s("A1|Школа"), s("B1|МБОУ «СОШ № 7»"), s("L1|Календарь питания"),
                                              s("AC1|Год"), s("AD1|2025")}));
    EXPECT_EQ(valueAt(cells, s("A3")), s("Месяц"));
    EXPECT_EQ(valueAt(cells, s("B3")), s("1"));
    EXPECT_EQ(valueAt(cells, s("AF3")), s("31"));
    const QStringList months = {s("январь"), s("февраль"),  s("март"),    s("апрель"), s("май"),
                                s("июнь"),   s("сентябрь"), s("октябрь"), s("ноябрь"), s("декабрь")};
    for (int i = 0; i < months.size(); ++i)
        EXPECT_EQ(valueAt(cells, QStringLiteral("A%1").arg(i + 4)), months.at(i));
    // Row 4 is January, column B day 1; row 6 March, row 7 April.
    const struct
    {
        const char *cell;
        const char *value;
    } days[] = {
        {"J4", "4"},   // Thursday 09.01, the first day: the first week's Thursday
        {"I4", ""},    // the day before it
        {"K4", "5"},   // Friday
        {"L4", ""},    // Saturday
        {"M4", ""},    // Sunday
        {"N4", "6"},   // Monday of the second week
        {"V6", "5"},   // Friday 21.03, before the vacation: the eleventh week, an odd one
        {"Y6", ""},    // 24.03, the vacation
        {"AF6", "1"},  // Monday 31.03, the day after it: the thirteenth week
        {"AF4", "10"}, // Friday 31.01, the fourth week
        {"AE5", ""},   // 30 February does not exist
    };
    for (const auto &d : days)
        EXPECT_EQ(valueAt(cells, s(d.cell)), s(d.value)) << d.cell;
    EXPECT_EQ(cells.last(), s("merged|AD1:AE1,B1:J1"));
}

TEST_F(FoodFolderTest, ResourceIndexFieldsAreKeptAndWrittenInColumnC)
{
    ResourceIndex index(session);
    ASSERT_TRUE(index.store(s("Приказ"), s(" https://school.example/food/prikaz.pdf ")));
    ASSERT_TRUE(index.store(s("Горячая линия"), s("8 800 000-00-00")));
    ASSERT_TRUE(index.store(s("Диета 1"), s("безглютеновое")));
    ASSERT_TRUE(index.store(ResourceIndex::kWaste, s("30")));
    EXPECT_FALSE(index.store(ResourceIndex::kWaste, s("15")));
    EXPECT_EQ(dialogue.messages,
              QStringList({s("Уровень пищевых отходов — 20, 30, 40, 50 или «нет»: «15» не записан.")}));
    EXPECT_EQ(index.read().value(ResourceIndex::kWaste), s("30"));

    ASSERT_FALSE(FoodFolder(session).write(2025, out(), false, kToday).isEmpty());
    const QStringList cells = dumpWorkbook(outFile("findex.xlsx"));
    EXPECT_EQ(rows(cells, 1, 1), QStringList({s("A1|Школа"), s("B1|МБОУ «СОШ № 7»"), s("D1|01.12.2025")}));
    EXPECT_EQ(valueAt(cells, s("C4")), s("https://school.example/food/prikaz.pdf"));
    EXPECT_EQ(valueAt(cells, s("C6")), s("8 800 000-00-00"));
    EXPECT_EQ(valueAt(cells, s("C10")), s("безглютеновое"));
    EXPECT_EQ(valueAt(cells, s("C28")), QString());
    EXPECT_EQ(valueAt(cells, s("C29")), s("+"));
    EXPECT_EQ(valueAt(cells, s("C7")), QString());
    // Every other cell as the official blank has it, trailing spaces too.
    QStringList blankCells;
    for (const QString &cell : rows(cells, 2, 40))
        if (!cell.startsWith(QLatin1Char('C')) || cell.startsWith(s("C3|")))
            blankCells << cell;
    EXPECT_EQ(blankCells,
              QStringList({
                  s("A2|Перечень ресурсов раздела Питание"),
                  s("A3|№"),
                  s("B3|Наименование"),
                  s("C3|Адрес на сайте школы"),
                  s("D3|Примечание"),
                  s("A4|1"),
                  s("B4|Положение и приказ о создании комиссии по контролю качества питания с участием родителей"),
                  s("D4|Интернет-ссылка на файл на сайте школы"),
                  s("A5|2"),
                  s("B5|Формы интерактивного взаимодействия с родителями"),
                  s("B6|\"Горячая линия\""),
                  s("D6|Телефон, е-мейл и т.п."),
                  s("B7|Чат"),
                  s("D7|Интернет-ссылка"),
                  s("B8|Форум"),
                  s("D8|Интернет-ссылка"),
                  s("A9|3"),
                  s("B9|Наличие лечебных/диетических меню"),
                  s("B10|вид"),
                  s("D10|Например: антиаллергенное, диабетическое, безлактозное и т.п."),
                  s("B11|ссылка на файл меню"),
                  s("D11|Интернет-ссылка"),
                  s("B12|вид"),
                  s("B13|ссылка на файл меню"),
                  s("D13|Интернет-ссылка"),
                  s("B14|вид"),
                  s("B15|ссылка на файл меню"),
                  s("D15|Интернет-ссылка"),
                  s("B16|вид"),
                  s("B17|ссылка на файл меню"),
                  s("D17|Интернет-ссылка"),
                  s("A18|4"),
                  s("B18|Проведение регулярного анкетирования обучающихся и родителей по питанию"),
                  s("B19|Ссылка на форму анкеты "),
                  s("D19|Интернет-ссылка"),
                  s("B20|Файл с результатами "),
                  s("D20|Ссылка на файл на сайте"),
                  s("A21|5"),
                  s("B21|Наличие информации для родителей о здоровом питании, размещенной на сайте образовательной "
                    "организации"),
                  s("B22|Ссылка на страницу мероприятия на сайте "),
                  s("D22|Интернет-ссылка"),
                  s("B23|Файл с информационными материалами "),
                  s("D23|(буклет, брошюра, листовка и т.п.)"),
                  s("A24|6"),
                  s("B24|Информация по результатам контрольных мероприятий с участием родителей. "),
                  s("B25|Файл с результатами (актами) проверок"),
                  s("D25|Акты/протоколы проверок (не реже раза в месяц).Допустимы документы об участии родителей в "
                    "регулярном бракераже блюд и сырья"),
                  s("B26|Файл(ы) фото членов комиссии при проверке "),
                  s("D26|Фото членов комиссии в школьной столовой при проверке (jpeg, png)"),
                  s("A27|7"),
                  s("B27|Оценка количества пищевых отходов или объема несъедаемых блюд "),
                  s("B28|20 % и менее"),
                  s("D28|Отметить \"+\" наиболее подходящий ответ"),
                  s("B29|0.3"),
                  s("B30|0.4"),
                  s("B31|50 % и более"),
                  s("B32|Не ведется"),
              }));
    EXPECT_EQ(cells.last(), s("merged|B1:C1"));
    // The sheet's name, the percentages' format and the date as text, as in the blank.
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, openpyxl\n"
                                 "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                                 "print(ws.title, ws['B29'].number_format, ws['B30'].number_format, "
                                 "ws['D1'].number_format, ws['A2'].font.b, ws['D3'].font.b)"),
                  outFile("findex.xlsx")});
    python.waitForFinished(60000);
    EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()).trimmed(), s("Лист1 0% 0% @ True True"));
}

TEST_F(FoodFolderTest, DayCreatedFromTheCalendarOnASchoolDayOnly)
{
    // 31.03.2025 is cycle day 1: odd, so Каша овсяная and Борщ.
    const CliRun made = cli({s("day"), s("create"), s("31.03.2025"), s("--from-cycle")});
    EXPECT_EQ(made.exitCode, 0) << made.err.toStdString();
    {
        Session day(folder.path(), dialogue);
        day.openBase(s("31.03.2025"));
        EXPECT_EQ(chosenIn(day, s("Завтрак"), s("Каши"), s("1")), s("1"));
        EXPECT_EQ(chosenIn(day, s("Завтрак"), s("Каши"), s("2")), s("0"));
        EXPECT_EQ(chosenIn(day, s("Обед"), s("Супы"), s("1")), s("1"));
    }
    const struct
    {
        const char *date;
        const char *said;
    } refused[] = {
        {"25.03.2025", "25.03.2025 — каникулы или праздник (с 24.03.2025 по 30.03.2025): по календарю питания в "
                       "этот день не кормят. Меню не создано."},
        {"29.03.2025", "29.03.2025 — выходной день: по календарю питания в этот день не кормят. Меню не создано."},
        {"08.01.2025", "08.01.2025 — до начала цикла: по календарю питания первый день цикла 09.01.2025. Меню не "
                       "создано."},
    };
    for (const auto &r : refused) {
        const CliRun run = cli({s("day"), s("create"), s(r.date), s("--from-cycle")});
        EXPECT_EQ(run.exitCode, 1) << r.date;
        EXPECT_TRUE(run.err.contains(s(r.said))) << run.err.toStdString();
        EXPECT_FALSE(session.paths().dayBaseExists(s(r.date))) << r.date;
    }
    // A kept dish renamed since: filled with the rest, exit 3 as "cycle apply".
    session.tables().writeCell(TableName{TableNames::dishTable(s("Обед"), s("Супы"))}, ColumnName{s("Название")},
                               s("1"), s("Борщ украинский"));
    const CliRun partly = cli({s("day"), s("create"), s("02.04.2025"), s("--from-cycle")});
    EXPECT_EQ(partly.exitCode, 3) << partly.err.toStdString();
    EXPECT_TRUE(partly.err.contains(s("Не найдены блюда:\nОбед / Супы / Борщ"))) << partly.err.toStdString();
}

TEST_F(FoodFolderTest, CommandLineWritesTheFolderAndTheDaysOfTheYear)
{
    const CliRun run = cli({s("food"), s("--year"), s("2025"), s("--out"), s("out"), s("--days")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList expected = {outFile("tm2025-sm.xlsx"), outFile("tm2025-ss.xlsx"), outFile("kp2025.xlsx"),
                                  outFile("findex.xlsx"), outFile("2025-03-05-sm.xlsx")};
    EXPECT_EQ(run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              QStringList(expected).replaceInStrings(QStringLiteral("/"), QDir::separator()));
    for (const QString &path : expected)
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();

    const CliRun show = cli({s("calendar"), s("show"), s("--year"), s("2025")});
    EXPECT_EQ(show.exitCode, 0) << show.err.toStdString();
    EXPECT_TRUE(show.out.startsWith(s("Первый день цикла: 09.01.2025, рабочая неделя: 5 дн., длина цикла: 10 дн.\n"
                                      "Типовое меню действует с 09.01.2025 (первый день цикла)\n"
                                      "Нумерация дней цикла: по дням недели (день 1 — понедельник первой недели, "
                                      "день 6 — понедельник второй)\n"
                                      "Каникулы: 24.03.2025 – 30.03.2025\n")))
        << show.out.toStdString();
    EXPECT_TRUE(show.out.contains(s("\nянварь\t-\t-\t-\t-\t-\t-\t-\t-\t4\t5\t-\t-\t6\t"))) << show.out.toStdString();
}

TEST_F(FoodFolderTest, BadInputsWriteNothing)
{
    const auto food = [this](const char *year) { return cli({s("food"), s("--year"), s(year), s("--out"), s("out")}); };
    const auto refusedWith = [&](const CliRun &run, const QString &message) {
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(message)) << run.err.toStdString();
        EXPECT_FALSE(QDir(out()).exists() && !QDir(out()).isEmpty());
    };
    refusedWith(food("2024"), s("В 2024 году по календарю питания нет учебных дней (первый день цикла 09.01.2025). "
                                "Файлы папки food не записаны."));
    refusedWith(food("25"), s("Неверный год «25»"));
    refusedWith(cli({s("calendar"), s("holiday"), s("--from"), s("10.02.2025"), s("--to"), s("03.02.2025")}),
                s("Начало каникул 10.02.2025 позже их конца 03.02.2025: ничего не записано."));
    refusedWith(cli({s("calendar"), s("set"), s("--start"), s("09.01.2025"), s("--week"), s("7")}),
                s("Рабочая неделя — 5 или 6 дней: календарь питания не записан."));
    refusedWith(
        cli({s("calendar"), s("holiday"), s("--delete"), s("--from"), s("01.02.2025"), s("--to"), s("02.02.2025")}),
        s("Каникул с 01.02.2025 по 02.02.2025 нет в календаре питания."));
    EXPECT_EQ(MealCalendar(session).read().holidays.size(), 1);
    EXPECT_EQ(MealCalendar(session).read().week, 5);

    // A calendar longer than the cycle kept names days that were never kept.
    ASSERT_EQ(cli({s("calendar"), s("set"), s("--start"), s("09.01.2025"), s("--week"), s("5"), s("--length"), s("12")})
                  .exitCode,
              0);
    refusedWith(food("2025"), s("Цикл календаря питания — 12 дн., а дней цикла сохранено 10: нет дней 11, 12."));
    // A gap in the kept days is named.
    dialogue.answers = {true};
    ASSERT_EQ(CycleDays(session).remove(3), CycleDays::Outcome::Done);
    refusedWith(food("2025"), s("В цикле пропущены дни: 3. Сохраните их как дни цикла. Файлы папки food не записаны."));
}

// The monitoring centre's check of a year's folder: each daily file's date
// gives the cycle day in kpYYYY.xlsx, that day's rows in the typical menu of
// the file's age category (tmYYYY-sm/-ss, week and weekday read as a reader
// without a formula engine does) must equal the daily file's rows (all but
// the price: a day's price follows that day's product prices), and by
// weekdays the tm's weekday must be the date's. Prints one line per
// difference, then "checked <younger> <older>".
const char *kCentreCheck = R"(
import sys, os, glob, datetime, openpyxl
folder, year, week = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
months = [1, 2, 3, 4, 5, 6, 9, 10, 11, 12]
kp = openpyxl.load_workbook(f'{folder}/kp{year}.xlsx').worksheets[0]
def cycle_day(d):
    return kp.cell(4 + months.index(d.month), d.day + 1).value
tm = {}
for age in ('sm', 'ss'):
    path = f'{folder}/tm{year}-{age}.xlsx'
    if not os.path.exists(path):
        continue
    days, meal, key = {}, None, None
    for row in openpyxl.load_workbook(path, data_only=True).worksheets[0].iter_rows(min_row=6, values_only=True):
        a, b, c, d, e, f, g, h, i, j, k, l = row[:12]
        if a is not None:
            key = (a, b)
        if c is not None:
            meal = c
        if e is not None:
            days.setdefault(key, []).append((meal, d, e, f, j, g, h, i, k))
    tm[age] = days
checked = {'sm': 0, 'ss': 0}
for path in sorted(glob.glob(f'{folder}/{year}-??-??-s?.xlsx')):
    name = os.path.basename(path)
    date, age = datetime.date.fromisoformat(name[:10]), name[11:13]
    ws = openpyxl.load_workbook(path).worksheets[0]
    if ws['J1'].value.date() != date:
        print('J1', name)
    n = cycle_day(date)
    if not n:
        print('no cycle day', name)
        continue
    key = ((n - 1) // week + 1, (n - 1) % week + 1)
    if key[1] != date.isoweekday():
        print('weekday', name, n, key)
    rows, meal = [], None
    for a, b, c, d, e, f, g, h, i, j in ws.iter_rows(min_row=4, max_col=10, values_only=True):
        if a is not None:
            meal = a
        if d is not None:
            rows.append((meal, b, d, e, g, h, i, j, c))
    if rows != tm.get(age, {}).get(key):
        print('differs', name, n, rows, tm.get(age, {}).get(key))
    checked[age] += 1
print('checked', checked['sm'], checked['ss'])
)";

TEST_F(FoodFolderTest, TheCentresCheckPassesOnEverySchoolDayForBothAges)
{
    // Two more kept days make a six-day week's cycle of two weeks.
    session.openBase(kSavedFrom);
    ASSERT_EQ(CycleDays(session).save(11), CycleDays::Outcome::Done);
    ASSERT_EQ(CycleDays(session).save(12), CycleDays::Outcome::Done);
    session.openBase(QString());
    // Some figures that are easy to get wrong: a yield of parts, a yield that is no number.
    card(s("Завтрак"), s("Напитки"), s("1"), {"3", "180/20/7"});
    card(s("Обед"), s("Супы"), s("1"), {"40", "по норме"});
    const QDate start(2025, 9, 2); // a Tuesday
    for (const int week : {5, 6}) {
        SCOPED_TRACE(week);
        TestFolder year;
        MealCalendar calendar(session);
        ASSERT_TRUE(calendar.set(start, week, week * 2));
        ASSERT_TRUE(calendar.holiday(QDate(2025, 10, 27), QDate(2025, 11, 4), false));
        const CalendarRules rules = calendar.read();
        int schoolDays = 0, olderDays = 0;
        for (QDate d = start; d <= QDate(2025, 11, 15); d = d.addDays(1)) {
            const int number = rules.cycleDay(d);
            if (number == 0)
                continue;
            // The six-day week's run makes again the days the five-day one made.
            if (session.paths().dayBaseExists(Paths::dateText(d)))
                dialogue.answers = {true};
            ASSERT_EQ(DayMenus(session).createMenu(d, number), DayMenus::Outcome::Done);
            ++schoolDays;
            olderDays += number == 1;
        }
        ASSERT_GT(olderDays, 0);
        FoodFolder food(session);
        dialogue.messages.clear();
        ASSERT_EQ(food.write(2025, year.path(), true, kToday), year.path())
            << dialogue.messages.join(s("; ")).toStdString();
        // 05.03.2025, the day the cycle was kept from, is before the first day.
        EXPECT_TRUE(food.warning().contains(s("По календарю питания в эти дни не кормят, файлы меню дня не записаны: "
                                              "05.03.2025.")))
            << food.warning().toStdString();
        EXPECT_TRUE(food.warning().contains(s("«Борщ» (по норме)"))) << food.warning().toStdString();
        EXPECT_FALSE(QFileInfo::exists(QDir(year.path()).filePath(s("2025-03-05-sm.xlsx"))));

        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kCentreCheck),
                                                          year.path(), s("2025"), QString::number(week)});
        ASSERT_TRUE(python.waitForFinished(120000));
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()).trimmed().toStdString(),
                  QStringLiteral("checked %1 %2").arg(schoolDays).arg(olderDays).toStdString());
    }
}

TEST_F(FoodFolderTest, ACheckThatFailsWritesNoFileAtAll)
{
    ASSERT_TRUE(QDir().mkpath(out()));
    const auto nothingWritten = [this] {
        EXPECT_EQ(QDir(out()).entryList(QDir::Files | QDir::System | QDir::Hidden), QStringList()) << "in out";
    };
    // The meal calendar's name is a link: refused before the typical menu is written.
    ASSERT_TRUE(QFile::link(QDir(folder.path()).filePath(s("elsewhere.xlsx")), outFile("kp2025.xlsx")));
    CliRun run = cli({s("food"), s("--year"), s("2025"), s("--out"), s("out"), s("--days")});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(s("ссылка на другое место"))) << run.err.toStdString();
    QFile::remove(outFile("kp2025.xlsx"));
    nothingWritten();
    // A damaged day base: nothing written, not even the files made before it.
    {
        QFile base(session.paths().dayBase(kSavedFrom));
        ASSERT_TRUE(base.open(QIODevice::ReadWrite));
        base.seek(0);
        base.write(QByteArray(512, 'x'));
    }
    run = cli({s("food"), s("--year"), s("2025"), s("--out"), s("out"), s("--days")});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_FALSE(run.err.isEmpty());
    nothingWritten();
}

TEST_F(FoodFolderTest, AFailurePartWayNamesTheFilesWritten)
{
    ASSERT_TRUE(QDir().mkpath(out()));
    FileBatch batch;
    batch.add(outFile("a.xlsx"), "a");
    batch.add(QDir(out()).filePath(s("нет/b.xlsx")), "b"); // its folder is missing
    batch.add(outFile("c.xlsx"), "c");
    try {
        batch.write();
        FAIL() << "written";
    } catch (const StoreError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("\nДо ошибки записаны:\n%1\nНе записаны:\n%2\n%3")
                                             .arg(QDir::toNativeSeparators(outFile("a.xlsx")),
                                                  QDir::toNativeSeparators(QDir(out()).filePath(s("нет/b.xlsx"))),
                                                  QDir::toNativeSeparators(outFile("c.xlsx")))))
            << e.message().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(outFile("c.xlsx")));
}

TEST_F(FoodFolderTest, MenuDateNumberingAndHolidaysFromTheCommandLine)
{
    EXPECT_EQ(cli({s("calendar"), s("set"), s("--menu-from"), s("01.02.2025")}).exitCode, 0);
    EXPECT_EQ(MealCalendar(session).read().menuStart(), QDate(2025, 2, 1));
    EXPECT_EQ(cli({s("calendar"), s("set"), s("--numbering"), s("continuous")}).exitCode, 0);
    CalendarRules rules = MealCalendar(session).read();
    EXPECT_EQ(rules.numbering(), CalendarRules::Numbering::Continuous);
    EXPECT_EQ(rules.cycleDay(kStart), 1);
    EXPECT_EQ(rules.start, kStart); // the first day stays as it was
    const CliRun show = cli({s("calendar"), s("show"), s("--year"), s("2025")});
    EXPECT_TRUE(show.out.contains(s("Типовое меню действует с 01.02.2025\nНумерация дней цикла: подряд по учебным "
                                    "дням\n")))
        << show.out.toStdString();
    ASSERT_FALSE(FoodFolder(session).write(2025, out(), false, kToday).isEmpty());
    const QStringList cells = dumpWorkbook(outFile("tm2025-sm.xlsx"));
    EXPECT_EQ(rows(cells, 3, 3).filter(QRegularExpression(QStringLiteral("^[HIJ]3"))),
              QStringList({s("H3|1"), s("I3|2"), s("J3|2025")}));

    const struct
    {
        QStringList args;
        const char *said;
    } refused[] = {
        {{s("--numbering"), s("daily")}, "Нумерация дней цикла — weekdays (по дням недели) или continuous"},
        {{s("--start"), s("09.01.2025"), s("--week"), s("5"), s("--length"), s("12"), s("--numbering"), s("weekdays")},
         "По дням недели можно нумеровать только цикл из целых недель: 12 дн. — не кратно неделе в 5 дн."},
        {{s("--menu-from"), s("31.02.2025")}, "31.02.2025"},
        {{s("--week"), s("5")}, "calendar set"},
    };
    for (const auto &r : refused) {
        const CliRun run = cli(QStringList({s("calendar"), s("set")}) + r.args);
        EXPECT_NE(run.exitCode, 0) << r.said;
        EXPECT_TRUE(run.err.contains(s(r.said))) << run.err.toStdString();
    }
    rules = MealCalendar(session).read();
    EXPECT_EQ(rules.length, 10);
    EXPECT_EQ(rules.chosenNumbering, CalendarRules::Numbering::Continuous);

    // Holidays that overlap are refused; the same range again is no overlap.
    const CliRun overlap = cli({s("calendar"), s("holiday"), s("--from"), s("28.03.2025"), s("--to"), s("02.04.2025")});
    EXPECT_EQ(overlap.exitCode, 1);
    EXPECT_TRUE(overlap.err.contains(s("Каникулы с 28.03.2025 по 02.04.2025 пересекаются с записанными с 24.03.2025 "
                                       "по 30.03.2025: ничего не записано.")))
        << overlap.err.toStdString();
    EXPECT_EQ(cli({s("calendar"), s("holiday"), s("--from"), s("24.03.2025"), s("--to"), s("30.03.2025")}).exitCode, 0);
    EXPECT_EQ(MealCalendar(session).read().holidays.size(), 1);
}

TEST(FoodFolderNoCalendarTest, AYearWithNoCalendarIsRefused)
{
    TestFolder folder;
    folder.makeTinyBase();
    const CliRun run = runCli(folder.path(), {s("food"), s("--year"), s("2025")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(s("Календарь питания не задан: задайте первый день цикла на странице настроек, "
                                   "группа «Календарь питания» (или vedorin-cli calendar set). Файлы папки food не "
                                   "записаны.")))
        << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QDir(folder.path()).filePath(s("food/kp2025.xlsx"))));
    const CliRun day = runCli(folder.path(), {s("day"), s("create"), s("13.01.2025"), s("--from-cycle")});
    EXPECT_EQ(day.exitCode, 1);
    EXPECT_TRUE(day.err.contains(s("Календарь питания не задан"))) << day.err.toStdString();
}

} // namespace
