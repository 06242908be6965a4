#include "TestFolder.h"
#include "core/Session.h"
#include "core/bases/DayMenus.h"
#include "core/publish/MemorySecretStore.h"
#include "core/settings/BaseSettings.h"
#include "core/settings/SettingsEditor.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

const QString kSet1 = QStringLiteral("set_1");
const QString kUnavailable =
    s("Хранилище паролей недоступно. Пароль сервера будет храниться только до закрытия программы.");

// A general base that still holds the server password in row 6, as older
// bases do.
class ServerPasswordTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.makeTinyBase();
        Session old(folder.path(), dialogue);
        old.openBase(QString());
        writeSetting(old.tables(), kSet1, 3, s("меню.школа.рф"));
        writeSetting(old.tables(), kSet1, 5, s("столовая"));
        writeSetting(old.tables(), kSet1, 6, kPassword);
        old.close();
        session.setSecretStore(store);
    }
    QString row6() { return readSetting(session.tables(), kSet1, 6); }
    QString stored()
    {
        QString password;
        store.read(s("меню.школа.рф"), s("столовая"), password);
        return password;
    }

    const QString kPassword = s("п@роль 'с кавычкой' 🔑");
    TestFolder folder;
    ScriptedDialogue dialogue;
    MemorySecretStore store;
    Session session{folder.path(), dialogue};
};

TEST_F(ServerPasswordTest, ABaseHoldingThePasswordGivesItToTheStore)
{
    session.openBase(QString());
    EXPECT_EQ(row6(), QString());
    EXPECT_EQ(stored(), kPassword);
    EXPECT_EQ(session.settings().password, kPassword);
    EXPECT_TRUE(dialogue.messages.isEmpty());

    // A day made from it holds no password and finds it in the store.
    ASSERT_EQ(DayMenus(session).createMenu(QDate(2025, 3, 5)), DayMenus::Outcome::Done);
    Session another(folder.path(), dialogue);
    another.setSecretStore(store);
    another.openBase(s("05.03.2025"));
    EXPECT_EQ(readSetting(another.tables(), kSet1, 6), QString());
    EXPECT_EQ(another.settings().password, kPassword);
}

TEST_F(ServerPasswordTest, TypedPasswordGoesToTheStoreAndFollowsTheLogin)
{
    session.openBase(QString());
    SettingsEditor settings(session);
    ASSERT_TRUE(settings.setText(SettingsEditor::Text::Password, s("новый")));
    EXPECT_EQ(row6(), QString());
    // The store is written when the field is left, not at every key.
    EXPECT_EQ(stored(), kPassword);
    session.serverPassword().flush(dialogue);
    EXPECT_EQ(stored(), s("новый"));
    // A new login moves the entry: the old key is deleted.
    ASSERT_TRUE(settings.setText(SettingsEditor::Text::Login, s("кухня")));
    session.serverPassword().flush(dialogue);
    QString password;
    EXPECT_EQ(store.read(s("меню.школа.рф"), s("кухня"), password), SecretStore::Result::Found);
    EXPECT_EQ(password, s("новый"));
    EXPECT_EQ(store.read(s("меню.школа.рф"), s("столовая"), password), SecretStore::Result::NotFound);

    // Opened again in another run, the password comes from the store.
    Session next(folder.path(), dialogue);
    next.setSecretStore(store);
    session.close();
    next.openBase(QString());
    EXPECT_EQ(next.settings().password, s("новый"));
    for (const QString &m : dialogue.messages)
        EXPECT_FALSE(m.contains(s("новый")));
}

TEST_F(ServerPasswordTest, WithoutAStoreThePasswordLastsForThisRunAndIsToldOnce)
{
    store.setAvailable(false);
    session.openBase(QString());
    // Nothing is lost: the base keeps what it had until a store takes it.
    EXPECT_EQ(row6(), kPassword);
    EXPECT_EQ(session.settings().password, kPassword);

    SettingsEditor settings(session);
    ASSERT_TRUE(settings.setText(SettingsEditor::Text::Password, s("другой")));
    EXPECT_EQ(row6(), QString());
    session.openBase(QString());
    EXPECT_EQ(session.settings().password, s("другой"));
    EXPECT_EQ(dialogue.messages, QStringList{kUnavailable});

    Session nextRun(folder.path(), dialogue);
    MemorySecretStore empty;
    nextRun.setSecretStore(empty);
    session.close();
    nextRun.openBase(QString());
    EXPECT_EQ(nextRun.settings().password, QString());
}

} // namespace
