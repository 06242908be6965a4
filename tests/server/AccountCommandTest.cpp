/*
 * Runs the server program's account command as a separate process against a store from
 * StoreFixture, giving the password on standard input, then opens the store directly to check what
 * the process wrote. One test walks through add, duplicate add, list, passwd and remove in that
 * order, each step relying on the one before. The other runs a table of bad invocations, checks
 * each exit code, and confirms that none of them left an account behind.
 */
#include "ProgramRun.h"
#include "StoreFixture.h"
#include "server/auth/PasswordHash.h"

#include <gtest/gtest.h>

namespace {

// "vedorin-server account …" as an administrator runs it, the password on
// the standard input.
class AccountCommandTest : public StoreFixture
{
protected:
    // Puts the database option and the account command in front of the given arguments, so every
    // call acts on the fixture's database; input goes to the program's standard input.
    ProgramRun account(std::vector<std::string> args, const std::string &input = {})
    {
        args.insert(args.begin(), {"--database", database(), "account"});
        return runProgram(VEDORIN_SERVER_PATH, args, folder.path(), {}, input);
    }
    // Opens the store afresh on each call, so it sees whatever the last program run wrote.
    std::optional<Account> stored(const std::string &login) { return openStore()->account(login); }
};

TEST_P(AccountCommandTest, AddsChangesListsAndRemovesAccountsWithHashedPasswords)
{
    const ProgramRun added =
        account({"add", "столовая 1", "--organisation", "school1", "--title", "МБОУ СОШ № 1"}, "пароль один\n");
    ASSERT_EQ(added.exitCode, 0) << added.output;
    auto kept = stored("столовая 1");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->organisation, "school1");
    // The stored hash must not contain the plain password, yet it must still match it.
    EXPECT_EQ(kept->passwordHash.find("пароль"), std::string::npos);
    EXPECT_TRUE(PasswordHash::matches(kept->passwordHash, "пароль один"));

    // A second add of the same login exits 1 and keeps the first account, which is why list still
    // shows one tab-separated line with the original title.
    EXPECT_EQ(account({"add", "столовая 1", "--organisation", "school1"}, "x\n").exitCode, 1);
    EXPECT_EQ(account({"list"}).output, "столовая 1\tschool1\tМБОУ СОШ № 1\n");

    // After passwd only the new password matches; removing an account that is already gone exits
    // 1.
    ASSERT_EQ(account({"passwd", "столовая 1"}, "пароль два\n").exitCode, 0);
    EXPECT_TRUE(PasswordHash::matches(stored("столовая 1")->passwordHash, "пароль два"));
    EXPECT_FALSE(PasswordHash::matches(stored("столовая 1")->passwordHash, "пароль один"));

    ASSERT_EQ(account({"remove", "столовая 1"}).exitCode, 0);
    EXPECT_FALSE(stored("столовая 1"));
    EXPECT_EQ(account({"remove", "столовая 1"}).exitCode, 1);
}

TEST_P(AccountCommandTest, WrongArgumentsAndAnEmptyPasswordChangeNothing)
{
    const struct
    {
        std::vector<std::string> args;
        std::string input;
        int exitCode;
    } cases[] = {
        {{"add", "cook", "--organisation", "School 1"}, "p\n", 2}, // not a Latin address name
        {{"add", "cook", "--organisation", "s1", "--tomorrow-from", "25"}, "p\n", 2},
        {{"add", "co;ok", "--organisation", "s1"}, "p\n", 2}, // ";" ends a login on the wire
        {{"add", "cook", "--organisation", "s1", "--title", "\xd0\xa8\xca\xee\xeb\xe0"}, "p\n", 2}, // not UTF-8
        {{"add", "cook", "--organisation", "s1", "--title", "\xc0\xaf"}, "p\n", 2},                 // overlong
        {{"add", "cook", "--organisation", "s1", "--password", "p"}, "", 2},
        {{"add", "cook", "--organisation", "s1"}, "", 1},   // no password
        {{"add", "cook", "--organisation", "s1"}, "\n", 1}, // an empty one
        {{"passwd", "nobody"}, "p\n", 1},
        {{"rename", "cook"}, "", 2},
    };
    // Exit 2 marks rejected arguments and 1 a refused request; after all of them the login cook
    // must not exist.
    for (const auto &c : cases) {
        const ProgramRun run = account(c.args, c.input);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.front() << " " << run.output;
    }
    EXPECT_FALSE(stored("cook"));
}

// ON_EACH_STORE, from StoreFixture, supplies the parameters these TEST_P tests run with.
ON_EACH_STORE(AccountCommandTest);

} // namespace
