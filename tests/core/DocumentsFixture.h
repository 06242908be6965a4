/*
 * Builds a small canteen in an empty base and offers helpers that check generated documents byte
 * for byte against hand-written expected files. SetUp fills the tables inside one transaction,
 * then reloads the settings and sets the organization and kind. Finally it runs the recalculation
 * steps, so each test starts from ready prices and weights. expected() joins pieces of the data
 * files and turns their line breaks into the documents' separators in Windows-1251. expectFile()
 * then compares bytes and, on a mismatch, reports the first differing line. The shared members
 * folder, dialogue and session must be declared in this order, because the session is built from
 * the other two.
 */
#pragma once

#include "TestFolder.h"
#include "TestSection.h"
#include "core/Session.h"
#include "core/calc/Products.h"
#include "core/calc/Recalculation.h"
#include "core/dishes/DishBase.h"
#include "core/menu/MenuStructure.h"
#include "core/settings/BaseSettings.h"
#include "core/settings/Organization.h"
#include "core/settings/Signatures.h"
#include "core/store/TableNames.h"
#include "core/store/Transaction.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <gtest/gtest.h>
#include <ostream>

// A small canteen whose documents were written out by hand (tests/data/documents).
//   Завтрак (id 1), money 2 decimals, weights 3 and 3 decimals
//   products (№, unit, price, markup, stock card): Молоко 1 л 80 0 К-1, Крупа 2 кг 50 100 К-2,
//            Сахар 3 кг 0 0, Соль (no dish uses it)
//   Каши, all chosen:  Каша овсяная (10 portions): Молоко 0,15625  Крупа 0,0725  Сахар 0,005
//                      Каша «манная» <с> & "маслом" (5): Молоко 0,2
//                      Какао (4): Молоко 0,1
//   Напитки:           Чай (20 portions, not chosen): Сахар 0,01
// The documents are made for 05.03.2025 from the general base.
class DocumentsFixture : public ::testing::Test
{
protected:
    // This turns UTF-8 literals into QString, so the Cyrillic text in the tables reads as written.
    static QString s(const char *text) { return QString::fromUtf8(text); }

    // The steps run in order. build writes the settings rows and signatures straight into tables,
    // and reloadSettings comes only after it.
    void SetUp() override
    {
        folder.makeEmptyBase();
        session.openBase(QString());
        build();
        session.reloadSettings();
        // The name holds a quote, an ampersand, angle brackets and a degree sign. It also holds an
        // emoji, which has no Windows-1251 code.
        session.state().organizationName = s("ООО \"Школьное питание\" & <К°> 😀");
        session.selectKind(s("Завтрак"));
        // Prices with markup and weights of all portions are worked out as
        // prices and weights are typed; dish prices and totals are left to the documents.
        Recalculation(session).runSteps(s("101000"), s("Завтрак"), s("Завтрак"));
        // Progress texts from SetUp are dropped, so a test sees only those its own steps produce.
        dialogue.progressTexts.clear();
    }

    // All writes share one transaction, which is committed at the end. The row ids used below
    // (products 1–4, Каши dishes 1–3 and Напитки dish 1) assume ids are handed out in the order
    // things are added.
    void build()
    {
        Transaction t(session.db());
        MenuStructure menu(session);
        Products products(session);
        DishBase dishes(session);
        for (const char *p : {"Молоко", "Крупа", "Сахар", "Соль"})
            products.addProduct(s(p));
        menu.addKindRows(s("Завтрак"));
        menu.addSectionRows(s("Завтрак"), s("Каши"));
        menu.addSectionRows(s("Завтрак"), s("Напитки"));
        for (const char *d : {"Каша овсяная", "Каша «манная» <с> & \"маслом\"", "Какао"})
            dishes.addDish(s("Завтрак"), s("Каши"), s(d));
        dishes.addDish(s("Завтрак"), s("Напитки"), s("Чай"));
        // Row i describes product id i+1. The fourth product, Соль, has no number and no stock
        // card.
        const struct
        {
            const char *number, *unit, *price, *markup, *card;
        } productRows[] = {{"1", "л", "80", "0", "К-1"},
                           {"2", "кг", "50", "100", "К-2"},
                           {"3", "кг", "0", "0", ""},
                           {"", "кг", "20", "0", ""}};
        for (int i = 0; i < 4; ++i) {
            const QString id = QString::number(i + 1);
            requisition(s("№"), id, s(productRows[i].number));
            requisition(s("Единицы измерения"), id, s(productRows[i].unit));
            requisition(s("Цена_num_1"), id, s(productRows[i].price));
            requisition(s("Наценка_num_1"), id, s(productRows[i].markup));
            requisition(s("НомерКарт_num_1"), id, s(productRows[i].card));
        }
        // Every dish gets the same section label and the same Б and Ж values. У is always set to
        // "нет", which is not a number.
        const struct
        {
            const Section *section;
            const char *id, *chosen, *portions, *yield, *calories, *recipe;
        } dishRows[] = {{&porridges, "1", "1", "10", "200", "226,4", "173"},
                        {&porridges, "2", "1", "5", "150/5", "180", "181"},
                        {&porridges, "3", "1", "4", "200", "118,6", "382"},
                        {&drinks, "1", "0", "20", "200", "28", "376"}};
        for (const auto &d : dishRows) {
            const QString id = s(d.id);
            dish(*d.section, s("Выбор"), id, s(d.chosen));
            dish(*d.section, s("Порций"), id, s(d.portions));
            dish(*d.section, s("Выход"), id, s(d.yield));
            dish(*d.section, s("Калорийность"), id, s(d.calories));
            dish(*d.section, s("Номер блюда"), id, s(d.recipe));
            dish(*d.section, s("Раздел"), id, s("Горячее блюдо"));
            dish(*d.section, s("Б"), id, s("6,8"));
            dish(*d.section, s("Ж"), id, s("8"));
            dish(*d.section, s("У"), id, s("нет"));
        }
        // Only part-1 weights are set; part 2 keeps the zeros a new dish starts with.
        weight(porridges, "1", "1", "0,15625");
        weight(porridges, "1", "2", "0,0725");
        weight(porridges, "1", "3", "0,005");
        weight(porridges, "2", "1", "0,2");
        weight(porridges, "3", "1", "0,1");
        weight(drinks, "1", "3", "0,01");
        for (const auto &[row, value] : {std::pair{6, "2"}, {7, "3"}, {8, "3"}})
            writeSetting(session.tables(), s("set_2"), row, s(value));
        for (const auto &[row, value] : {std::pair{7, "1"}, {8, "0315006"}, {9, "0330501"}, {10, "12345678"}})
            writeSetting(session.tables(), s("set_1"), row, s(value));
        Signatures(session).writeRow(s("1"), signatures());
        t.commit();
    }

    // The order of the fourteen texts is the order in which writeRow receives them.
    static QStringList signatures()
    {
        return {s("Пищеблок"),         s("Склад"),
                s("Питание учащихся"), s("Директор"),
                s("Иванова И. И."),    s("Петрова А. Н."),
                s("Соколова Е. В."),   s("Кладовщик"),
                s("Сидорова О. П."),   s("Шеф-повар"),
                s("Кузнецова М. А."),  s("Орлова Н. С."),
                s("Белова О. И."),     s("Завтрак 1–4 классы")};
    }

    using Section = TestSection;

    void requisition(const QString &column, const QString &product, const QString &value)
    {
        session.tables().writeCell(TableName{TableNames::kRequisitionTable}, ColumnName{column}, product, value);
    }
    void dish(const Section &sec, const QString &column, const QString &id, const QString &value)
    {
        session.tables().writeCell(TableName{sec.dishes()}, ColumnName{column}, id, value);
    }
    // Writes the part-1 weight of one product for one dish in the section's grammage table.
    void weight(const Section &sec, const char *dishId, const char *product, const char *value)
    {
        session.tables().writeCell(TableName{sec.gram()}, ColumnName{TableNames::dishColumn(s(dishId), 1)}, s(product),
                                   s(value));
    }

    // The expected file: the pieces of tests/data/documents joined, each line
    // break standing for the document's separator — a lone CR (`cardFile`
    // false; the last one is the file's closing CR LF) or CR LF (cards) —
    // in Windows-1251.
    static QByteArray expected(const QStringList &pieces, bool cardFile = false)
    {
        // The pieces are joined in the order given. For a non-card file, "a\nb\n" becomes
        // "a\rb\r", then the chop gives "a\rb", and appending the ending gives "a\rb\r\n".
        QString text;
        for (const QString &piece : pieces) {
            QFile f(QStringLiteral(VEDORIN_TEST_DATA_DIR "/documents/") + piece);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << piece.toStdString();
            text += QString::fromUtf8(f.readAll());
        }
        if (cardFile) {
            text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        } else {
            text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
            text.chop(1);
            text += QStringLiteral("\r\n");
        }
        // hasError is set if any character of the expected text has no Windows-1251 code.
        QStringEncoder cp1251("windows-1251");
        const QByteArray bytes = cp1251.encode(text);
        EXPECT_FALSE(cp1251.hasError());
        return bytes;
    }

    // The file holds exactly `want`; otherwise the first differing line is shown.
    static void expectFile(const QString &path, const QByteArray &want)
    {
        const QByteArray got = fileBytes(path);
        if (got == want)
            return;
        // Each side gets its own decoder, because a QStringDecoder keeps state between calls.
        QStringDecoder a("windows-1251");
        QStringDecoder b("windows-1251");
        // Lines are split on CR only. In card files this leaves an LF at the start of each line
        // after the first, on both sides alike.
        const QStringList gotLines = QString(a.decode(got)).split(QLatin1Char('\r'));
        const QStringList wantLines = QString(b.decode(want)).split(QLatin1Char('\r'));
        qsizetype i = 0;
        while (i < gotLines.size() && i < wantLines.size() && gotLines.at(i) == wantLines.at(i))
            ++i;
        // value() returns an empty string past the end, so when one file is shorter, its side of
        // the report shows empty.
        ADD_FAILURE() << path.toStdString() << " differs at line " << i + 1
                      << ":\n  got:  " << gotLines.value(i).toStdString()
                      << "\n  want: " << wantLines.value(i).toStdString();
    }

    // If the file cannot be opened, the failure is recorded and the returned bytes are empty.
    static QByteArray fileBytes(const QString &path)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        return f.readAll();
    }

    // This is where the documents for the day and the Завтрак kind are expected to be written.
    QString kindFolder() const { return folder.path() + s("/base/05.03.2025/menu/Завтрак/"); }

    // build and the weight and dish helpers use these two sections.
    const Section porridges{s("Завтрак"), s("Каши")};
    const Section drinks{s("Завтрак"), s("Напитки")};
    const QString day = s("05.03.2025");

    TestFolder folder;
    ScriptedDialogue dialogue;
    Session session{folder.path(), dialogue};
};
