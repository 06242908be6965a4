// The website menu file: read back cell by cell with openpyxl, its name, the
// folder it goes to, and the command line.
#include "SchoolName.h"
#include "TestFolder.h"
#include "core/DemoBase.h"
#include "core/Session.h"
#include "core/bases/DayMenus.h"
#include "core/bases/GeneralBase.h"
#include "core/dishes/DishBase.h"
#include "core/menu/MenuStructure.h"
#include "core/nutrition/KindMeals.h"
#include "core/settings/BaseSettings.h"
#include "core/store/StoreError.h"
#include "core/store/TableNames.h"
#include "core/website/DishYield.h"
#include "core/website/SiteLabels.h"
#include "core/website/SiteMenuBranch.h"
#include "core/website/SiteMenuFile.h"
#include "core/website/SiteMenuFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Turns a UTF-8 literal, such as the Cyrillic texts here, into a QString.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Every non-empty cell as "A1|type|value|format", then the merged ranges.
const char *kDumpScript = R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
for row in ws.iter_rows():
    for c in row:
        if c.value is None:
            continue
        v = c.value.strftime('%Y-%m-%d') if c.is_date else repr(c.value) if not isinstance(c.value, str) else c.value
        print(f'{c.coordinate}|{type(c.value).__name__}|{v}|{c.number_format}')
print('merged|' + ','.join(sorted(str(r) for r in ws.merged_cells.ranges)))
ps = ws.page_setup
# A width of one page is the file's default, written as no attribute.
print(f'page|{ps.orientation}|{ps.fitToWidth or 1}|{ps.fitToHeight}|{ws.sheet_properties.pageSetUpPr.fitToPage}')
)";

// Runs /usr/bin/python3 with kDumpScript and the workbook path as its argument, waiting up to 60
// s; a nonzero exit fails the test with Python's error output, and the printed lines come back
// without empty ones.
QStringList dumpWorkbook(const QString &path)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kDumpScript), path});
    python.waitForFinished(60000);
    const QString err = QString::fromUtf8(python.readAllStandardError());
    EXPECT_EQ(python.exitCode(), 0) << err.toStdString();
    return QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// "A4=Завтрак", "B4=гор.блюдо" …: the meal and label cells below the heads.
QStringList mealsAndLabels(const QStringList &cells)
{
    QStringList found;
    for (const QString &cell : cells) {
        const QString at = cell.section(QLatin1Char('|'), 0, 0);
        // Keeps cells in columns A and B below the head rows 1 to 3; "B12" gives mid(1) "12", so
        // only one-letter columns are handled, which A and B are.
        if ((at.startsWith(QLatin1Char('A')) || at.startsWith(QLatin1Char('B'))) && at.mid(1).toInt() > 3)
            found << at + QLatin1Char('=') + cell.section(QLatin1Char('|'), 2, 2);
    }
    return found;
}

// The same day as a date and as the text that openBase takes.
const QDate kDay(2025, 3, 5);
const QString kDayText = QStringLiteral("05.03.2025");

// The tiny base with three more kinds and a day of 05.03.2025, kinds in this
// order: Завтрак has two chosen dishes in two sections, Обед none, Полдник
// one, "Завтрак 5-11 классы" (set to завтрак, 12 and older) one whose section
// text has no label and whose figures are partly unknown, Буфет (not
// checked) one.
class SiteMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.makeTinyBase();
        session.openBase(QString());
        // The school name is written to B1 and the branch to F1, as the expected cells show.
        nameSchool(session, s("МБОУ «СОШ № 7»"));
        SiteMenuBranch(session).store(s("Корпус 2"));
        addKind(s("Полдник"), s("Выпечка"), s("Булочка"));
        addKind(s("Завтрак 5-11 классы"), s("Горячее"), s("Сырники"));
        addKind(s("Буфет"), s("Выпечка"), s("Пирожок"));
        // Only this kind gets an age group, which puts it into a second file.
        KindMeals(session).store(MenuStructure(session).kindId(s("Завтрак 5-11 классы")),
                                 {NutritionNorms::Meal::Breakfast, NutritionNorms::Age::From12});
        // "22,456" becomes the price 22.46 with the two money decimals; "250,5" becomes 250.5.
        card(s("Завтрак"), s("Каши"), s("1"),
             {"1", "22,456", "200", "250,5", "Горячее блюдо", "173", "8,1", "7", "35,25"});
        // The yield "200/15" is written as 215 g, and the protein "—" gives no cell.
        card(s("Завтрак"), s("Напитки"), s("1"), {"1", "3", "200/15", "60", "Напиток", "377", "—", "0,1", "15"});
        // The choice "0" leaves Обед without a chosen dish.
        card(s("Обед"), s("Супы"), s("1"), {"0", "40", "250", "112,6", "Первое блюдо", "82", "2,3", "6,1", "11,9"});
        card(s("Полдник"), s("Выпечка"), s("1"),
             {"1", "12,5", "60", "198,3", "Выпечка", "424-1", "4,9", "5,4", "32,1"});
        // Empty price, calories and recipe number and the fats text "нет" give empty cells.
        card(s("Завтрак 5-11 классы"), s("Горячее"), s("1"), {"1", "", "150", "", "Блюдо дня", "", "12", "нет", "30"});
        card(s("Буфет"), s("Выпечка"), s("1"), {"1", "25", "75", "230", "Выпечка", "5", "6", "7", "30"});
        // The day menu is built from the general base, so every card must be written before this
        // call.
        ASSERT_EQ(DayMenus(session).createMenu(kDay), DayMenus::Outcome::Done);
        // The site file is written from the day base, which is opened here.
        session.openBase(kDayText);
        dialogue.messages.clear(); // "Готово"
    }

    void addKind(const QString &kind, const QString &section, const QString &dish)
    {
        MenuStructure menu(session);
        menu.addKindRows(kind);
        menu.addSectionRows(kind, section);
        DishBase(session).addDish(kind, section, dish);
    }

    // Choice, price, yield, calories, section label, recipe number, Б, Ж, У.
    void card(const QString &kind, const QString &section, const QString &id, std::initializer_list<const char *> v)
    {
        // Same order as the values passed to card; a shorter list fills only the first columns, as
        // the yield test does with three values.
        static const QStringList columns = {s("Выбор"),  s("Цена 1 п"),    s("Выход"), s("Калорийность"),
                                            s("Раздел"), s("Номер блюда"), s("Б"),     s("Ж"),
                                            s("У")};
        int c = 0;
        for (const char *value : v)
            session.tables().writeCell(TableName{TableNames::dishTable(kind, section)}, ColumnName{columns.at(c++)}, id,
                                       s(value));
    }

    // The default output folder, "food" inside the test folder.
    QString foodFolder() const { return QDir(folder.path()).filePath(QStringLiteral("food")); }

    TestFolder folder;
    ScriptedDialogue dialogue;
    Session session{folder.path(), dialogue};
};

TEST_F(SiteMenuTest, WorkbookFollowsTheTemplateCellByCell)
{
    SiteMenuFile file(session);
    // Two files: the first holds the kinds without an age group, the second the older pupils'
    // kind.
    const QStringList paths = file.write();
    ASSERT_EQ(paths, QStringList({QDir(foodFolder()).filePath(s("2025-03-05-sm.xlsx")),
                                  QDir(foodFolder()).filePath(s("2025-03-05-ss.xlsx"))}));
    EXPECT_TRUE(dialogue.messages.isEmpty()) << dialogue.messages.join(s("; ")).toStdString();
    // The warning joins two parts: section texts written without a label, and kinds skipped
    // because their meal is "не проверять".
    EXPECT_EQ(file.warning(),
              s("Без метки для сайта, записаны как есть: «Блюдо дня». Метки задаются на странице "
                "настроек, группа «Метки для сайта».\nНе записаны виды меню с приёмом пищи «не "
                "проверять»: Буфет. Приём пищи задаётся на странице настроек, группа «Нормы питания»."));
    const QStringList expected = {
        s("A1|str|Школа|General"),
        s("B1|str|МБОУ «СОШ № 7»|General"),
        s("E1|str|Отд./корп|General"),
        s("F1|str|Корпус 2|General"),
        s("I1|str|День|General"),
        s("J1|datetime|2025-03-05|dd.mm.yyyy"),
        s("A3|str|Прием пищи|General"),
        s("B3|str|Раздел|General"),
        s("C3|str|№ рец.|General"),
        s("D3|str|Блюдо|General"),
        s("E3|str|Выход, г|General"),
        s("F3|str|Цена|General"),
        s("G3|str|Калорийность|General"),
        s("H3|str|Белки|General"),
        s("I3|str|Жиры|General"),
        s("J3|str|Углеводы|General"),
        // Завтрак: the price with the money decimals (2), numbers as numbers,
        // a yield of parts as their sum, a protein text "—" as an empty cell.
        s("A4|str|Завтрак|General"),
        s("B4|str|гор.блюдо|General"),
        s("C4|str|173|General"),
        s("D4|str|Каша овсяная|General"),
        s("E4|int|200|General"),
        s("F4|float|22.46|0.00"),
        s("G4|float|250.5|General"),
        s("H4|float|8.1|General"),
        s("I4|int|7|General"),
        s("J4|float|35.25|General"),
        s("B5|str|напиток|General"),
        s("C5|str|377|General"),
        s("D5|str|Чай|General"),
        s("E5|int|215|General"),
        s("F5|int|3|0.00"),
        s("G5|int|60|General"),
        s("I5|float|0.1|General"),
        s("J5|int|15|General"),
        // Row 6 is the blank row after breakfast; Обед has no chosen dish.
        s("A7|str|Полдник|General"),
        s("B7|str|булочное|General"),
        s("C7|str|424-1|General"),
        s("D7|str|Булочка|General"),
        s("E7|int|60|General"),
        s("F7|float|12.5|0.00"),
        s("G7|float|198.3|General"),
        s("H7|float|4.9|General"),
        s("I7|float|5.4|General"),
        s("J7|float|32.1|General"),
        // Буфет ("не проверять") is not written; the older pupils' kind has its own file.
        s("merged|B1:D1"),
        s("page|landscape|1|0|True"),
    };
    EXPECT_EQ(dumpWorkbook(paths.at(0)), expected);
    // The older pupils' file: the same head, their breakfast alone. Its text
    // without a label stands as it is, and its empty price and calories and
    // fats "нет" are empty cells.
    EXPECT_EQ(dumpWorkbook(paths.at(1)).mid(16), QStringList({
                                                     s("A4|str|Завтрак|General"),
                                                     s("B4|str|Блюдо дня|General"),
                                                     s("D4|str|Сырники|General"),
                                                     s("E4|int|150|General"),
                                                     s("H4|int|12|General"),
                                                     s("J4|int|30|General"),
                                                     s("merged|B1:D1"),
                                                     s("page|landscape|1|0|True"),
                                                 }));
}

TEST_F(SiteMenuTest, ATextLongerThanACellHoldsIsRefusedNotDropped)
{
    session.openBase(QString());
    // A branch text of 40000 characters, stored in the general base and longer than the 32 767 one
    // cell can hold.
    SiteMenuBranch(session).store(QString(40000, QLatin1Char('x')));
    session.openBase(kDayText);
    // write must throw; returning at all fails the test.
    try {
        SiteMenuFile(session).write();
        FAIL() << "written";
    } catch (const StoreError &e) {
        EXPECT_TRUE(e.message().contains(s("Текст длиннее 32 767 знаков не помещается в ячейку F1: «xxxx")))
            << e.message().toStdString();
    }
    // The refused write leaves no file in the food folder.
    EXPECT_FALSE(QFileInfo::exists(foodFolder()) && !QDir(foodFolder()).isEmpty());
}

TEST(DishYield, GramsOfAPortionAreTheSumOfItsParts)
{
    // Parts split by "/" are summed, a comma is a decimal point and spaces around parts are
    // allowed; an empty part, a word or a negative gives no grams.
    const struct
    {
        const char *text;
        double grams; // -1: none
    } cases[] = {
        {"200", 200},       {"200/5", 205}, {"30/5/15", 50},  {" 150 / 10 ", 160}, {"200,5", 200.5},
        {"100/7,5", 107.5}, {"1 шт", -1},   {"по норме", -1}, {"200/", -1},        {"/5", -1},
        {"200//5", -1},     {"", -1},       {"-5", -1},       {"200/шт", -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DishYield::grams(s(c.text)).value_or(-1), c.grams) << c.text;
}

TEST_F(SiteMenuTest, AYieldThatGivesNoGramsIsAnEmptyCellAndNamed)
{
    // Overwrites only choice, price and yield of the tea, giving a yield that is not grams.
    card(s("Завтрак"), s("Напитки"), s("1"), {"1", "3", "1 шт"});
    SiteMenuFile file(session);
    const QStringList paths = file.write();
    ASSERT_FALSE(paths.isEmpty());
    const QStringList cells = dumpWorkbook(paths.first());
    EXPECT_TRUE(cells.contains(s("D5|str|Чай|General")));
    // The tea's weight cell E5 is left out entirely.
    EXPECT_FALSE(cells.join(QLatin1Char('\n')).contains(s("E5|")));
    EXPECT_TRUE(file.warning().contains(s("Выход не число граммов, ячейка веса оставлена пустой: «Чай» (1 шт).")))
        << file.warning().toStdString();
}

TEST_F(SiteMenuTest, LabelsSetForTheCanteenAndMealsFromTheSettings)
{
    // A label set by the user wins over the usual words and names no text any more.
    SiteLabels(session).store(s("блюдо  ДНЯ"), s("гор.блюдо"));
    // An empty label keeps "Выпечка" as it stands in column B and names it in the warning.
    SiteLabels(session).store(s("Выпечка"), QString()); // as it stands, on purpose
    // A base from outside cannot put its own words in column B.
    {
        GeneralBase general(session);
        // The scope closes the general base again; B5 below still reads "напиток", so this stored
        // label, not a template label, is not written.
        general.db().exec(s("INSERT INTO \"MetkiSaita\" (\"Текст\", \"Метка\") VALUES ('напиток', '=1+1')"));
    }
    // The buffet becomes a second supper, Полдник a lunch: meals in the template's order.
    MenuStructure menu(session);
    // Rows follow the template's order of meals: breakfast at 4 and 5, a blank row, the lunch
    // (Полдник) at 7, a blank row, the second supper (Буфет) at 9.
    KindMeals(session).store(menu.kindId(s("Буфет")), {NutritionNorms::Meal::SecondSupper, {}});
    KindMeals(session).store(menu.kindId(s("Полдник")), {NutritionNorms::Meal::Lunch, {}});
    SiteMenuFile file(session);
    const QStringList cells = dumpWorkbook(file.write().value(0));
    EXPECT_EQ(file.warning(), s("Без метки для сайта, записаны как есть: «Выпечка». Метки задаются на странице "
                                "настроек, группа «Метки для сайта»."));
    EXPECT_EQ(mealsAndLabels(cells), (QStringList{s("A4=Завтрак"), s("B4=гор.блюдо"), s("B5=напиток"), s("A7=Обед"),
                                                  s("B7=Выпечка"), s("A9=Ужин 2"), s("B9=Выпечка")}));
    // A day where every chosen kind is left out writes no file and says why.
    KindMeals(session).store(menu.kindId(s("Завтрак")), {NutritionNorms::Meal::NotChecked, {}});
    KindMeals(session).store(menu.kindId(s("Завтрак 5-11 классы")), {NutritionNorms::Meal::NotChecked, {}});
    KindMeals(session).store(menu.kindId(s("Полдник")), {NutritionNorms::Meal::NotChecked, {}});
    KindMeals(session).store(menu.kindId(s("Буфет")), {NutritionNorms::Meal::NotChecked, {}});
    EXPECT_EQ(SiteMenuFile(session).write(), QStringList());
    EXPECT_TRUE(dialogue.messages.value(0).startsWith(s("Файл для сайта не записан: у видов меню с выбранными блюдами "
                                                        "(Завтрак, Полдник, Завтрак 5-11 классы, Буфет)")));
}

TEST(SiteLabels, UsualWordsGiveTemplateLabels)
{
    const struct
    {
        const char *text;
        const char *label;
    } cases[] = {
        {"Горячее блюдо", "гор.блюдо"},
        {"Горячий напиток", "гор.напиток"},
        {"Какао с молоком", "гор.напиток"},
        {"Чай", "гор.напиток"},
        {"Холодная закуска", "закуска"},
        {"Салаты", "закуска"},
        {"Бутерброд", "закуска"},
        {"Первое блюдо", "1 блюдо"},
        {"Суп", "1 блюдо"},
        {"Второе блюдо", "2 блюдо"},
        {"Гарнир", "гарнир"},
        {"Напиток", "напиток"},
        {"Компот", "напиток"},
        {"Кисломолочный напиток", "кисломол."},
        {"Хлеб", "хлеб"},
        {"Хлеб ржаной", "хлеб черн."},
        {"Хлеб пшеничный", "хлеб бел."},
        {"Выпечка", "булочное"},
        {"Булочка", "булочное"},
        {"Кондитерское изделие", "сладкое"},
        {"Фрукты", "фрукты"},
        {"  ГОР.БЛЮДО ", "гор.блюдо"},
        {"Блюдо дня", ""},
        {"Меню шефа", ""},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SiteLabels::recognised(QString::fromUtf8(c.text)), QString::fromUtf8(c.label)) << c.text;
    // Every template label is known as itself.
    for (const QString &label : SiteLabels::templateLabels())
        EXPECT_EQ(SiteLabels::recognised(label), label);
}

TEST(SiteMenuDemo, DemoDayHasTemplateLabelsOnly)
{
    TestFolder folder;
    ScriptedDialogue dialogue;
    DemoBase::create(folder.path(), dialogue);
    Session session(folder.path(), dialogue);
    session.openBase(QString());
    ASSERT_EQ(DayMenus(session).createMenu(kDay), DayMenus::Outcome::Done);
    session.openBase(kDayText);
    SiteMenuFile file(session);
    const QString path = file.write().value(0);
    // The demo's section texts all have usual words, so nothing is reported.
    EXPECT_EQ(file.warning(), QString());
    // Reading leaves the base as it was: no table of labels until one is set.
    EXPECT_FALSE(GeneralBase(session).db().tableExists(SiteLabels::kTable));
    const QStringList cells = dumpWorkbook(path);
    EXPECT_TRUE(cells.contains(s("J1|datetime|2025-03-05|dd.mm.yyyy")));
    // No branch was stored, so F1 is empty and absent.
    EXPECT_FALSE(cells.join(QLatin1Char('\n')).contains(s("F1|"))); // no branch set
    EXPECT_EQ(mealsAndLabels(cells),
              (QStringList{s("A4=Завтрак"), s("B4=гор.блюдо"), s("B5=гор.блюдо"), s("B6=гор.напиток"), s("B7=закуска"),
                           s("A9=Обед"), s("B9=закуска"), s("B10=1 блюдо"), s("B11=2 блюдо"), s("B12=гарнир"),
                           s("B13=напиток"), s("B14=хлеб"), s("A16=Полдник"), s("B16=булочное"), s("B17=кисломол.")}));
}

TEST_F(SiteMenuTest, FolderFollowsTheSettingOfTheGeneralBaseOnly)
{
    // A chosen folder that does not exist is refused; nothing is made in its place.
    const QString site = QDir(folder.path()).filePath(s("сайт/food"));
    // The folder is stored but not created.
    SiteMenuFolder(session).store(site);
    EXPECT_EQ(SiteMenuFile(session).write(), QStringList());
    EXPECT_TRUE(dialogue.messages.value(0).startsWith(s("Папка для файла сайта не найдена")));
    EXPECT_FALSE(QFileInfo::exists(site));
    EXPECT_FALSE(QFileInfo::exists(foodFolder()));

    // Once the folder exists, both files go into it.
    ASSERT_TRUE(QDir().mkpath(site));
    EXPECT_EQ(SiteMenuFile(session).write().value(0), QDir(site).filePath(s("2025-03-05-sm.xlsx")));
    EXPECT_EQ(QDir(site).entryList(QDir::Files),
              QStringList({s("2025-03-05-sm.xlsx"), s("2025-03-05-ss.xlsx")})); // no scratch left behind

    // Stored in the general base (row 11, made there), never in the day base.
    EXPECT_EQ(session.db().scalar(s("SELECT count(*) FROM \"Setting\" WHERE id = 11")), s("0"));
    session.openBase(QString());
    EXPECT_EQ(readSetting(session.tables(), s("set_1"), SiteMenuFolder::kSettingRow), site);
    EXPECT_EQ(SiteMenuFolder(session).stored(), site);
    // Back to the default.
    SiteMenuFolder(session).store(QString());
    EXPECT_EQ(SiteMenuFolder(session).stored(), QString());
}

TEST_F(SiteMenuTest, NothingChosenOrTheGeneralBaseWritesNoFile)
{
    // Unchooses every dish of the day, kind by kind.
    for (const QString &section : {s("Каши"), s("Напитки")})
        session.tables().setColumn(TableName{TableNames::dishTable(s("Завтрак"), section)}, ColumnName{s("Выбор")},
                                   s("0"));
    for (const char *kind : {"Полдник", "Буфет"})
        session.tables().setColumn(TableName{TableNames::dishTable(s(kind), s("Выпечка"))}, ColumnName{s("Выбор")},
                                   s("0"));
    session.tables().setColumn(TableName{TableNames::dishTable(s("Завтрак 5-11 классы"), s("Горячее"))},
                               ColumnName{s("Выбор")}, s("0"));
    // Nothing chosen gives no file; the general base gives none either, each with its own message.
    EXPECT_EQ(SiteMenuFile(session).write(), QStringList());
    session.openBase(QString());
    EXPECT_EQ(SiteMenuFile(session).write(), QStringList());
    EXPECT_EQ(dialogue.messages, (QStringList{s("В меню дня не выбрано ни одного блюда: файл для сайта не записан."),
                                              s("Файл для сайта пишется из меню дня: откройте меню дня.")}));
    EXPECT_FALSE(QFileInfo::exists(foodFolder()));
}

TEST_F(SiteMenuTest, CommandLineWritesIntoFoodOrTheFolderGivenAndReplacesTheOldFile)
{
    // The session is closed before the command-line process opens the same base.
    session.close();
    const auto cli = [&](const QStringList &args, QString *out = nullptr) {
        QProcess process;
        process.setWorkingDirectory(folder.path());
        // The command-line program's path is fixed when the tests are built.
        process.start(QStringLiteral(VEDORIN_CLI_PATH), args);
        process.waitForFinished(60000);
        // The process's standard output, trimmed.
        if (out)
            *out = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
        return process.exitCode();
    };
    QString printed;
    ASSERT_EQ(cli({s("site-menu"), s("--day"), kDayText}, &printed), 0);
    const QString inFood = QDir(foodFolder()).filePath(s("2025-03-05-sm.xlsx"));
    // Both written paths are printed, one per line.
    EXPECT_EQ(printed, inFood + QLatin1Char('\n') + QDir(foodFolder()).filePath(s("2025-03-05-ss.xlsx")));
    const QStringList first = dumpWorkbook(inFood);

    // A second run replaces the file whole: a day with fewer dishes leaves no old row.
    session.openBase(kDayText);
    session.tables().setColumn(TableName{TableNames::dishTable(s("Полдник"), s("Выпечка"))}, ColumnName{s("Выбор")},
                               s("0"));
    session.close();
    ASSERT_EQ(cli({s("site-menu"), s("--day"), kDayText}), 0);
    const QStringList second = dumpWorkbook(inFood);
    // Exactly the ten cells of the Полдник row, A7 to J7, are gone, so the file was written anew,
    // not merged.
    EXPECT_EQ(second.size(), first.size() - 10);
    EXPECT_FALSE(second.join(QLatin1Char('\n')).contains(s("Булочка")));

    // A relative --out folder is taken from the working directory, the test folder.
    ASSERT_EQ(cli({s("site-menu"), s("--day"), kDayText, s("--out"), s("выгрузка")}, &printed), 0);
    const QString given = QDir(folder.path()).filePath(s("выгрузка/2025-03-05-sm.xlsx"));
    EXPECT_TRUE(printed.startsWith(given + QLatin1Char('\n'))) << printed.toStdString();
    EXPECT_EQ(dumpWorkbook(given), second);

    // Exits with an error for a day that has no base, and for --day without a value.
    EXPECT_NE(cli({s("site-menu"), s("--day"), s("06.03.2025")}), 0); // no such day
    EXPECT_NE(cli({s("site-menu"), s("--day")}), 0);
    // The name is the day as yyyy-MM-dd followed by "-sm.xlsx".
    EXPECT_EQ(SiteMenuFile::fileName(QDate(2026, 1, 9)), s("2026-01-09-sm.xlsx"));
}

} // namespace
