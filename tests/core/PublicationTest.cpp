#include "core/publish/Publication.h"

#include "CliProcess.h"
#include "DocumentsFixture.h"
#include "FakeMenuServer.h"
#include "core/bases/DayMenus.h"
#include "core/dishes/DishBase.h"
#include "core/documents/DocumentContext.h"
#include "core/documents/MenuFragment.h"
#include "core/settings/Organization.h"
#include "core/settings/SettingsEditor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>
#include <algorithm>

namespace {

using Text = SettingsEditor::Text;
// How a command ended: confirmed or not, and what the user is told.
using Ending = QPair<bool, QString>;

// Sockets and timers need an application's event loop.
void ensureApplication()
{
    // Static so argc and argv outlive the application object, which keeps references to them. The
    // application is made once, never deleted, and shared by every test in the binary.
    static int argc = 1;
    static char name[] = "core_tests";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

// The day base of 05.03.2025 made from the documents' canteen, with a dish
// whose name holds a euro sign and an emoji, and the server settings pointing
// at a menu server of the test on 127.0.0.1.
class PublicationTest : public DocumentsFixture
{
protected:
    // Runs once before the suite, so the application exists before any socket or timer is made.
    static void SetUpTestSuite() { ensureApplication(); }

    // Dish row 4 is marked chosen with 3 portions before the day base is made, so the published
    // menu holds the euro and emoji name. Server settings are written into the opened day base and
    // point at the fake server's port.
    void SetUp() override
    {
        DocumentsFixture::SetUp();
        DishBase(session).addDish(s("Завтрак"), s("Каши"), kDish);
        dish(porridges, s("Выбор"), s("4"), s("1"));
        dish(porridges, s("Порций"), s("4"), s("3"));
        ASSERT_EQ(DayMenus(session).createMenu(QDate(2025, 3, 5)), DayMenus::Outcome::Done);
        session.openBase(day);
        session.selectKind(s("Завтрак"));
        SettingsEditor settings(session);
        settings.setFlag(SettingsEditor::Flag::UseServer, true);
        settings.setText(Text::Address, s("127.0.0.1"));
        settings.setText(Text::Port, QString::number(server.port()));
        settings.setText(Text::Login, kLogin);
        settings.setText(Text::Password, kPassword);
        // Setup may leave messages behind; clearing them lets each test compare only what its own
        // commands show.
        dialogue.messages.clear();
        // Every finished signal is appended, so tests can check that a command ended exactly once
        // and with which text.
        QObject::connect(&publication, &Publication::finished, [this](bool confirmed, const QString &text) {
            outcomes.append({confirmed, text});
        });
    }

    // The expected start of a withdrawal or menu line: the prefix, the login, a vertical tab, the
    // password, another vertical tab, the organization name and the fixed tail ";1;05.03.2025".
    QByteArray head(const char *message) const
    {
        const QChar vt(11);
        return (s(message) + kLogin + vt + kPassword + vt + session.state().organizationName + s(";1;05.03.2025"))
            .toUtf8();
    }
    // The day menu fragment the publication line must carry after head and a semicolon.
    QString menuText() { return MenuFragment::dayMenu(session, DocumentContext::of(session, day), QString(), 1); }
    bool ended()
    {
        return waitFor([this] { return !outcomes.isEmpty(); });
    }
    // A port nobody listens on: that of a server already closed.
    static quint16 closedPort()
    {
        QTcpServer gone;
        gone.listen(QHostAddress::LocalHost, 0);
        return gone.serverPort();
    }

    const QString kDish = s("Сырники € 🥞");
    const QString kLogin = s("столовая №1");
    // The password holds ";", the separator between login and password in the "conec" line, and
    // the tests expect it sent unchanged.
    const QString kPassword = s("пароль;€ 🔑");
    FakeMenuServer server;
    Publication publication{session};
    QList<Ending> outcomes;
};

TEST_F(PublicationTest, PublishesAfterEachAcceptanceAndShowsTheServersText)
{
    // Only the "conec" request gets a reply, and "conec ok" still counts as acceptance.
    server.onLine = [&](const QByteArray &line) {
        if (line.startsWith("conec"))
            server.reply("conec ok");
    };
    dialogue.answers = {true};
    ASSERT_TRUE(publication.publish());
    // The question carries a carriage return between its two parts.
    EXPECT_EQ(dialogue.questions, QStringList{s("Опубликовать меню на\r05.03.2025?")});
    ASSERT_TRUE(waitFor([&] { return server.lines().size() == 2; }));

    const QByteArray publicationLine = head("publlStol") + ";" + menuText().toUtf8();
    EXPECT_EQ(server.lines().at(0), (s("conecStol") + kLogin + s(";") + kPassword).toUtf8());
    EXPECT_EQ(server.lines().at(1), publicationLine);
    // The exact bytes received prove that each line ends with CRLF and that nothing else was sent.
    EXPECT_EQ(server.received(), server.lines().at(0) + "\r\n" + publicationLine + "\r\n");
    // Every character arrives as typed: Cyrillic, the euro sign, the emoji.
    EXPECT_TRUE(publicationLine.contains(kDish.toUtf8()));
    EXPECT_TRUE(publicationLine.contains(s("ООО \"Школьное питание\" & <К°> 😀").toUtf8()));
    EXPECT_FALSE(publicationLine.contains('\x1a'));

    // A second acceptance sends the publication again over the same connection.
    server.reply("conec");
    ASSERT_TRUE(waitFor([&] { return server.lines().size() == 3; }));
    EXPECT_EQ(server.lines().at(2), publicationLine);
    EXPECT_TRUE(outcomes.isEmpty());

    // The text after "soobs" is shown, and the command ends confirmed.
    server.reply(s("soobsМеню опубликовано ✓").toUtf8());
    ASSERT_TRUE(ended());
    EXPECT_EQ(outcomes.first(), Ending(true, s("Меню опубликовано ✓")));
    EXPECT_TRUE(publication.client().isIdle());
    // After ending, the client closes the connection itself.
    EXPECT_TRUE(waitFor([&] { return server.peerClosed(); }));
    EXPECT_EQ(server.connections(), 1);
}

TEST_F(PublicationTest, WithdrawsWithoutTheMenuAndReusesAnOpenConnection)
{
    // Two yes answers, one for each withdrawal.
    dialogue.answers = {true, true};
    ASSERT_TRUE(publication.withdraw());
    EXPECT_EQ(dialogue.questions, QStringList{s("Отменить публикацию меню на\r05.03.2025?")});
    ASSERT_TRUE(waitFor([&] { return server.lines().size() == 1; }));
    EXPECT_EQ(server.received(), head("pubdeStol") + "\r\n");

    // Not a reply the client knows: the connection stays and the next command uses it.
    server.reply("error\r\n");
    spin(500);
    EXPECT_TRUE(outcomes.isEmpty());
    EXPECT_FALSE(publication.client().isIdle());
    ASSERT_TRUE(publication.withdraw());
    ASSERT_TRUE(waitFor([&] { return server.lines().size() == 2; }));
    // The second withdrawal goes over the connection that is still open, so the server sees just
    // one.
    EXPECT_EQ(server.connections(), 1);

    server.reply("soobs");
    ASSERT_TRUE(ended());
    // An empty "soobs" still confirms, and the client supplies its own no-text wording.
    EXPECT_EQ(outcomes.first(), Ending(true, s("Публикация отменена. Сервер ответил без текста.")));
}

TEST_F(PublicationTest, AReplyInPiecesIsGatheredAndItsTextShownPlainAndCut)
{
    dialogue.answers = {true};
    ASSERT_TRUE(publication.withdraw());
    ASSERT_TRUE(waitFor([&] { return server.lines().size() == 1; }));
    // Markup stays text; control characters go; a character split between
    // two pieces is whole again; 1000 characters are shown.
    const QByteArray reply = "soobs<b>\x01\x1b[31mГот\r\nово</b>\x7f" + s("ё").repeated(1200).toUtf8();
    // Four pieces of 3, 16, 1 and the remaining bytes, sent 40 ms apart. The client must join them
    // into one reply before classifying it.
    const QList<QByteArray> pieces = {reply.left(3), reply.mid(3, 16), reply.mid(19, 1), reply.mid(20)};
    ASSERT_EQ(pieces.join(), reply);
    for (const QByteArray &piece : pieces) {
        server.reply(piece);
        spin(40); // well within one poll interval
    }
    ASSERT_TRUE(ended());
    // The expected text: markup stays, each control byte is dropped (so only "[31m" of the escape
    // remains, and CRLF inside the reply vanishes), and the text is cut to 1000 characters.
    const QString shown = (s("<b>[31mГотово</b>") + s("ё").repeated(1200)).left(1000);
    EXPECT_EQ(outcomes.first(), Ending(true, shown));
    EXPECT_TRUE(publication.client().isIdle());

    // A refusal sent in two pieces is a refusal too.
    dialogue.answers = {true};
    ASSERT_TRUE(publication.withdraw());
    ASSERT_TRUE(waitFor([&] { return server.lines().size() == 2; }));
    // "err" and "or" arrive apart, and only together make the exact "error" that classify refuses
    // with.
    server.reply("err");
    spin(40);
    server.reply("or");
    ASSERT_TRUE(waitFor([&] { return outcomes.size() == 2; }));
    EXPECT_EQ(outcomes.at(1), Ending(false, s("У вас нет прав доступа к серверу")));
    // A refusal ends the connection too.
    EXPECT_TRUE(waitFor([&] { return server.peerClosed(); }));
}

TEST_F(PublicationTest, OnlyAnAnswerToTheMenuOrTheWithdrawalConfirmsIt)
{
    // Prefixes the server matches its answers on.
    const QByteArray request = "conec", menu = "publl", withdrawal = "pubde";
    const struct
    {
        bool publish;
        QByteArray answerTo; // the messages the server answers ("" for all)
        QByteArray answer;
        int linesSent; // what reaches the server
        bool confirmed;
        const char *shown;
    } cases[] = {
        {true, request, "soobs" + s("Неверный пароль").toUtf8(), 1, false, "Неверный пароль\rМеню не опубликовано."},
        {true, request, "soobs", 1, false, "Сервер ответил без текста.\rМеню не опубликовано."},
        {true, "", "conec", 1 + Publication::kMenuSendsMax, false,
         "Сервер снова и снова просит меню, но не подтверждает публикацию. Меню не опубликовано, попробуйте ещё "
         "раз позже."},
        {true, menu, "soobs", 2, true, "Меню опубликовано. Сервер ответил без текста."},
        {false, withdrawal, "conec", 1, false, "Сервер не подтвердил отмену публикации. Попробуйте ещё раз позже."},
        {false, withdrawal, "soobs" + s("Снято").toUtf8(), 1, true, "Снято"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        const qsizetype before = server.lines().size();
        // Lines starting with answerTo get the row's answer. Any other "conec" line gets plain
        // "conec", so the exchange can reach the message being tested. The empty prefix matches
        // every line.
        server.onLine = [&](const QByteArray &line) {
            if (line.startsWith(c.answerTo))
                server.reply(c.answer);
            else if (line.startsWith(request))
                server.reply("conec");
        };
        dialogue.answers = {true};
        outcomes.clear();
        // Rows where the server answers "conec" to every line must give up after
        // Publication::kMenuSendsMax menu lines, so that row expects 1 + kMenuSendsMax lines.
        ASSERT_TRUE(c.publish ? publication.publish() : publication.withdraw());
        ASSERT_TRUE(ended());
        // A pause after the end shows that no second outcome and no further line follow.
        spin(300);
        EXPECT_EQ(outcomes, QList<Ending>{Ending(c.confirmed, s(c.shown))});
        EXPECT_EQ(server.lines().size() - before, c.linesSent);
        const QList<QByteArray> sent = server.lines().mid(before);
        // Publishing sends one request and the rest menu lines; withdrawing sends no menu line.
        EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [&](const QByteArray &l) { return l.startsWith(menu); }),
                  c.publish ? c.linesSent - 1 : 0);
        EXPECT_TRUE(publication.client().isIdle());
    }
}

TEST_F(PublicationTest, ControlCharactersInAFieldBecomeSpaces)
{
    // Each control character becomes a space: CR and LF give two, and the vertical tab and byte 1
    // give two more.
    session.state().organizationName = s("Школа\r\n№ 1\v\x01");
    SettingsEditor(session).setText(Text::Login, s("стол\vовая"));
    // A dish name with CRLF and a "pubde" prefix must not split off a line of its own.
    dish(porridges, s("Название"), s("4"), s("Сырники\r\npubdeStol"));
    QStringList pol = signatures();
    pol[13] = s("Завтрак\r\n1–4\tклассы"); // the menu's heading
    Signatures(session).writeRow(s("1"), pol);
    server.onLine = [&](const QByteArray &line) {
        if (line.startsWith("conec"))
            server.reply("conec");
    };
    dialogue.answers = {true};
    ASSERT_TRUE(publication.publish());
    ASSERT_TRUE(waitFor([&] { return server.lines().size() == 2; }));
    // Two lines, one per message, and the fields where the server looks for them.
    EXPECT_EQ(server.received().count("\r\n"), 2);
    EXPECT_EQ(server.lines().at(0), s("conecStolстол овая;").toUtf8() + kPassword.toUtf8());
    const QString menu = QString::fromUtf8(server.lines().at(1));
    // The three ";" fields after the second vertical tab hold the organization name with its
    // spaces, then 1 and the date.
    EXPECT_EQ(menu.section(QChar(11), 2).section(QLatin1Char(';'), 0, 2), s("Школа  № 1  ;1;05.03.2025"));
    EXPECT_TRUE(menu.contains(s("Сырники  pubdeStol")));
    EXPECT_TRUE(menu.contains(s(">Завтрак  1–4 классы<"))) << menu.toStdString();
    const QString fields = menu.section(QChar(11), 2);
    // Nothing below 0x20 is left after the second vertical tab, in any field.
    EXPECT_FALSE(std::any_of(fields.begin(), fields.end(), [](QChar c) { return c.unicode() < 0x20; }));
}

TEST_F(PublicationTest, AServerThatNeverFinishesIsCutOffByTheTimeLimit)
{
    // Bytes keep coming, so no reply is ever whole; the exchange still ends.
    publication.client().setExchangeTimeout(800);
    QTimer trickle;
    QObject::connect(&trickle, &QTimer::timeout, [&] { server.reply("x"); });
    trickle.start(50);
    dialogue.answers = {true};
    ASSERT_TRUE(publication.withdraw());
    ASSERT_TRUE(ended());
    EXPECT_EQ(outcomes.first(), Ending(false, s("Сервер не ответил. Попробуйте ещё раз позже.")));
    EXPECT_TRUE(publication.client().isIdle());
    EXPECT_EQ(PublicationClient::kExchangeTimeoutMs, 15000);
}

TEST_F(PublicationTest, UnreachableSilentAndResettingServersLeaveTheClientIdle)
{
    // A refused connection ends fast, within 1500 ms, and not by the exchange time limit.
    SettingsEditor(session).setText(Text::Port, QString::number(closedPort()));
    dialogue.answers = {true};
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(publication.withdraw());
    ASSERT_TRUE(ended());
    EXPECT_LE(clock.elapsed(), 1500);
    EXPECT_EQ(outcomes.takeFirst(), Ending(false, s("Сервер временно недоступен")));
    EXPECT_TRUE(publication.client().isIdle());

    // A server that accepts and never answers: the time limit ends it.
    SettingsEditor(session).setText(Text::Port, QString::number(server.port()));
    // Against a listener that never replies, the shortened limit ends the command.
    publication.client().setExchangeTimeout(600);
    dialogue.answers = {true};
    ASSERT_TRUE(publication.withdraw());
    ASSERT_TRUE(ended());
    EXPECT_EQ(outcomes.takeFirst(), Ending(false, s("Сервер не ответил. Попробуйте ещё раз позже.")));
    EXPECT_TRUE(publication.client().isIdle());

    // A server that resets the connection: ended silently.
    server.onLine = [&](const QByteArray &) { server.reset(); };
    dialogue.answers = {true};
    ASSERT_TRUE(publication.withdraw());
    ASSERT_TRUE(ended());
    EXPECT_EQ(outcomes.takeFirst(), Ending(false, QString()));
    EXPECT_TRUE(publication.client().isIdle());
    // The silent connection and the reset one, so a timed-out connection is not kept for the next
    // command.
    EXPECT_EQ(server.connections(), 2);
}

TEST_F(PublicationTest, RefusesWithoutServerSettingsOrConsent)
{
    const QString noServer =
        s("Для использования этой функции необходимо указать данные сервера в Настройках программы");
    SettingsEditor settings(session);
    settings.setFlag(SettingsEditor::Flag::UseServer, false);
    // With the server flag off, the command is refused with a message and no question is asked.
    EXPECT_FALSE(publication.publish());
    EXPECT_EQ(dialogue.messages, QStringList{noServer});
    EXPECT_TRUE(dialogue.questions.isEmpty());

    settings.setFlag(SettingsEditor::Flag::UseServer, true);
    dialogue.answers = {false};
    EXPECT_FALSE(publication.withdraw());

    // A port the base holds but no server can have.
    for (const char *port : {"0", "65536", "70000", "-21", "80,5", "порт"}) {
        // Writes the port straight into the settings table, bypassing the editor, to store values
        // the server cannot use.
        writeSetting(session.tables(), s("set_1"), 4, s(port));
        session.reloadSettings();
        dialogue.messages.clear();
        dialogue.answers = {true, true};
        EXPECT_FALSE(publication.withdraw());
        EXPECT_FALSE(publication.publish());
        const QString refused = s("Порт сервера «%1» указан неверно: нужно целое число от 1 до 65535. Исправьте "
                                  "его в Настройках программы.")
                                    .arg(s(port));
        // Withdraw and publish both refuse, with one message each that quotes the stored value.
        EXPECT_EQ(dialogue.messages, QStringList({refused, refused}));
    }

    // With the password empty, the refusal message names the missing settings.
    settings.setText(Text::Password, QString());
    dialogue.messages.clear();
    dialogue.answers = {true};
    EXPECT_FALSE(publication.withdraw());
    EXPECT_EQ(dialogue.messages, QStringList{s("Вы не указали настройки сервера")});
    spin(300);
    // After a pause, still no connection and no finished signal: the refusal happens before any
    // network work.
    EXPECT_EQ(server.connections(), 0);
    EXPECT_TRUE(outcomes.isEmpty());
}

// vedorin-cli publish against the same server; the password comes from the
// environment, the day base holds none.
class CliPublishTest : public PublicationTest
{
protected:
    using Run = CliRun;
    // runCli waits blocked; here the test's event loop must serve the client meanwhile.
    Run cli(QStringList args, bool yes = true)
    {
        // The organization name is saved through the folder's paths, and the session is closed
        // before the process starts.
        Organization::setName(session.paths(), session.state().organizationName);
        session.close();
        QProcess process;
        process.setWorkingDirectory(folder.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The password reaches the process only through this environment variable.
        env.insert(s("VEDORIN_SERVER_PASSWORD"), kPassword);
        process.setProcessEnvironment(env);
        // Without --yes the process is left to ask, and the test expects it to fail.
        if (yes)
            args.prepend(s("--yes"));
        process.start(QStringLiteral(VEDORIN_CLI_PATH),
                      QStringList{s("publish"), s("--day"), day, s("--kind"), s("Завтрак")} + args);
        // The test's event loop serves the client while it runs.
        waitFor([&] { return process.state() == QProcess::NotRunning; }, 30000);
        // A crash gives -1, kept apart from any exit code the program returns.
        const Run run{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                      QString::fromUtf8(process.readAllStandardOutput()),
                      QString::fromUtf8(process.readAllStandardError())};
        // Each run checks that the password is printed on neither stdout nor stderr.
        EXPECT_FALSE(run.out.contains(kPassword) || run.err.contains(kPassword));
        return run;
    }
};

TEST_F(CliPublishTest, PublishesAndPrintsTheServersText)
{
    server.onLine = [&](const QByteArray &line) {
        // Only "conec" lines get "conec"; the menu line gets a "soobs" text full of markup and
        // control bytes.
        server.reply(line.startsWith("conec") ? QByteArray("conec")
                                              : s("soobs<i>Меню</i> на\r\n 05.03.2025\x1b опубликовано").toUtf8());
    };
    const Run run = cli({});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // On stdout, markup stays, CRLF and the escape byte are dropped, and one newline ends the
    // output.
    EXPECT_EQ(run.out, s("<i>Меню</i> на 05.03.2025 опубликовано\n"));
    ASSERT_EQ(server.lines().size(), 2);
    EXPECT_EQ(server.lines().at(0), (s("conecStol") + kLogin + s(";") + kPassword).toUtf8());
    EXPECT_TRUE(server.lines().at(1).startsWith(head("publlStol") + ";"));
    EXPECT_TRUE(server.lines().at(1).contains(kDish.toUtf8()));
}

TEST_F(CliPublishTest, FailuresExitWithTheirMessage)
{
    // Every line gets "error", so the withdrawal is refused and nothing follows its single line.
    server.onLine = [&](const QByteArray &) { server.reply("error"); };
    Run run = cli({s("--withdraw")});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains(s("У вас нет прав доступа к серверу"))) << run.err.toStdString();
    EXPECT_EQ(server.lines(), QList<QByteArray>{head("pubdeStol")});

    // The server's word to the connection request: shown, and not published.
    server.onLine = [&](const QByteArray &) { server.reply(s("soobsНеверный\x07 пароль").toUtf8()); };
    run = cli({});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.out.isEmpty());
    // The bell byte is dropped, and the two parts of the message are joined by a space.
    EXPECT_TRUE(run.err.contains(s("Неверный пароль Меню не опубликовано."))) << run.err.toStdString();
    // The count includes the earlier withdrawal, so only the "conec" line was added.
    EXPECT_EQ(server.lines().size(), 2);
    EXPECT_TRUE(server.lines().at(1).startsWith("conecStol"));

    // Not confirmed: nothing is sent.
    run = cli({s("--withdraw")}, false);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(server.connections(), 2);

    // cli closed the session, so the day base is reopened before its settings change.
    session.openBase(day);
    SettingsEditor(session).setText(Text::Port, QString::number(closedPort()));
    run = cli({});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains(s("Сервер временно недоступен"))) << run.err.toStdString();

    session.openBase(day);
    SettingsEditor(session).setFlag(SettingsEditor::Flag::UseServer, false);
    run = cli({});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains(s("Для использования этой функции необходимо указать данные сервера")));
}

TEST(PublicationMessagesTest, RepliesAreRecognisedOnlyInTheirOwnForms)
{
    using PublicationMessages::Reply;
    // Recognition is exact and case-sensitive. "soobs" and "conec" count as prefixes, even with
    // nothing after them. Only the bare "error" is a refusal, and a leading space, a trailing
    // CRLF, a short prefix or empty text match nothing.
    const struct
    {
        const char *text;
        Reply reply;
    } cases[] = {{"soobsГотово", Reply::Message}, {"soobs", Reply::Message}, {"conec", Reply::Accepted},
                 {"conecStol", Reply::Accepted},  {"error", Reply::Refused}, {"error\r\n", Reply::None},
                 {" error", Reply::None},         {"soob", Reply::None},     {"", Reply::None},
                 {"SOOBSx", Reply::None}};
    for (const auto &c : cases)
        EXPECT_EQ(PublicationMessages::classify(QString::fromUtf8(c.text)), c.reply) << c.text;
}

} // namespace
