/*
 * Tests adding, renaming, copying and deleting menu kinds and their sections through MenuStructure
 * and MenuEditing, on a small base whose kinds hold figures in every table and column they own.
 * Canteen builds that base once into a static template, copies it into a fresh test folder for
 * each instance and opens the copy. Its dump and kindContent turn the base into text, so each test
 * compares the text taken before and after a command. Refusals and engine failures must leave the
 * dump unchanged with structureChanged still 0. Successful commands must move or copy every owned
 * figure and leave brokenTies empty.
 */
#include "core/menu/MenuEditing.h"

#include "BaseDump.h"
#include "BaseTies.h"
#include "TestFolder.h"
#include "core/Session.h"
#include "core/menu/MenuStructure.h"
#include "core/settings/Signatures.h"
#include "core/store/Database.h"
#include "core/store/SqlName.h"
#include "core/store/TableNames.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Mode = MenuEditing::Mode;

// Завтрак is filled first and has id 1, Обед has id 2; the checks on new ids (3) and on the
// deleted kind's row 1 rely on this.
const QString kBreakfast = QStringLiteral("Завтрак");
const QString kLunch = QStringLiteral("Обед");

// The tiny base (Завтрак: Каши, Напитки; Обед: Супы) with figures in every
// place a kind owns: requisition columns, signatures, dish rows, grammages.
struct Canteen
{
    // session is built in the initializer list after folder and dialogue, which are declared
    // before it; only then is the template copied in, and openBase opens that copy.
    Canteen() : session(folder.path(), dialogue)
    {
        QDir().mkpath(folder.path() + QStringLiteral("/base"));
        QFile::copy(templateBase(), folder.path() + QStringLiteral("/base/data.bcs"));
        session.openBase(QString());
    }

    // Building the base takes a while; it is built once and copied.
    static QString templateBase()
    {
        // Static locals: the folder outlives every test, so the template file stays on disk, and
        // the lambda runs only on the first call, so the base is built and filled once per test
        // run.
        static TestFolder folder;
        static const QString path = [] {
            folder.makeTinyBase();
            SilentDialogue quiet;
            Session s(folder.path(), quiet);
            s.openBase(QString());
            fill(s, kBreakfast, 1);
            fill(s, kLunch, 2);
            // The session is closed before the path is returned, so every copy is taken of a
            // closed base.
            s.close();
            return folder.path() + QStringLiteral("/base/data.bcs");
        }();
        return path;
    }

    // Gives each kind distinct figures derived from seed. A requisition cell reads seed*10+p, then
    // a comma and the prefix length: for Завтрак (seed 1), product 3 and prefix Цена the cell is
    // 13,4. Each dish gets 20+seed portions and a Выбор of 1, and its first grammage column gets
    // 0,seed in the row with id 2.
    static void fill(Session &s, const QString &kind, int seed)
    {
        TableAccess &t = s.tables();
        const QString id = MenuStructure(s).kindId(kind);
        for (int p = 1; p <= 4; ++p) {
            const QString product = QString::number(p);
            for (const QString &prefix : TableNames::kKindColumnPrefixes)
                t.writeCell(TableName{TableNames::kRequisitionTable}, ColumnName{TableNames::kindColumn(prefix, id)},
                            product, QStringLiteral("%1,%2").arg(seed * 10 + p).arg(prefix.size()));
        }
        QStringList signatures;
        // One signature per field, each naming its kind and field number, so the rows of two kinds
        // never match.
        for (int k = 1; k <= Signatures::kFields; ++k)
            signatures << QStringLiteral("%1 подпись %2").arg(kind).arg(k);
        Signatures(s).writeRow(id, signatures);
        for (const QString &section : s.sections(kind)) {
            const QString dishes = TableNames::dishTable(kind, section);
            for (const QString &dish : t.columnValues(TableName{dishes}, ColumnName{QStringLiteral("id")})) {
                t.writeCell(TableName{dishes}, ColumnName{QStringLiteral("Порций")}, dish, QString::number(20 + seed));
                t.writeCell(TableName{dishes}, ColumnName{QStringLiteral("Выбор")}, dish, QStringLiteral("1"));
                t.writeCell(TableName{TableNames::gramTable(kind, section)},
                            ColumnName{TableNames::dishColumn(dish, 1)}, QStringLiteral("2"),
                            QStringLiteral("0,%1").arg(seed));
            }
        }
    }

    // MenuStructure and MenuEditing are built afresh on every call, over the same session.
    MenuStructure menu() { return MenuStructure(session); }
    MenuEditing editing() { return MenuEditing(session); }
    Database &db() { return session.db(); }
    std::string dump() { return dumpBase(session.db()); }

    // Everything a kind owns, told without its name or id, so that a renamed
    // or copied kind can be compared with the original.
    std::string kindContent(const QString &kind)
    {
        // Tables are taken per section in session.sections order, signatures are joined by |, and
        // the requisition columns are chosen by the kind's id and ordered by product id. Equal
        // content therefore gives equal text whatever the kind is called.
        const QString id = menu().kindId(kind);
        std::string text = "sections\n" + dumpTable(db(), TableNames::sectionTable(kind));
        for (const QString &s : session.sections(kind))
            text += "dishes of " + s.toStdString() + '\n' + dumpTable(db(), TableNames::dishTable(kind, s)) +
                    "grammage of " + s.toStdString() + '\n' + dumpTable(db(), TableNames::gramTable(kind, s));
        text += "signatures\n" + Signatures(session).readRow(id).join(QLatin1Char('|')).toStdString() + '\n';
        QStringList columns;
        for (const QString &prefix : TableNames::kKindColumnPrefixes)
            columns << sqlName(TableNames::kindColumn(prefix, id));
        text += "requisition\n";
        for (const QStringList &row : db().query(QStringLiteral("SELECT ") + columns.join(QLatin1Char(',')) +
                                                 QStringLiteral(" FROM \"Nakladnaya\" ORDER BY id"))
                                          .rows)
            text += row.join(QLatin1Char('|')).toStdString() + '\n';
        return text;
    }

    // Declared before session so that both exist when the constructor's initializer list builds
    // it.
    TestFolder folder;
    ScriptedDialogue dialogue;
    Session session;
};

class MenuEditingTest : public ::testing::Test
{
protected:
    // Each test gets its own Canteen and so its own copy of the template base.
    Canteen c;
};

// Each refusal of adding, renaming, copying or deleting says its text and
// leaves every table and column exactly as it was.
struct RefusalCase
{
    const char *what;
    std::function<bool(Canteen &)> act;
    QString message; // empty: the command stops without a message
};

TEST_F(MenuEditingTest, RefusalsLeaveTheBaseAsItWas)
{
    const QString kindLong = QStringLiteral("Длина имени раздела не может бльше 30 символов");
    const QString kindChars = QStringLiteral("Имя раздела может содержать только буквы, цифры, знак пробела и тере");
    const QString sectionLong = QStringLiteral("Длина имени подраздела не может бльше 30 символов");
    const QString sectionChars =
        QStringLiteral("Имя подраздела может содержать только буквы, цифры, знак пробела и тере");
    const QString empty = QStringLiteral("Название не может быть пустым");
    const QString duplicate = QStringLiteral("Такое название уже есть");
    // 31 letters, one over the 30 accepted in AddedKindOwnsItsColumnsAndSignatureRow. a30dot is
    // just as long but also holds a dot, so the message it gets shows whether the length or the
    // character check comes first.
    const QString a31(31, QChar(0x0410));
    const QString a30dot = QString(30, QChar(0x0410)) + QLatin1Char('.');

    // Each helper returns a command to run later on the test's Canteen. kindCmd and sectionCmd
    // always act on Завтрак and its Каши.
    auto addKind = [](const QString &n) { return [n](Canteen &c) { return c.menu().addKind(n); }; };
    auto addSection = [](const QString &k, const QString &n) {
        return [k, n](Canteen &c) { return c.menu().addSection(k, n); };
    };
    auto kindCmd = [](Mode m, const QString &n) {
        return [m, n](Canteen &c) { return c.editing().renameKind(m, kBreakfast, n); };
    };
    // With Mode::Copy the last argument of renameSection is the target kind, not a new name, as
    // SectionCopiedIntoAnotherKind shows.
    auto sectionCmd = [](Mode m, const QString &n) {
        return [m, n](Canteen &c) { return c.editing().renameSection(m, kBreakfast, QStringLiteral("Каши"), n); };
    };

    const std::vector<RefusalCase> cases = {
        // Adding: length before characters, both before empty and duplicate.
        {"add kind, 31 characters", addKind(a31), kindLong},
        {"add kind, 31 characters with a dot", addKind(a30dot), kindLong},
        {"add kind with a dot", addKind(QStringLiteral("Обед.")), kindChars},
        {"add kind with Ё", addKind(QStringLiteral("Ёлка")), kindChars},
        {"add kind with an apostrophe", addKind(QStringLiteral("O'Brien")), kindChars},
        {"add kind, empty", addKind(QString()), empty},
        {"add kind in other case", addKind(QStringLiteral("ЗАВТРАК")), duplicate},
        {"add section, no kind selected", addSection(QString(), QStringLiteral("Салаты")),
         QStringLiteral("Вы не указали вид меню")},
        {"add section, 31 characters", addSection(kLunch, a31), sectionLong},
        {"add section with an underscore", addSection(kLunch, QStringLiteral("Суп_2")), sectionChars},
        {"add section, empty", addSection(kLunch, QString()), empty},
        {"add section in other case", addSection(kBreakfast, QStringLiteral("НАПИТКИ")), duplicate},
        // Renaming and copying: characters before length, then empty, duplicate.
        {"rename kind, 31 characters with a dot", kindCmd(Mode::Rename, a30dot), kindChars},
        {"rename kind, 31 characters", kindCmd(Mode::Rename, a31), kindLong},
        {"rename kind, empty", kindCmd(Mode::Rename, QString()), empty},
        {"rename kind to its own name", kindCmd(Mode::Rename, kBreakfast), duplicate},
        {"rename kind to its own name in other case", kindCmd(Mode::Rename, QStringLiteral("завтрак")), duplicate},
        {"rename kind to another kind", kindCmd(Mode::Rename, QStringLiteral("ОБЕД")), duplicate},
        {"copy kind, empty", kindCmd(Mode::Copy, QString()), empty},
        {"copy kind with a slash", kindCmd(Mode::Copy, QStringLiteral("Обед/2")), kindChars},
        {"copy kind onto another kind", kindCmd(Mode::Copy, QStringLiteral("обед")), duplicate},
        {"rename section with !", sectionCmd(Mode::Rename, QStringLiteral("Каши!")), sectionChars},
        {"rename section, 31 characters", sectionCmd(Mode::Rename, a31), sectionLong},
        {"rename section, empty", sectionCmd(Mode::Rename, QString()), empty},
        {"rename section to its own name", sectionCmd(Mode::Rename, QStringLiteral("КАШИ")), duplicate},
        {"rename section to a sibling", sectionCmd(Mode::Rename, QStringLiteral("напитки")), duplicate},
        {"copy section into its own kind", sectionCmd(Mode::Copy, kBreakfast), duplicate},
        {"delete kind, answered no", [](Canteen &c) { return c.editing().deleteKind(kBreakfast); }, QString()},
        {"delete section, answered no",
         [](Canteen &c) { return c.editing().deleteSection(kBreakfast, QStringLiteral("Каши")); }, QString()},
    };
    // The answers are reset to a single no before each case, so both delete commands stop at their
    // question. The questions are never cleared, so the check after the loop sees every question
    // asked by any case.
    for (const RefusalCase &rc : cases) {
        SCOPED_TRACE(rc.what);
        c.dialogue.messages.clear();
        c.dialogue.answers = {false};
        const std::string before = c.dump();
        EXPECT_FALSE(rc.act(c));
        EXPECT_EQ(c.dialogue.messages, rc.message.isEmpty() ? QStringList() : QStringList{rc.message});
        EXPECT_EQ(c.dump(), before);
        // structureChanged is not reset inside the loop, so a change counted by any one case would
        // also fail every later case.
        EXPECT_EQ(c.session.state().structureChanged, 0);
    }
    // Only the two delete cases ask anything; in each question a carriage return comes before the
    // name.
    EXPECT_EQ(c.dialogue.questions, (QStringList{QStringLiteral("Удалить вид меню \rЗавтрак?"),
                                                 QStringLiteral("Удалить раздел меню \rКаши?")}));
}

TEST(MenuStructure, SectionNeedsAKind)
{
    TestFolder folder;
    folder.makeEmptyBase();
    ScriptedDialogue dialogue;
    Session session(folder.path(), dialogue);
    session.openBase(QString());
    const std::string before = dumpBase(session.db());
    // With no kind in the base the message differs from the no-kind-selected refusal above, which
    // runs on a base that has kinds.
    EXPECT_FALSE(MenuStructure(session).addSection(QString(), QStringLiteral("Супы")));
    EXPECT_EQ(dialogue.messages, QStringList{QStringLiteral("Добавьте хотя бы один вид меню")});
    EXPECT_EQ(dumpBase(session.db()), before);
}

// A failure of the engine in the middle of a command (here a table or column
// of the new name already in the base) rolls the whole command back.
struct FailureCase
{
    const char *what;
    QString obstacle; // CREATE statement that puts something in the way
    std::function<bool(Canteen &)> act;
    // Start of the only message expected; the base-unchanged line follows it directly.
    QString failure;
};

TEST(MenuEditingFailure, EngineFailureMidwayRollsBackEverything)
{
    // Creates a one-column table under a name the command will need, so the engine fails when the
    // command reaches it.
    auto table = [](const QString &name) { return QStringLiteral("CREATE TABLE ") + sqlName(name) + " (x TEXT)"; };
    // The column Наценка_num_3 belongs to the new kind, which takes id 3. Напитки is the second
    // section of Завтрак. Each trigger aborts every update or delete on its table.
    const std::vector<FailureCase> cases = {
        {"add kind: its last requisition column is taken",
         QStringLiteral("ALTER TABLE \"Nakladnaya\" ADD COLUMN \"Наценка_num_3\" TEXT"),
         [](Canteen &c) { return c.menu().addKind(QStringLiteral("Ужин")); }, QStringLiteral("Вид меню не добавлен.")},
        {"add section: its grammage table is taken", table(TableNames::gramTable(kLunch, QStringLiteral("Салаты"))),
         [](Canteen &c) { return c.menu().addSection(kLunch, QStringLiteral("Салаты")); },
         QStringLiteral("Раздел меню не добавлен.")},
        {"rename kind: the second section's grammage table is taken",
         table(TableNames::gramTable(QStringLiteral("Ужин"), QStringLiteral("Напитки"))),
         [](Canteen &c) { return c.editing().renameKind(Mode::Rename, kBreakfast, QStringLiteral("Ужин")); },
         QStringLiteral("Вид меню не переименован.")},
        {"copy kind: the second section's grammage table is taken",
         table(TableNames::gramTable(QStringLiteral("Ужин"), QStringLiteral("Напитки"))),
         [](Canteen &c) { return c.editing().renameKind(Mode::Copy, kBreakfast, QStringLiteral("Ужин")); },
         QStringLiteral("Вид меню не скопирован.")},
        {"copy kind: the new signature row cannot be written",
         QStringLiteral("CREATE TRIGGER no_sign BEFORE UPDATE ON \"Podpisi\" BEGIN SELECT RAISE(ABORT, 'нельзя'); END"),
         [](Canteen &c) { return c.editing().renameKind(Mode::Copy, kBreakfast, QStringLiteral("Ужин")); },
         QStringLiteral("Вид меню не скопирован.")},
        {"rename section: its grammage table is taken",
         table(TableNames::gramTable(kBreakfast, QStringLiteral("Омлеты"))),
         [](Canteen &c) {
             return c.editing().renameSection(Mode::Rename, kBreakfast, QStringLiteral("Каши"),
                                              QStringLiteral("Омлеты"));
         },
         QStringLiteral("Раздел меню не переименован.")},
        {"copy section: its grammage table is taken in the target kind",
         table(TableNames::gramTable(kLunch, QStringLiteral("Каши"))),
         [](Canteen &c) { return c.editing().renameSection(Mode::Copy, kBreakfast, QStringLiteral("Каши"), kLunch); },
         QStringLiteral("Раздел меню не скопирован.")},
        {"delete kind: its signatures cannot be deleted",
         QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON \"Podpisi\" BEGIN SELECT RAISE(ABORT, 'нельзя'); END"),
         [](Canteen &c) { return c.editing().deleteKind(kBreakfast); }, QStringLiteral("Вид меню не удалён.")},
        {"delete section: its row cannot be deleted",
         QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON \"PodRazdel_Завтрак\" BEGIN "
                        "SELECT RAISE(ABORT, 'нельзя'); END"),
         [](Canteen &c) { return c.editing().deleteSection(kBreakfast, QStringLiteral("Напитки")); },
         QStringLiteral("Раздел меню не удалён.")},
    };
    for (const FailureCase &fc : cases) {
        SCOPED_TRACE(fc.what);
        // A fresh Canteen per case, so one case's obstacle never meets another case's command.
        Canteen c;
        // The obstacle is made before the dump, so the comparison expects it to survive while
        // everything the command did is undone.
        c.db().exec(fc.obstacle);
        // A yes answer lets the delete commands pass their question and reach the step that fails.
        c.dialogue.answers = {true};
        const std::string before = c.dump();
        EXPECT_FALSE(fc.act(c));
        ASSERT_EQ(c.dialogue.messages.size(), 1);
        EXPECT_TRUE(
            c.dialogue.messages.first().startsWith(fc.failure + QStringLiteral("\nБаза осталась без изменений.")))
            << c.dialogue.messages.first().toStdString();
        EXPECT_EQ(c.dump(), before);
        EXPECT_EQ(c.session.state().structureChanged, 0);
        // The base is free for the next command.
        EXPECT_EQ(c.db().transactionDepth(), 0);
        // A transaction depth of 0 and a successful addSection on Обед show that the base accepts
        // the next command after the rollback.
        EXPECT_TRUE(c.menu().addSection(kLunch, QStringLiteral("Гарниры")));
    }
}

TEST_F(MenuEditingTest, RenamedKindKeepsEverythingUnderItsNewName)
{
    // Content is captured without names or ids, so it can be compared under the new name.
    const std::string content = c.kindContent(kBreakfast);
    const std::string lunch = c.kindContent(kLunch);
    const QString id = c.menu().kindId(kBreakfast);

    ASSERT_TRUE(c.editing().renameKind(Mode::Rename, kBreakfast, QStringLiteral("Первый завтрак")));

    EXPECT_EQ(c.session.kinds(), (QStringList{QStringLiteral("Первый завтрак"), kLunch}));
    // Renaming keeps the id, so the requisition columns and signature row that kindContent finds
    // by id still belong to the kind.
    EXPECT_EQ(c.menu().kindId(QStringLiteral("Первый завтрак")), id);
    EXPECT_EQ(c.kindContent(QStringLiteral("Первый завтрак")), content);
    EXPECT_EQ(c.kindContent(kLunch), lunch);
    // Neither lookup finds any table still under the old name.
    EXPECT_EQ(tablesNamed(c.db(), kBreakfast + QLatin1Char('^')), QStringList());
    EXPECT_FALSE(c.db().tableExists(TableNames::sectionTable(kBreakfast)));
    // The whole rename counts as one structural change.
    EXPECT_EQ(c.session.state().structureChanged, 1);
    EXPECT_EQ(brokenTies(c.session.tables()), QStringList());
}

TEST_F(MenuEditingTest, CopiedKindIsAnIndependentTwin)
{
    const std::string content = c.kindContent(kBreakfast);
    const QString copy = QStringLiteral("Полдник");

    ASSERT_TRUE(c.editing().renameKind(Mode::Copy, kBreakfast, copy));

    EXPECT_EQ(c.session.kinds(), (QStringList{kBreakfast, kLunch, copy}));
    const QString copyId = c.menu().kindId(copy);
    // The copy takes the next id after Завтрак's 1 and Обед's 2 and is listed last.
    EXPECT_EQ(copyId, QStringLiteral("3"));
    EXPECT_EQ(c.kindContent(copy), content);
    EXPECT_EQ(c.kindContent(kBreakfast), content);
    EXPECT_EQ(c.session.state().structureChanged, 1);
    EXPECT_EQ(brokenTies(c.session.tables()), QStringList());

    // Changing the copy leaves the original alone.
    TableAccess &t = c.session.tables();
    // Writes into every kind of place the copy owns: a requisition price, signature field 14, a
    // portion count and a grammage. The original's content must not change with any of them.
    t.writeCell(TableName{TableNames::kRequisitionTable},
                ColumnName{TableNames::kindColumn(QStringLiteral("Цена"), copyId)}, QStringLiteral("1"),
                QStringLiteral("99"));
    Signatures(c.session).write(copy, 14, QStringLiteral("Полдник для 1-4 классов"));
    t.writeCell(TableName{TableNames::dishTable(copy, QStringLiteral("Каши"))}, ColumnName{QStringLiteral("Порций")},
                QStringLiteral("1"), QStringLiteral("7"));
    t.writeCell(TableName{TableNames::gramTable(copy, QStringLiteral("Каши"))},
                ColumnName{TableNames::dishColumn(QStringLiteral("1"), 1)}, QStringLiteral("1"), QStringLiteral("5"));
    EXPECT_EQ(c.kindContent(kBreakfast), content);
}

TEST_F(MenuEditingTest, SectionRenamedInPlace)
{
    const QString drinks = QStringLiteral("Напитки");
    const std::string dishes = dumpTable(c.db(), TableNames::dishTable(kBreakfast, QStringLiteral("Каши")));
    const std::string gram = dumpTable(c.db(), TableNames::gramTable(kBreakfast, QStringLiteral("Каши")));
    const std::string other = dumpTable(c.db(), TableNames::dishTable(kBreakfast, drinks));
    // The section keeps its id through the rename and its place in the order: the renamed section
    // is still listed first.
    const QString sid = c.menu().sectionId(kBreakfast, QStringLiteral("Каши"));

    ASSERT_TRUE(
        c.editing().renameSection(Mode::Rename, kBreakfast, QStringLiteral("Каши"), QStringLiteral("Крупяные блюда")));

    EXPECT_EQ(c.session.sections(kBreakfast), (QStringList{QStringLiteral("Крупяные блюда"), drinks}));
    EXPECT_EQ(c.menu().sectionId(kBreakfast, QStringLiteral("Крупяные блюда")), sid);
    EXPECT_EQ(dumpTable(c.db(), TableNames::dishTable(kBreakfast, QStringLiteral("Крупяные блюда"))), dishes);
    EXPECT_EQ(dumpTable(c.db(), TableNames::gramTable(kBreakfast, QStringLiteral("Крупяные блюда"))), gram);
    EXPECT_EQ(dumpTable(c.db(), TableNames::dishTable(kBreakfast, drinks)), other);
    EXPECT_EQ(tablesNamed(c.db(), QStringLiteral("^PodR_Каши^")), QStringList());
    // A wait text is shown and then cleared with an empty string.
    EXPECT_EQ(c.dialogue.progressTexts, (QStringList{QStringLiteral("Подождите"), QString()}));
    EXPECT_EQ(brokenTies(c.session.tables()), QStringList());
}

TEST_F(MenuEditingTest, SectionCopiedIntoAnotherKind)
{
    const QString porridge = QStringLiteral("Каши");
    const std::string breakfast = c.kindContent(kBreakfast);

    ASSERT_TRUE(c.editing().renameSection(Mode::Copy, kBreakfast, porridge, kLunch));

    // The copy is appended after the target kind's own section.
    EXPECT_EQ(c.session.sections(kLunch), (QStringList{QStringLiteral("Супы"), porridge}));
    // The same dishes and grammages; the prices are the target kind's own
    // (the pricing itself is checked with the calculations).
    const auto recipe = [&](const QString &kind) {
        // Only ids, names, portions, choice and two grammage columns are compared. Price columns
        // are left out because the copy takes the target kind's prices.
        return std::pair{c.db()
                             .query(QStringLiteral("SELECT id, \"Название\", \"Порций\", \"Выбор\" FROM ") +
                                    sqlName(TableNames::dishTable(kind, porridge)))
                             .rows,
                         c.db()
                             .query(QStringLiteral("SELECT id, \"Продукт\", \"1_num_1\", \"2_num_1\" FROM ") +
                                    sqlName(TableNames::gramTable(kind, porridge)))
                             .rows};
    };
    EXPECT_EQ(recipe(kLunch), recipe(kBreakfast));
    EXPECT_EQ(c.kindContent(kBreakfast), breakfast);
    EXPECT_EQ(c.session.state().structureChanged, 1);
    EXPECT_EQ(brokenTies(c.session.tables()), QStringList());

    // Now the target kind has it, a second copy there is refused.
    c.session.state().structureChanged = 0;
    // The counter is reset before the refused second copy; that refusal is checked by its
    // duplicate message and an unchanged dump.
    const std::string before = c.dump();
    EXPECT_FALSE(c.editing().renameSection(Mode::Copy, kBreakfast, porridge, kLunch));
    EXPECT_EQ(c.dialogue.messages.last(), QStringLiteral("Такое название уже есть"));
    EXPECT_EQ(c.dump(), before);
}

TEST_F(MenuEditingTest, DeletedKindTakesEverythingItOwns)
{
    const std::string lunch = c.kindContent(kLunch);
    // One yes answer for the delete question.
    c.dialogue.answers = {true};

    ASSERT_TRUE(c.editing().deleteKind(kBreakfast));

    EXPECT_EQ(c.session.kinds(), QStringList{kLunch});
    EXPECT_EQ(tablesNamed(c.db(), kBreakfast), QStringList());
    // The signature table keeps only Обед's row, and reading pol_1 under id 1, Завтрак's old id,
    // must give an empty value.
    EXPECT_EQ(c.session.tables().rowCount(TableName{TableNames::kSignaturesTable}), 1);
    EXPECT_EQ(c.session.tables().readCell(TableName{TableNames::kSignaturesTable}, ColumnName{QStringLiteral("pol_1")},
                                          QStringLiteral("1")),
              QString());
    // ESCAPE makes the underscores literal, since in LIKE an underscore matches any single
    // character. After Завтрак is deleted no column ends in _num_1, while the six columns ending
    // in _num_2 that belong to Обед remain.
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info('Nakladnaya') "
                                           "WHERE name LIKE '%\\_num\\_1' ESCAPE '\\'")),
              QStringLiteral("0"));
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info('Nakladnaya') "
                                           "WHERE name LIKE '%\\_num\\_2' ESCAPE '\\'")),
              QStringLiteral("6"));
    EXPECT_EQ(c.kindContent(kLunch), lunch);
    EXPECT_EQ(c.session.state().structureChanged, 1);
    EXPECT_EQ(brokenTies(c.session.tables()), QStringList());

    // The name is free again; the new kind gets a new id and clean columns.
    ASSERT_TRUE(c.menu().addKind(kBreakfast));
    // Ids are not reused: the re-added Завтрак gets 3, not its old 1, and starts with no sections.
    EXPECT_EQ(c.menu().kindId(kBreakfast), QStringLiteral("3"));
    EXPECT_EQ(c.session.sections(kBreakfast), QStringList());
}

TEST_F(MenuEditingTest, DeletedSectionsLeaveTheirSiblingsAndAnEmptyList)
{
    const QString porridge = QStringLiteral("Каши");
    const QString drinks = QStringLiteral("Напитки");
    const std::string dishes = dumpTable(c.db(), TableNames::dishTable(kBreakfast, porridge));
    // Two yes answers, one for each delete.
    c.dialogue.answers = {true, true};

    ASSERT_TRUE(c.editing().deleteSection(kBreakfast, drinks));
    EXPECT_EQ(c.session.sections(kBreakfast), QStringList{porridge});
    EXPECT_EQ(tablesNamed(c.db(), drinks), QStringList());
    EXPECT_EQ(dumpTable(c.db(), TableNames::dishTable(kBreakfast, porridge)), dishes);
    EXPECT_EQ(c.session.state().structureChanged, 1);

    // The last section goes; the kind keeps an empty section list to add to.
    ASSERT_TRUE(c.editing().deleteSection(kBreakfast, porridge));
    // The kind keeps an empty list rather than std::nullopt; sectionsOf gives nullopt when the
    // section table itself is gone, as the last test shows.
    EXPECT_EQ(c.menu().sectionsOf(kBreakfast), std::optional<QStringList>(QStringList()));
    EXPECT_EQ(tablesNamed(c.db(), QStringLiteral("^PodR_")).size(), 2); // Обед's Супы
    // With no sections the print menu holds only the requisition and the menu items.
    EXPECT_EQ(MenuStructure::printMenuItems(QStringList()),
              (QStringList{QStringLiteral("Требование-накладная"), QStringLiteral("Меню")}));
    ASSERT_TRUE(c.menu().addSection(kBreakfast, drinks));
    EXPECT_EQ(c.session.sections(kBreakfast), QStringList{drinks});
    EXPECT_EQ(brokenTies(c.session.tables()), QStringList());
}

TEST_F(MenuEditingTest, AddedKindOwnsItsColumnsAndSignatureRow)
{
    // A signature row left over under the id the new kind will get gives way:
    // the kind's row always carries the kind's own id.
    c.db().exec(QStringLiteral("INSERT INTO \"Podpisi\" (\"id\", \"pol_1\") VALUES (3, 'чужая')"));
    // The name mixes letters, a digit, a hyphen and spaces and is exactly 30 characters, the
    // longest accepted. The row inserted just above already holds id 3, the id the new kind will
    // take, so it must give way to an empty row.
    const QString name = QStringLiteral("Второй завтрак-2 ") + QString(13, QChar(0x044F)); // 30 characters
    ASSERT_EQ(name.size(), 30);

    ASSERT_TRUE(c.menu().addKind(name));

    const QString id = c.menu().kindId(name);
    EXPECT_EQ(id, QStringLiteral("3"));
    EXPECT_TRUE(c.db().tableExists(QStringLiteral("PodRazdel_") + name));
    EXPECT_EQ(Signatures(c.session).readRow(id), QStringList(Signatures::kFields, QString()));
    // Every product row gets the new kind's columns, holding 0 in each except НомерКарт, which
    // stays empty.
    for (const QString &product :
         c.session.tables().columnValues(TableName{TableNames::kRequisitionTable}, ColumnName{QStringLiteral("id")}))
        for (const QString &prefix : TableNames::kKindColumnPrefixes)
            EXPECT_EQ(c.session.tables().readCell(TableName{TableNames::kRequisitionTable},
                                                  ColumnName{TableNames::kindColumn(prefix, id)}, product),
                      prefix == QStringLiteral("НомерКарт") ? QString() : QStringLiteral("0"));
    EXPECT_EQ(c.session.state().structureChanged, 1);

    ASSERT_TRUE(c.menu().addSection(name, QStringLiteral("Горячие блюда")));
    EXPECT_TRUE(c.db().tableExists(TableNames::dishTable(name, QStringLiteral("Горячие блюда"))));
    // The print menu lists the requisition first, then the kind's sections in order, then the
    // menu.
    EXPECT_EQ(MenuStructure::printMenuItems(c.session.sections(kBreakfast)),
              (QStringList{QStringLiteral("Требование-накладная"), QStringLiteral("Каши"), QStringLiteral("Напитки"),
                           QStringLiteral("Меню")}));
    EXPECT_EQ(brokenTies(c.session.tables()), QStringList());
}

TEST_F(MenuEditingTest, KindWithoutSectionTableCanTakeSectionsAgain)
{
    // Dropping Обед's section table makes sectionsOf return nullopt instead of a list.
    c.db().exec(QStringLiteral("DROP TABLE \"PodRazdel_Обед\""));
    EXPECT_EQ(c.menu().sectionsOf(kLunch), std::nullopt);
    // addSection must succeed on such a kind and make Салаты its only section.
    ASSERT_TRUE(c.menu().addSection(kLunch, QStringLiteral("Салаты")));
    EXPECT_EQ(c.session.sections(kLunch), QStringList{QStringLiteral("Салаты")});
}

} // namespace
