/*
 * Tests how documents are written, each checked against fixtures or fixed strings. AnsiText is
 * checked against Qt's own Windows-1251 encoder. DayDocuments is checked for a day's HTML files
 * and workbook, including the paths where the user says no or where a folder or workbook cannot be
 * made. MenuFragment's published markup and CalculationCards' per-dish cards are also checked. The
 * session, dialogue, folder, day and expected-file helpers come from DocumentsFixture, and the
 * card tests recalculate the day in SetUp before any card is written.
 */
#include "DocumentsFixture.h"
#include "core/calc/Recalculation.h"
#include "core/documents/AnsiText.h"
#include "core/documents/CalculationCards.h"
#include "core/documents/DayDocuments.h"
#include "core/documents/DocumentContext.h"
#include "core/documents/MenuFragment.h"
#include "core/store/StoreError.h"

#include <QDir>
#include <QProcess>

namespace {

// Decodes the UTF-8 source literals, most of them Cyrillic, into QString so comparisons see the
// same text the code writes.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

QStringList filesIn(const QString &folder)
{
    // Lists only files, not folders, sorted by name, so a test can compare against an ordered
    // list.
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

TEST(AnsiTextTest, EveryCharacterTheCodePageHoldsIsOneByteTheRestAreReferences)
{
    // Qt's own encoder is the reference for what Windows-1251 holds; it only
    // flags the others, so they are checked one by one.
    int held = 0;
    // Covers every code point from 1 up to the surrogate range; a lone surrogate cannot be encoded
    // on its own.
    for (char16_t u = 1; u < 0xD800; ++u) {
        const QString one(QChar{u});
        // A fresh encoder for each character keeps an error flagged on one character from carrying
        // over to the next check.
        QStringEncoder qt("windows-1251");
        const QByteArray reference = qt.encode(one);
        const QByteArray ours = AnsiText::toWindows1251(one);
        if (qt.hasError()) {
            // A character the code page lacks becomes a decimal numeric reference, e.g. U+00FC
            // gives "&#252;".
            EXPECT_EQ(ours, "&#" + QByteArray::number(int(u)) + ";") << int(u);
        } else {
            EXPECT_EQ(ours, reference) << int(u);
            ++held;
        }
    }
    // The loop starts at 1, so this count of one-byte characters leaves out code 0.
    EXPECT_EQ(held, 255);
    // The emoji lies outside the BMP and becomes one reference for the whole code point, not two
    // for its surrogates.
    EXPECT_EQ(AnsiText::toWindows1251(s("€ № «Щи» 😀 ü")), QByteArray("\x88 \xB9 \xAB\xD9\xE8\xBB &#128512; &#252;"));
}

class DayDocumentsTest : public DocumentsFixture
{
};

TEST_F(DayDocumentsTest, WritesTheKindsDocumentsByteForByte)
{
    // Answers yes to the question create asks before it replaces an earlier menu for the date.
    dialogue.answers = {true};
    const DayDocumentsResult r = DayDocuments(session).create(day);
    ASSERT_TRUE(r.done);
    EXPECT_EQ(
        dialogue.questions,
        QStringList{s("Создать меню на 05.03.2025?\rРанее созданное меню на эту дату будет удалено.\rПродолжить?")});
    EXPECT_EQ(filesIn(kindFolder()),
              (QStringList{s("Каши.html"), s("Меню.html"), s("Напитки.html"), s("Требование-накладная.html")}));
    // Each expected file is the shared style fixture followed by the document's own body fixture.
    expectFile(kindFolder() + s("Требование-накладная.html"), expected({s("style.txt"), s("m11-day.txt")}));
    expectFile(kindFolder() + s("Каши.html"), expected({s("style.txt"), s("section-three-dishes.txt")}));
    expectFile(kindFolder() + s("Напитки.html"), expected({s("style.txt"), s("section-no-dish.txt")}));
    expectFile(kindFolder() + s("Меню.html"), expected({s("style.txt"), s("day-menu-logo.txt")}));
    EXPECT_TRUE(QFile::exists(folder.path() + s("/base/05.03.2025/excel/05.03.2025_Завтрак.xlsx")));
    EXPECT_TRUE(r.workbookFailure.isEmpty());
    // After the recalculation's own texts.
    const QStringList documentTexts = {s("Создаем Требование-накладную"),
                                       s("Создаем Меню-требование\rРаздел: Завтрак\rПодраздел: Каши"),
                                       s("Создаем Меню-требование\rРаздел: Завтрак\rПодраздел: Напитки"),
                                       s("Создаем Меню\rФормируем форму Excel"),
                                       s("Создаем печатную форму меню"),
                                       QString(), // the menu fragment's own end
                                       QString()};
    // Only the tail is compared because the recalculation's progress texts come first; the
    // assertion keeps the mid start from going negative.
    ASSERT_GT(dialogue.progressTexts.size(), documentTexts.size());
    EXPECT_EQ(dialogue.progressTexts.mid(dialogue.progressTexts.size() - documentTexts.size()), documentTexts);
    EXPECT_EQ(dialogue.messages, QStringList{s("Меню сформировано")});
}

TEST_F(DayDocumentsTest, WithoutTheLogoTheDayMenuBeginsWithTheOrganisation)
{
    // The value is written straight to the table, and reloadSettings makes the session read it
    // before the documents are written.
    writeSetting(session.tables(), s("set_1"), 7, s("0"));
    session.reloadSettings();
    DayDocuments(session).write(day);
    QByteArray withLogo = expected({s("style.txt"), s("day-menu-logo.txt")});
    const QByteArray logoLine = "<div class=\"img-wrap\"><img src=\"..\\..\\..\\..\\logo.jpg\" alt=\"\"></div>\r";
    // Asserting the line is present keeps the replace below from silently doing nothing.
    ASSERT_TRUE(withLogo.contains(logoLine));
    expectFile(kindFolder() + s("Меню.html"), withLogo.replace(logoLine, QByteArray()));
}

TEST_F(DayDocumentsTest, ADayWithoutRequestedProductsAndWithoutAMenuTitle)
{
    // With every porridge unchosen, no product is requested for the day.
    for (const char *id : {"1", "2", "3"})
        dish(porridges, s("Выбор"), s(id), s("0"));
    Signatures(session).write(s("Завтрак"), 14, QString());
    DayDocuments(session).write(day);
    expectFile(kindFolder() + s("Требование-накладная.html"), expected({s("style.txt"), s("m11-no-products.txt")}));
}

TEST_F(DayDocumentsTest, AnyAnswerButYesWritesNothing)
{
    // A no answer must leave no day folder and show no message.
    dialogue.answers = {false};
    EXPECT_FALSE(DayDocuments(session).create(day).done);
    EXPECT_FALSE(QDir(folder.path() + s("/base/05.03.2025")).exists());
    EXPECT_TRUE(dialogue.messages.isEmpty());
}

TEST_F(DayDocumentsTest, AWorkbookThatCannotBeSavedIsToldAndTheMenuIsStillWritten)
{
    // A folder where the workbook should go: it can be neither deleted nor replaced.
    ASSERT_TRUE(QDir().mkpath(folder.path() + s("/base/05.03.2025/excel/05.03.2025_Завтрак.xlsx/x")));
    const DayDocumentsResult r = DayDocuments(session).write(day);
    EXPECT_FALSE(r.workbookFailure.isEmpty());
    EXPECT_TRUE(QFile::exists(kindFolder() + s("Меню.html")));
    ASSERT_EQ(dialogue.messages.size(), 1);
    EXPECT_TRUE(dialogue.messages.at(0).startsWith(s("Меню сформировано\nФайл Excel не сохранён: ")))
        << dialogue.messages.at(0).toStdString();
    // Told in the user's words, not the library's or the system's English.
    EXPECT_TRUE(dialogue.messages.at(0).endsWith(s("на этом месте лежит папка")))
        << dialogue.messages.at(0).toStdString();
    // The failed save must leave no partial or temporary file behind.
    EXPECT_EQ(filesIn(folder.path() + s("/base/05.03.2025/excel")), QStringList());
}

TEST_F(DayDocumentsTest, AFolderThatCannotBeMadeEndsTheRunWithItsName)
{
    // A plain file named menu stands where the folder must be made, so making that folder fails.
    QDir().mkpath(folder.path() + s("/base/05.03.2025"));
    QFile blocker(folder.path() + s("/base/05.03.2025/menu"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        DayDocuments(session).write(day);
        // Reached only when write returns without throwing.
        FAIL() << "no error";
    } catch (const StoreError &e) {
        EXPECT_TRUE(e.message().contains(s("menu"))) << e.message().toStdString();
    }
}

TEST_F(DayDocumentsTest, TheWorkbookHoldsTheMenuCellByCell)
{
    DishBase(session).addDish(s("Завтрак"), s("Напитки"), s("Компот"));
    dish(drinks, s("Выбор"), s("1"), s("1"));
    dish(drinks, s("Выбор"), s("2"), s("1"));
    dish(drinks, s("Выход"), s("2"), s("200"));
    weight(drinks, "1", "1", "0,0025");
    weight(drinks, "2", "2", "0,004");
    DayDocuments(session).write(day);
    QProcess python;
    // The script checks the workbook's cells and exits 0 when they match; its output is printed on
    // failure.
    python.start(s("/usr/bin/python3"), {s(VEDORIN_TEST_DATA_DIR "/documents/check_workbook.py"),
                                         folder.path() + s("/base/05.03.2025/excel/05.03.2025_Завтрак.xlsx")});
    ASSERT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardOutput().toStdString()
                                    << python.readAllStandardError().toStdString();
}

TEST_F(DayDocumentsTest, ThePublishedFragmentHasNoLineBreaks)
{
    const QVector<MenuSection> none;
    // With no sections, only the header row is produced, and it carries no line breaks.
    EXPECT_EQ(MenuFragment::html(none, s("Обед"), QString(), 1, 2),
              s("<table  class=\"cwdtable\" cellspacing=\"0\" cellpadding=\"1\" border=\"1\"><tr><th  "
                "colspan=\"3\">Обед</th></tr></table><br><br>"));
    // A line break appears only where the caller passes one in.
    EXPECT_EQ(MenuFragment::html(none, QString(), s("\r"), 0, 2), s("<div id=\"tip7\"></div><br>\r"));
    Recalculation(session).runSteps(s("010000"), s("Завтрак"), s("Завтрак"));
    const DocumentContext c = DocumentContext::of(session, day);
    const QString published = MenuFragment::dayMenu(session, c, QString(), 1);
    // Quotes, angle brackets and ampersands are escaped while guillemets stay; the last row sums
    // the prices, 19,75 + 16,00 + 8,00 = 43,75.
    EXPECT_EQ(published,
              s("<table  class=\"cwdtable\" cellspacing=\"0\" cellpadding=\"1\" border=\"1\"><tr><th  "
                "colspan=\"3\">Завтрак 1–4 классы</th></tr><tr><td colspan=\"3\"><div "
                "id=\"tip5\">Каши</div></td></tr><tr><td>Каша овсяная</td><td>200</td><td>19,75</td></tr><tr><td>Каша "
                "«манная» &lt;с&gt; &amp; &quot;маслом&quot;</td><td>150/5</td><td>16,00</td></tr><tr><td>Какао</"
                "td><td>200</td><td>8,00</td></tr><tr><td colspan=\"2\"></td><td>43,75</td></tr></table><br><br>"));
    // Building the fragment alone writes no workbook.
    EXPECT_FALSE(QFile::exists(folder.path() + s("/base/05.03.2025/excel/05.03.2025_Завтрак.xlsx")));
}

class CalculationCardsTest : public DocumentsFixture
{
protected:
    void SetUp() override
    {
        DocumentsFixture::SetUp();
        Recalculation(session).runSteps(s("010101"), s("Завтрак"), s("Завтрак"));
        session.selectSection(s("Каши"));
        // Cleared so that tests see only the texts the cards produce.
        dialogue.progressTexts.clear();
    }
    CalculationCards cards()
    {
        // A fixed clock makes the card's time stamp the same on every run, which the byte-for-byte
        // compare needs.
        return CalculationCards(session, [] { return QDateTime(QDate(2025, 3, 5), QTime(14, 7, 45)); });
    }
    QString cardFolder(const char *section = "Каши") const
    {
        return folder.path() + s("/base/05.03.2025/calc/Завтрак/") + s(section) + QLatin1Char('/');
    }
};

TEST_F(CalculationCardsTest, TheCardOfADishByteForByte)
{
    const QString path = cards().writeCard(day, s("1"));
    EXPECT_EQ(path, cardFolder() + s("Каша овсяная.html"));
    expectFile(path, expected({s("card-style.txt"), s("card.txt")}, true));
    EXPECT_EQ(dialogue.messages, QStringList{s("Калькуляционная карточка сфорирована")});
}

TEST_F(CalculationCardsTest, TheSalePriceIsShownRoundedToTheMoneyDecimals)
{
    // A price of 0,004 rounds to 0,00 at two decimals.
    dish(porridges, s("Цена 1 п"), s("1"), s("0,004"));
    const QString path = cards().writeCard(day, s("1"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(AnsiText::fromWindows1251(file.readAll())
                    .contains(s("Цена продажи блюда,  руб.коп.</td>\r\n<td colspan=\"3\">0,00</td>")));
}

TEST_F(CalculationCardsTest, FileNamesLeaveOutTheTenCharacters)
{
    const struct
    {
        const char *dish, *file;
    } cases[] = {{"Суп «Харчо»/острый", "Суп Харчо»острый.html"},
                 {"<>:«/\\|?*\"", ".html"},
                 {"Каша «манная» <с> & \"маслом\"", "Каша манная» с & маслом.html"},
                 {"..", "...html"}};
    for (const auto &c : cases)
        EXPECT_EQ(CalculationCards::fileName(s(c.dish)), s(c.file)) << c.dish;
    // Both dots and colons go, leaving only the digits of date and time.
    EXPECT_EQ(CalculationCards::withoutDotsAndColons(s("05.03.202514:07:45")), s("05032025140745"));
}

TEST_F(CalculationCardsTest, TheSelectedDishIsRefusedWithoutAPriceOrPortions)
{
    // Dish 2 gets zero portions and dish 3 an empty price; an empty id stands for no dish
    // selected.
    dish(porridges, s("Порций"), s("2"), s("0"));
    dish(porridges, s("Цена 1 п"), s("3"), QString());
    const struct
    {
        const char *id, *says;
    } cases[] = {{"", "Вы не выбрали блюдо"},
                 {"3", "У выбранного блюда отсутствует цена за 1п"},
                 {"2", "У выбранного блюда не указано количество порций"}};
    for (const auto &c : cases) {
        dialogue.messages.clear();
        EXPECT_TRUE(cards().writeCard(day, s(c.id)).isEmpty()) << c.says;
        EXPECT_EQ(dialogue.messages, QStringList{s(c.says)});
    }
    // A refused card must not create the section folder.
    EXPECT_FALSE(QDir(cardFolder()).exists());
}

TEST_F(CalculationCardsTest, BulkCardsSkipDishesWithoutPriceOrPortionsAndSayItOnce)
{
    // Every dish qualifies: every card is written and nothing is said.
    EXPECT_EQ(cards().writeAllCards(day).size(), 3);
    EXPECT_TRUE(dialogue.messages.isEmpty());
    EXPECT_EQ(filesIn(cardFolder()).size(), 3);

    // Dish 2 has no portions and dish 3 is no longer chosen, so only dish 1 qualifies; the skip is
    // reported once in the success message.
    dish(porridges, s("Порций"), s("2"), s("0"));
    dish(porridges, s("Выбор"), s("3"), s("0"));
    const QStringList chosen = cards().writeChosenCards(day);
    EXPECT_EQ(chosen, QStringList{cardFolder() + s("Каша овсяная.html")});
    EXPECT_EQ(dialogue.messages,
              QStringList{s("Калькуляционная карточка сфорирована\r\nТе блюда, у которых отсутствует цена за 1п или "
                            "не указано количество порций, не были расчитаны")});

    // No chosen dish: nothing written, nothing said.
    session.selectSection(s("Напитки"));
    // Cleared so the empty check covers only the next call.
    dialogue.messages.clear();
    EXPECT_TRUE(cards().writeChosenCards(day).isEmpty());
    EXPECT_TRUE(dialogue.messages.isEmpty());
    // With nothing chosen, not even the section folder is made.
    EXPECT_FALSE(QDir(cardFolder("Напитки")).exists());
}
