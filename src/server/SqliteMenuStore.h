#pragma once

#include "MenuStore.h"

#include <functional>
#include <sqlite3.h>

// The store in one SQLite file, written ahead (WAL) so the pages read while a
// publication is written.
class SqliteMenuStore : public MenuStore
{
public:
    // Opens or creates the file; throws StoreFailure.
    explicit SqliteMenuStore(const std::string &file);
    ~SqliteMenuStore() override;
    SqliteMenuStore(const SqliteMenuStore &) = delete;
    SqliteMenuStore &operator=(const SqliteMenuStore &) = delete;

    bool addAccount(const Account &account, const Organisation &organisation) override;
    bool setPasswordHash(const std::string &login, const std::string &hash) override;
    bool removeAccount(const std::string &login) override;
    std::optional<Account> account(const std::string &login) override;
    std::vector<Account> accounts() override;
    std::optional<Organisation> organisation(const std::string &name) override;
    std::vector<Organisation> organisations() override;
    long long publish(const PublishedMenu &menu) override;
    bool withdraw(const std::string &organisation, int kind, const std::string &day, const Sender &sender) override;
    std::vector<PublishedMenu> shown(const std::string &organisation, const std::string &fromDay,
                                     const std::string &toDay) override;
    std::vector<PublishedMenu> history(const std::string &organisation, int kind, const std::string &day) override;
    std::string shownDayBefore(const std::string &organisation, const std::string &day) override;
    std::string shownDayAfter(const std::string &organisation, const std::string &day) override;

private:
    void execute(const char *sql);
    // Runs `work` in one transaction, rolled back when it throws.
    template <typename Work> auto transaction(Work work) -> decltype(work());
    std::string nearestDay(const char *sql, const std::string &organisation, const std::string &day);

    sqlite3 *m_db = nullptr;
};
