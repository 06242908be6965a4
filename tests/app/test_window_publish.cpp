// Publishing from the window: the two action buttons of a day being edited,
// against a menu server of the test on 127.0.0.1.

#include "FakeMenuServer.h"
#include "TestFolder.h"
#include "WindowDriver.h"
#include "app/pages/canteen/PublishActions.h"
#include "app/pages/canteen/TopBar.h"
#include "app/panels/Panels.h"
#include "app/panels/WaitPanel.h"
#include "app/widgets/ActionButtons.h"
#include "core/Session.h"
#include "core/bases/DayMenus.h"
#include "core/publish/Publication.h"
#include "core/settings/SettingsEditor.h"
#include "core/store/Paths.h"

#include <QLabel>
#include <QToolButton>

using namespace WindowDriver;

// Two tests drive the publish and withdraw buttons against a local fake server. Each test builds
// its own folder, window and server.
class WindowPublishTest : public QObject
{
    Q_OBJECT

private slots:
    // Covers a full exchange in which the server replies at each step.
    void publishingLeavesTheWindowUsableAndShowsTheServersText();
    // Covers a server that never replies and a server that resets the connection.
    void silentAndResettingServersEndWithTheWindowUsable();

private:
    // Opens tomorrow's day for editing with the server settings pointing at `server`.
    void editDay(MainWindow &w, const FakeMenuServer &server);
    // The date text of tomorrow, the day that editDay creates.
    QString dateText() const { return Paths::dateText(QDate::currentDate().addDays(1)); }
};

void WindowPublishTest::editDay(MainWindow &w, const FakeMenuServer &server)
{
    // The day must be created fresh for the test to go on.
    QCOMPARE(DayMenus(w.session()).createMenu(QDate::currentDate().addDays(1)), DayMenus::Outcome::Done);
    // Dismisses the message that creating the day shows, so the clicks that follow reach the page.
    acknowledgeMessage(w);
    w.canteenPage()->showActionButtons(1);
    // Button 3 of the first set of action buttons opens the day for editing, as the next check
    // confirms.
    click(w.canteenPage()->topBar->actions->button(3));
    QCOMPARE(w.session().state().dayDate, dateText());
    SettingsEditor settings(w.session());
    // The settings point at the loopback address and at the port the fake server is listening on.
    settings.setFlag(SettingsEditor::Flag::UseServer, true);
    settings.setText(SettingsEditor::Text::Address, QStringLiteral("127.0.0.1"));
    settings.setText(SettingsEditor::Text::Port, QString::number(server.port()));
    settings.setText(SettingsEditor::Text::Login, QStringLiteral("столовая"));
    settings.setText(SettingsEditor::Text::Password, QStringLiteral("секрет"));
}

void WindowPublishTest::publishingLeavesTheWindowUsableAndShowsTheServersText()
{
    TestFolder folder;
    folder.makeTinyBase();
    MainWindow w(folder.path());
    FakeMenuServer server;
    editDay(w, server);
    // Confirms the publish question. Every question asked is recorded.
    Answerer yes(w, true);

    // Button 6 publishes the day being edited.
    click(w.canteenPage()->topBar->actions->button(6));
    QCOMPARE(yes.questions.size(), 1);
    QVERIFY(yes.questions.first().contains(dateText()));
    // Polls until the server has received the first line.
    QVERIFY(waitFor([&] { return server.lines().size() == 1; }));
    // The first line carries the login and password from the settings, separated by ";".
    QCOMPARE(server.lines().first(), QStringLiteral("conecStolстоловая;секрет").toUtf8());
    // Waiting for the server holds nothing; the menu's progress has ended.
    QVERIFY(w.canteenPage()->isEnabled());
    QVERIFY(w.panels().wait->isHidden());
    QVERIFY(!messageShown(w));

    // The reply makes the client send its second line.
    server.reply("conec");
    QVERIFY(waitFor([&] { return server.lines().size() == 2; }));
    // In the second line the login and password are separated by "\v", and the fields ";1;" and
    // the date follow.
    QVERIFY(server.lines().at(1).startsWith(QStringLiteral("publlStolстоловая\vсекрет\v").toUtf8()));
    QVERIFY(server.lines().at(1).contains((QStringLiteral(";1;") + dateText() + QStringLiteral(";")).toUtf8()));

    // The server's text is shown as it reads, never as markup.
    server.reply(QStringLiteral("soobs<b>Меню</b> опубликовано<img src=\"x.png\">\x1b\r\n").toUtf8());
    QVERIFY(waitFor([&] { return messageShown(w); }));
    // The message drops the reply's prefix and its trailing control bytes, but keeps the tags as
    // literal text.
    QCOMPARE(w.panels().message->text(), QStringLiteral("<b>Меню</b> опубликовано<img src=\"x.png\">"));
    // The label is set to plain text, so the tags are not rendered.
    QCOMPARE(w.panels().message->findChild<QLabel *>(QStringLiteral("LabelSoob"))->textFormat(), Qt::PlainText);
    QVERIFY(!w.panels().message->text().contains(QStringLiteral("секрет")));
    acknowledgeMessage(w);
    QVERIFY(w.panels().wait->isHidden());
    // After the message is dismissed, the client is idle and has closed the connection.
    QVERIFY(w.canteenPage()->publishActions->publication().client().isIdle());
    QVERIFY(waitFor([&] { return server.peerClosed(); }));
}

void WindowPublishTest::silentAndResettingServersEndWithTheWindowUsable()
{
    TestFolder folder;
    folder.makeTinyBase();
    MainWindow w(folder.path());
    FakeMenuServer server;
    editDay(w, server);
    Answerer yes(w, true);
    PublicationClient &client = w.canteenPage()->publishActions->publication().client();
    // A short exchange timeout lets the silent case end quickly.
    client.setExchangeTimeout(500);

    // Silent: the withdrawal waits for no reply with the window usable, then says so.
    click(w.canteenPage()->topBar->actions->button(7));
    QVERIFY(waitFor([&] { return server.lines().size() == 1; }));
    const QString organisation = w.session().state().organizationName;
    QCOMPARE(
        server.lines().first(),
        (QStringLiteral("pubdeStolстоловая\vсекрет\v") + organisation + QStringLiteral(";1;") + dateText()).toUtf8());
    QVERIFY(w.canteenPage()->isEnabled());
    QVERIFY(waitFor([&] { return messageShown(w); }));
    // When the timeout passes without a reply, this message is shown.
    QCOMPARE(w.panels().message->text(), QStringLiteral("Сервер не ответил. Попробуйте ещё раз позже."));
    acknowledgeMessage(w);
    QVERIFY(client.isIdle());

    // Reset: ends silently.
    server.onLine = [&](const QByteArray &) { server.reset(); };
    click(w.canteenPage()->topBar->actions->button(7));
    QVERIFY(waitFor([&] { return server.lines().size() == 2 && client.isIdle(); }));
    // Gives a late message time to appear before the test checks that none did.
    spin(300);
    QVERIFY(!messageShown(w));
    QVERIFY(w.canteenPage()->isEnabled());
}

QTEST_MAIN(WindowPublishTest)
#include "test_window_publish.moc"
