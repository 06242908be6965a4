#pragma once

#include "server/store/MenuStore.h"
#include "server/store/SqlConnection.h"

#include <memory>

// The store in SQL, one text for SQLite and PostgreSQL alike. Opening it
// brings the schema up to date: each step of the schema_version table runs
// once, under a lock, so servers starting together do not race.
class SqlMenuStore : public MenuStore
{
public:
    // Throws StoreFailure.
    explicit SqlMenuStore(std::unique_ptr<SqlConnection> connection);

    // The schema version this program writes.
    static int schemaVersion();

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
    PublishedTotal publishedBy(const std::string &login, const std::string &sinceUtc) override;
    std::string publicationStamp() override;
    LockRecord lockRecord(const std::string &key) override;
    void keepLockRecord(const std::string &key, const LockRecord &record) override;
    void forgetLockRecords(long long before) override;

private:
    void migrate();
    // Runs `work` in one transaction, rolled back when it throws.
    template <typename Work> auto transaction(Work work) -> decltype(work());
    std::vector<SqlConnection::Row> query(std::string_view sql, const std::vector<std::string> &values = {})
    {
        return m_db->query(sql, values);
    }
    std::string nearestDay(const char *sql, const std::string &organisation, const std::string &day);

    std::unique_ptr<SqlConnection> m_db;
};
