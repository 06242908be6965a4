// The website menu file: read back cell by cell with openpyxl, its name, the
// folder it goes to, and the command line.
#include "Session.h"
#include "TestFolder.h"
#include "dishes/DishBase.h"
#include "menu/MenuStructure.h"
#include "settings/BaseSettings.h"
#include "settings/Organization.h"
#include "store/DayMenus.h"
#include "store/TableNames.h"
#include "website/SiteMenuFile.h"
#include "website/SiteMenuFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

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

QStringList dumpWorkbook(const QString &path)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kDumpScript), path});
    python.waitForFinished(60000);
    const QString err = QString::fromUtf8(python.readAllStandardError());
    EXPECT_EQ(python.exitCode(), 0) << err.toStdString();
    return QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

const QDate kDay(2025, 3, 5);
const QString kDayText = QStringLiteral("05.03.2025");

// The tiny base with a third kind and a day of 05.03.2025: Завтрак has two
// chosen dishes in two sections, Обед none, Полдник one.
class SiteMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.makeTinyBase();
        session.NachUsl(QString());
        Organization::setName(session.paths(), s("МБОУ «СОШ № 7»"));
        session.state().organizac = Organization::name(session.paths());
        MenuStructure menu(session);
        menu.addKindRows(s("Полдник"));
        menu.addSectionRows(s("Полдник"), s("Выпечка"));
        DishBase(session).addDish(s("Полдник"), s("Выпечка"), s("Булочка"));
        card(s("Завтрак"), s("Каши"), s("1"),
             {"1", "22,456", "200", "250,5", "Горячее блюдо", "173", "8,1", "7", "35,25"});
        card(s("Завтрак"), s("Напитки"), s("1"), {"1", "3", "200/15", "60", "Напиток", "377", "—", "0,1", "15"});
        card(s("Обед"), s("Супы"), s("1"), {"0", "40", "250", "112,6", "Первое блюдо", "82", "2,3", "6,1", "11,9"});
        card(s("Полдник"), s("Выпечка"), s("1"),
             {"1", "12,5", "60", "198,3", "Выпечка", "424-1", "4,9", "5,4", "32,1"});
        ASSERT_EQ(DayMenus(session).createMenu(kDay), DayMenus::Outcome::Done);
        session.NachUsl(kDayText);
        dialogue.messages.clear(); // "Готово"
    }

    // Choice, price, yield, calories, section label, recipe number, Б, Ж, У.
    void card(const QString &kind, const QString &section, const QString &id, std::initializer_list<const char *> v)
    {
        static const QStringList columns = {s("Выбор"),  s("Цена 1 п"),    s("Выход"), s("Калорийность"),
                                            s("Раздел"), s("Номер блюда"), s("Б"),     s("Ж"),
                                            s("У")};
        int c = 0;
        for (const char *value : v)
            session.tables().ZapisDan(TableNames::dishTable(kind, section), columns.at(c++), s(value), id);
    }

    QString foodFolder() const { return QDir(folder.path()).filePath(QStringLiteral("food")); }

    TestFolder folder;
    ScriptedDialogue dialogue;
    Session session{folder.path(), dialogue};
};

TEST_F(SiteMenuTest, WorkbookHoldsEveryChosenDishOfTheDayCellByCell)
{
    const QString path = SiteMenuFile(session).write();
    EXPECT_EQ(path, QDir(foodFolder()).filePath(s("2025-03-05-sm.xlsx")));
    EXPECT_TRUE(dialogue.messages.isEmpty()) << dialogue.messages.join(s("; ")).toStdString();
    const QStringList expected = {
        s("A1|str|Школа|General"),
        s("B1|str|МБОУ «СОШ № 7»|General"),
        s("E1|str|Отд./корп|General"),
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
        // a yield that is no number as its text, a protein text "—" as 0.
        s("A4|str|Завтрак|General"),
        s("B4|str|Горячее блюдо|General"),
        s("C4|str|173|General"),
        s("D4|str|Каша овсяная|General"),
        s("E4|int|200|General"),
        s("F4|float|22.46|0.00"),
        s("G4|float|250.5|General"),
        s("H4|float|8.1|General"),
        s("I4|int|7|General"),
        s("J4|float|35.25|General"),
        s("B5|str|Напиток|General"),
        s("C5|str|377|General"),
        s("D5|str|Чай|General"),
        s("E5|str|200/15|General"),
        s("F5|int|3|0.00"),
        s("G5|int|60|General"),
        s("H5|int|0|General"),
        s("I5|float|0.1|General"),
        s("J5|int|15|General"),
        // Обед has no chosen dish and is left out.
        s("A6|str|Полдник|General"),
        s("B6|str|Выпечка|General"),
        s("C6|str|424-1|General"),
        s("D6|str|Булочка|General"),
        s("E6|int|60|General"),
        s("F6|float|12.5|0.00"),
        s("G6|float|198.3|General"),
        s("H6|float|4.9|General"),
        s("I6|float|5.4|General"),
        s("J6|float|32.1|General"),
        s("merged|B1:D1"),
        s("page|landscape|1|0|True"),
    };
    EXPECT_EQ(dumpWorkbook(path), expected);
}

TEST_F(SiteMenuTest, FolderFollowsTheSettingOfTheGeneralBaseOnly)
{
    // A chosen folder that does not exist is refused; nothing is made in its place.
    const QString site = QDir(folder.path()).filePath(s("сайт/food"));
    SiteMenuFolder(session).store(site);
    EXPECT_EQ(SiteMenuFile(session).write(), QString());
    EXPECT_TRUE(dialogue.messages.value(0).startsWith(s("Папка для файла сайта не найдена")));
    EXPECT_FALSE(QFileInfo::exists(site));
    EXPECT_FALSE(QFileInfo::exists(foodFolder()));

    ASSERT_TRUE(QDir().mkpath(site));
    EXPECT_EQ(SiteMenuFile(session).write(), QDir(site).filePath(s("2025-03-05-sm.xlsx")));
    EXPECT_EQ(QDir(site).entryList(QDir::Files), QStringList{s("2025-03-05-sm.xlsx")}); // no scratch left behind

    // Stored in the general base (row 11, made there), never in the day base.
    EXPECT_EQ(session.db().scalar(s("SELECT count(*) FROM \"Setting\" WHERE id = 11")), s("0"));
    session.NachUsl(QString());
    EXPECT_EQ(readSetting(session.tables(), s("set_1"), SiteMenuFolder::kSettingRow), site);
    EXPECT_EQ(SiteMenuFolder(session).stored(), site);
    // Back to the default.
    SiteMenuFolder(session).store(QString());
    EXPECT_EQ(SiteMenuFolder(session).stored(), QString());
}

TEST_F(SiteMenuTest, NothingChosenOrTheGeneralBaseWritesNoFile)
{
    for (const QString &section : {s("Каши"), s("Напитки")})
        session.tables().setColumn(TableNames::dishTable(s("Завтрак"), section), s("Выбор"), s("0"));
    session.tables().setColumn(TableNames::dishTable(s("Полдник"), s("Выпечка")), s("Выбор"), s("0"));
    EXPECT_EQ(SiteMenuFile(session).write(), QString());
    session.NachUsl(QString());
    EXPECT_EQ(SiteMenuFile(session).write(), QString());
    EXPECT_EQ(dialogue.messages, (QStringList{s("В меню дня не выбрано ни одного блюда: файл для сайта не записан."),
                                              s("Файл для сайта пишется из меню дня: откройте меню дня.")}));
    EXPECT_FALSE(QFileInfo::exists(foodFolder()));
}

TEST_F(SiteMenuTest, CommandLineWritesIntoFoodOrTheFolderGivenAndReplacesTheOldFile)
{
    session.close();
    const auto cli = [&](const QStringList &args, QString *out = nullptr) {
        QProcess process;
        process.setWorkingDirectory(folder.path());
        process.start(QStringLiteral(VEDORIN_CLI_PATH), args);
        process.waitForFinished(60000);
        if (out)
            *out = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
        return process.exitCode();
    };
    QString printed;
    ASSERT_EQ(cli({s("site-menu"), s("--day"), kDayText}, &printed), 0);
    const QString inFood = QDir(foodFolder()).filePath(s("2025-03-05-sm.xlsx"));
    EXPECT_EQ(printed, inFood);
    const QStringList first = dumpWorkbook(inFood);

    // A second run replaces the file whole: a day with fewer dishes leaves no old row.
    session.NachUsl(kDayText);
    session.tables().setColumn(TableNames::dishTable(s("Полдник"), s("Выпечка")), s("Выбор"), s("0"));
    session.close();
    ASSERT_EQ(cli({s("site-menu"), s("--day"), kDayText}), 0);
    const QStringList second = dumpWorkbook(inFood);
    EXPECT_EQ(second.size(), first.size() - 10);
    EXPECT_FALSE(second.join(QLatin1Char('\n')).contains(s("Булочка")));

    ASSERT_EQ(cli({s("site-menu"), s("--day"), kDayText, s("--out"), s("выгрузка")}, &printed), 0);
    EXPECT_EQ(printed, QDir(folder.path()).filePath(s("выгрузка/2025-03-05-sm.xlsx")));
    EXPECT_EQ(dumpWorkbook(printed), second);

    EXPECT_NE(cli({s("site-menu"), s("--day"), s("06.03.2025")}), 0); // no such day
    EXPECT_NE(cli({s("site-menu"), s("--day")}), 0);
    EXPECT_EQ(SiteMenuFile::fileName(QDate(2026, 1, 9)), s("2026-01-09-sm.xlsx"));
}

} // namespace
