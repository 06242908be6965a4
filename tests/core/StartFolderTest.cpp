/*
 * Tests how the program picks and prepares its working folder. StartFolder::choose takes an
 * optional named folder, the current folder and a documents folder, and prepare() then either
 * copies a shipped base into the documents choice or throws StoreError. The fixture builds every
 * folder under one temporary root with Cyrillic names, so non-ASCII paths are exercised
 * throughout. StartOptions parsing is checked on its own. A last test runs the command-line binary
 * with HOME pointed at the temporary root, to see that it makes the same choice.
 */
#include "core/StartFolder.h"

#include "TestFolder.h"
#include "core/Session.h"
#include "core/StartOptions.h"
#include "core/store/BaseFile.h"
#include "core/store/StoreError.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Decodes a literal as UTF-8, which the Cyrillic folder names and expected messages below need.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Reads a whole file. A missing or unopenable file yields an empty array, so comparing against a
// file that was never made fails instead of throwing.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A current folder, a documents folder and a shipped empty base, all temporary.
class StartFolderTest : public ::testing::Test
{
protected:
    // Only the current folder is made on disk. The documents folder is left absent so the tests
    // can see whether prepare() creates it, and the shipped base is an empty base made through
    // BaseFile.
    void SetUp() override
    {
        current = root.path() + s("/cwd");
        documents = root.path() + s("/Документы");
        shipped = root.path() + s("/share/data.bcs");
        QDir().mkpath(current);
        BaseFile::createEmpty(shipped);
    }
    // Expected choice when no folder is named and the current folder has no base/ directory: a
    // subfolder of the documents folder.
    QString canteen() const { return documents + s("/Ведорин"); }

    // Holds every path below, so each test starts from an empty tree.
    TestFolder root;
    QString current;
    QString documents;
    QString shipped;
};

TEST_F(StartFolderTest, ChoosesTheNamedFolderThenACurrentFolderWithBaseThenTheDocumentsFolder)
{
    // An empty name and no base/ in the current folder leave only the documents choice.
    const StartFolder inDocuments = StartFolder::choose({}, current, documents);
    EXPECT_EQ(inDocuments.path(), canteen());
    EXPECT_TRUE(inDocuments.inDocuments());

    // A file named base is not a start folder.
    QFile(current + s("/base")).open(QIODevice::WriteOnly);
    EXPECT_TRUE(StartFolder::choose({}, current, documents).inDocuments());
    // Removed first, because mkpath cannot make a directory where a file of the same name stands.
    QFile::remove(current + s("/base"));

    QDir().mkpath(current + s("/base"));
    const StartFolder here = StartFolder::choose({}, current, documents);
    EXPECT_EQ(here.path(), current);
    EXPECT_FALSE(here.inDocuments());

    // A named folder wins even over a current folder with base/; a relative one is read from the current folder.
    EXPECT_EQ(StartFolder::choose(s("../столовая 2"), current, documents).path(), root.path() + s("/столовая 2"));
    // An absolute name is taken as given. The relative '../' name above, read from root/cwd, came
    // out as root/name, so the result is a resolved path and not the raw join.
    EXPECT_EQ(StartFolder::choose(root.path() + s("/x"), current, documents).path(), root.path() + s("/x"));
    EXPECT_FALSE(StartFolder::choose(root.path() + s("/x"), current, documents).inDocuments());
}

TEST_F(StartFolderTest, FirstStartCopiesTheShippedBaseOnceAndSaysWhere)
{
    const StartFolder start = StartFolder::choose({}, current, documents);
    // On first start prepare copies the shipped base and returns a message naming the folder in
    // native separators.
    const QString message = start.prepare(shipped);
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(canteen()))) << message.toStdString();
    const QString base = canteen() + s("/base/data.bcs");
    EXPECT_EQ(contents(base), contents(shipped));
    // Once prepare returns, no file with the .new suffix may remain beside the base.
    EXPECT_FALSE(QFile::exists(base + s(".new")));
    // The copy must be writable by its owner, or the session below could not change it.
    EXPECT_TRUE(QFile::permissions(base) & QFile::WriteOwner);

    // The next start finds the base and leaves it as the user changed it.
    SilentDialogue quiet;
    {
        // The session is scoped so the base is closed before the second prepare looks at it.
        Session session(canteen(), quiet);
        session.openBase(QString());
        session.db().exec(s("UPDATE Setting SET set_1 = 'изменено' WHERE id = 2"));
    }
    const QByteArray changed = contents(base);
    // With a base already in place, prepare returns an empty message and leaves the user's change
    // byte for byte.
    EXPECT_EQ(start.prepare(shipped), QString());
    EXPECT_EQ(contents(base), changed);
}

TEST_F(StartFolderTest, WithoutAShippedBaseTheEmptyBaseIsMadeFromTheSchema)
{
    const StartFolder start = StartFolder::choose({}, current, documents);
    // A shipped path that does not exist still gives a message, and the base made instead opens
    // without error and has no kinds.
    EXPECT_FALSE(start.prepare(root.path() + s("/нет/data.bcs")).isEmpty());
    SilentDialogue quiet;
    Session session(canteen(), quiet);
    EXPECT_NO_THROW(session.openBase(QString()));
    EXPECT_TRUE(session.kinds().isEmpty());
}

TEST_F(StartFolderTest, OnlyTheDocumentsFolderIsMadeAndAFailureIsReported)
{
    // A folder named on the command line or a current folder is used as it is.
    const StartFolder named = StartFolder::choose(root.path() + s("/названная"), current, documents);
    // Named folders are not created: prepare says nothing and the folder still does not exist
    // afterwards.
    EXPECT_EQ(named.prepare(shipped), QString());
    EXPECT_FALSE(QFileInfo::exists(named.path()));

    // A file where the folder should be: a clear message, nothing half made.
    QDir().mkpath(documents);
    // A plain file at the canteen path makes creating the folder fail, so prepare must throw and
    // not return.
    QFile(canteen()).open(QIODevice::WriteOnly);
    try {
        StartFolder::choose({}, current, documents).prepare(shipped);
        FAIL() << "no error";
    } catch (const StoreError &e) {
        EXPECT_TRUE(e.message().startsWith(s("Не удалось создать папку"))) << e.message().toStdString();
    }
}

// take removes --start-folder and its value, in either the separate or the '=' form, and keeps all
// other arguments in their order; help and version are seen anywhere in the list.
TEST(StartOptionsTest, TakesTheCommonOptionsAndLeavesTheRestInOrder)
{
    const StartOptions a =
        StartOptions::take({s("--yes"), s("--start-folder"), s("/tmp/a b"), s("recalc"), s("--day"), s("05.03.2025")});
    EXPECT_EQ(a.startFolder, s("/tmp/a b"));
    EXPECT_EQ(a.rest, (QStringList{s("--yes"), s("recalc"), s("--day"), s("05.03.2025")}));
    EXPECT_FALSE(a.help || a.version);

    EXPECT_EQ(StartOptions::take({s("--start-folder=Столовая")}).startFolder, s("Столовая"));
    EXPECT_TRUE(StartOptions::take({s("-h")}).help);
    EXPECT_TRUE(StartOptions::take({s("init"), s("--help")}).help);
    EXPECT_TRUE(StartOptions::take({s("--version")}).version);
    // The version text must be the program name, a space and a three-part dotted number.
    EXPECT_TRUE(QRegularExpression(s("^vedorin \\d+\\.\\d+\\.\\d+$"))
                    .match(StartOptions::versionText(s("vedorin")))
                    .hasMatch());
    // A missing value, or an empty one after '=', is an error and not an empty folder.
    for (const QStringList &wrong : {QStringList{s("--start-folder")}, QStringList{s("--start-folder=")}})
        EXPECT_THROW(StartOptions::take(wrong), StoreError);
}

// vedorin-cli follows the same rule: run from a folder without base/, with a
// temporary home, it works in the documents folder or in --start-folder.
TEST_F(StartFolderTest, TheCommandLineUsesTheSameRule)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // HOME and XDG_CONFIG_HOME are redirected under the temporary root, so the folder the binary
    // picks lands there.
    env.insert(s("HOME"), root.path());
    env.insert(s("XDG_CONFIG_HOME"), root.path() + s("/.config"));
    auto run = [&](const QStringList &args, QString *err = nullptr) {
        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(current);
        process.start(s(VEDORIN_CLI_PATH), args);
        process.waitForFinished(60000);
        if (err)
            *err = QString::fromUtf8(process.readAllStandardError());
        // A crashed process gives -1, which equals no exit code the test expects.
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    };
    // The binary is expected to use HOME/Documents as its documents folder.
    const QString home = root.path() + s("/Documents/Ведорин");

    QString err;
    ASSERT_EQ(run({s("recalc")}, &err), 0) << err.toStdString();
    EXPECT_TRUE(err.contains(s("Файлы столовой хранятся в папке ") + home)) << err.toStdString();
    EXPECT_TRUE(QFile::exists(home + s("/base/data.bcs")));
    ASSERT_EQ(run({s("set-organization"), s("Школа № 1")}, &err), 0) << err.toStdString();
    EXPECT_FALSE(err.contains(s("Файлы столовой"))); // said on the first start only
    EXPECT_TRUE(QFile::exists(home + s("/vedorin.ini")));

    const QString other = root.path() + s("/другая");
    ASSERT_EQ(run({s("--start-folder"), other, s("init")}), 0);
    EXPECT_TRUE(QFile::exists(other + s("/base/data.bcs")));
    // The option may also follow the command's own arguments.
    EXPECT_EQ(run({s("day"), s("create"), s("05.03.2025"), s("--start-folder"), other}), 0);
    EXPECT_TRUE(QFile::exists(other + s("/base/05.03.2025/data.bcs")));
    // A day made under the named folder leaves the default folder untouched.
    EXPECT_FALSE(QFile::exists(home + s("/base/05.03.2025")));

    // A folder without a base is not made up: the usual message, a failure.
    EXPECT_EQ(run({s("--start-folder"), root.path() + s("/пусто"), s("recalc")}, &err), 1);
    EXPECT_TRUE(err.contains(s("Не найдена общая база"))) << err.toStdString();
}

} // namespace
