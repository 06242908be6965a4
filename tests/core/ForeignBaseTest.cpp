// What a base made elsewhere can hold: names that must not become paths, dish
// names longer than a file name, a server password in its settings.
#include "CliProcess.h"
#include "DocumentsFixture.h"
#include "core/bases/DayMenus.h"
#include "core/documents/CalculationCards.h"
#include "core/documents/DayDocuments.h"
#include "core/documents/DocumentPaths.h"
#include "core/settings/BaseSettings.h"
#include "core/store/StoreError.h"

#include <QDir>
#include <QDirIterator>

namespace {

const QString kSet1 = QStringLiteral("set_1");

bool bytesContain(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains(bytes);
}

class ForeignBaseTest : public DocumentsFixture
{
protected:
    CalculationCards cards()
    {
        return CalculationCards(session, [] { return QDateTime(QDate(2025, 3, 5), QTime(14, 7, 45)); });
    }
    // The documents and workbooks below the start folder's parent that this test may have written.
    QStringList filesAround() const
    {
        QStringList found;
        QDirIterator it(QFileInfo(folder.path()).absolutePath(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            // The test folder's own files, and anything named for the escaping
            // section around it: other tests write their documents into the
            // same temporary folder at the same time.
            const bool ours = file.startsWith(folder.path()) || file.contains(QLatin1String("escape"));
            if (ours && (file.endsWith(QLatin1String(".html")) || file.endsWith(QLatin1String(".xlsx"))))
                found << file;
        }
        return found;
    }
};

} // namespace

TEST_F(ForeignBaseTest, NamesThatCannotBeAFileNameAreRefusedBeforeAnythingIsWritten)
{
    const struct
    {
        const char *name;
        const char *says;
    } cases[] = {
        {"../../../../escape", "«/»"},    {"Супы\\Щи", "«\\»"}, {"..", "«..»"},
        {"Супы\nЩи", "управляющий знак"}, {"Супы: Щи", "«:»"},  {" ", "пустое имя"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool asKind : {true, false}) {
            try {
                asKind ? DocumentPaths::checkNames(s(c.name)) : DocumentPaths::checkNames(s("Завтрак"), {s(c.name)});
                ADD_FAILURE() << "accepted";
            } catch (const StoreError &e) {
                EXPECT_TRUE(e.message().startsWith(asKind ? s("Вид меню «") : s("Раздел «")))
                    << e.message().toStdString();
                EXPECT_TRUE(e.message().contains(s(c.says))) << e.message().toStdString();
                EXPECT_TRUE(e.message().contains(s("Переименуйте его на странице «Настройки»")));
            }
        }
    }
    for (const char *fine : {"Завтрак", "2-е блюда", "Блюда из яиц (ё)", "Каша..."})
        EXPECT_NO_THROW(DocumentPaths::checkNames(s("Завтрак"), {s(fine)})) << fine;

    // A base from elsewhere with such a section writes nothing for its kind.
    ASSERT_TRUE(MenuStructure(session).addSectionRows(s("Завтрак"), s("../../../../escape")));
    const QStringList before = filesAround();
    EXPECT_THROW(DayDocuments(session).write(day), StoreError);
    session.selectSection(s("../../../../escape"));
    EXPECT_THROW(cards().writeAllCards(day), StoreError);
    EXPECT_EQ(filesAround(), before);
    EXPECT_FALSE(QFileInfo::exists(folder.path() + s("/base/05.03.2025/menu")));
}

TEST_F(ForeignBaseTest, ALongDishNameGivesACardNameCutToTheFileSystemsLimit)
{
    for (const QString &name : {QString(300, QChar(0x0449)), QString(200, QLatin1Char('a')) + s("😀😀😀😀😀😀😀😀😀😀😀😀")}) {
        const QString file = CalculationCards::fileName(name);
        EXPECT_LE(QFile::encodeName(file).size(), 255);
        EXPECT_GT(QFile::encodeName(file).size(), 245);
        EXPECT_TRUE(file.endsWith(s(".html")));
        EXPECT_TRUE(name.startsWith(file.chopped(5)));
        EXPECT_FALSE(file.chopped(5).back().isHighSurrogate());
    }

    // The bulk cards go on past a card that cannot be written and name it at the end.
    Recalculation(session).runSteps(s("010101"), s("Завтрак"), s("Завтрак"));
    session.selectSection(s("Каши"));
    const QString cardFolder = folder.path() + s("/base/05.03.2025/calc/Завтрак/Каши/");
    ASSERT_TRUE(QDir().mkpath(cardFolder + s("Каша овсяная.html")));
    dialogue.messages.clear();
    const QStringList written = cards().writeAllCards(day);
    EXPECT_EQ(written.size(), 2);
    ASSERT_EQ(dialogue.messages.size(), 1);
    EXPECT_TRUE(dialogue.messages.first().startsWith(s("Не записаны карточки блюд: Каша овсяная.")))
        << dialogue.messages.first().toStdString();
}

TEST_F(ForeignBaseTest, AServerPasswordInABaseIsNeitherLostNorCopied)
{
    writeSetting(session.tables(), kSet1, 3, s("127.0.0.1"));
    writeSetting(session.tables(), kSet1, 5, s("столовая"));
    writeSetting(session.tables(), kSet1, 6, s("пароль"));
    session.close();
    const QString general = folder.path() + s("/base/data.bcs");
    const auto row6 = [](const QString &base) {
        Database db;
        db.open(base);
        TableAccess tables(db);
        return readSetting(tables, kSet1, 6);
    };

    // Commands with no secret store that keeps it leave it where it is.
    for (const QStringList &args : {QStringList{s("recalc")}, QStringList{s("nutrition"), s("--day"), day}}) {
        runCli(folder.path(), {s("day"), s("create"), day});
        runCli(folder.path(), args);
        EXPECT_EQ(row6(general), s("пароль")) << args.join(' ').toStdString();
    }
    // Its copies never carry it.
    EXPECT_EQ(runCli(folder.path(), {s("--yes"), s("day"), s("create"), day}).exitCode, 0);
    EXPECT_EQ(runCli(folder.path(), {s("--yes"), s("day"), s("copy"), day, s("06.03.2025")}).exitCode, 0);
    EXPECT_EQ(runCli(folder.path(), {s("backup")}).exitCode, 0);
    const QString backup =
        folder.path() + s("/base/backup/data-") + QDate::currentDate().toString(Qt::ISODate) + s(".bcs");
    for (const QString &copy :
         {folder.path() + s("/base/05.03.2025/data.bcs"), folder.path() + s("/base/06.03.2025/data.bcs"), backup}) {
        EXPECT_EQ(row6(copy), QString()) << copy.toStdString();
        EXPECT_FALSE(bytesContain(copy, QStringLiteral("пароль").toUtf8())) << copy.toStdString();
    }
    EXPECT_EQ(row6(general), s("пароль"));

    // Without a secret store the command line says how to give the password.
    ASSERT_EQ(runCli(folder.path(), {s("--yes"), s("day"), s("create"), day}).exitCode, 0);
    const CliRun publish = runCli(folder.path(), {s("--yes"), s("publish"), s("--day"), day, s("--kind"), s("Завтрак")},
                                  {s("DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent")});
    EXPECT_NE(publish.exitCode, 0);
    EXPECT_TRUE(publish.err.contains(s("VEDORIN_SERVER_PASSWORD"))) << publish.err.toStdString();
    EXPECT_EQ(row6(general), s("пароль"));

    // Every connection zeroes what it deletes.
    Database db;
    db.open(general);
    EXPECT_EQ(db.scalar(s("PRAGMA secure_delete")), s("1"));
}
