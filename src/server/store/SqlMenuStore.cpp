/*
 * Keeps the store in SQL through an SqlConnection, for SQLite or PostgreSQL. The constructor
 * brings the schema up to date before any other call. Every write runs inside transaction, and
 * each read is a single statement. What is shown comes from latest, which picks the highest
 * publication id of each organisation, day and kind. Changes are only ever added as rows:
 * publications and withdrawals. Lock records are the one table whose rows are replaced and
 * deleted.
 */
#include "server/store/SqlMenuStore.h"

#include "server/ServerClock.h"
#include "server/store/StoreFailure.h"

#include <charconv>
#include <sstream>

namespace {

// One step of the schema in each engine's words.
struct SchemaStep
{
    // A step may hold several statements, since script runs the whole text at once.
    const char *sqlite;
    const char *postgres;
};

// The first step creates only what is missing: files written before the
// schema had versions hold its tables already.
const SchemaStep kSchemaSteps[] = {
    {R"(
CREATE TABLE IF NOT EXISTS organisations (
  name TEXT PRIMARY KEY, title TEXT NOT NULL, tomorrow_from_hour INTEGER NOT NULL DEFAULT 15);
CREATE TABLE IF NOT EXISTS accounts (
  login TEXT PRIMARY KEY, organisation TEXT NOT NULL REFERENCES organisations(name), password_hash TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS publications (
  id INTEGER PRIMARY KEY AUTOINCREMENT, organisation TEXT NOT NULL REFERENCES organisations(name),
  sent_organisation TEXT NOT NULL, kind INTEGER NOT NULL, day TEXT NOT NULL, menu TEXT NOT NULL,
  rows_json TEXT NOT NULL, kind_title TEXT NOT NULL, login TEXT NOT NULL, address TEXT NOT NULL, published_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS publications_day ON publications (organisation, day, kind);
CREATE TABLE IF NOT EXISTS withdrawals (
  id INTEGER PRIMARY KEY AUTOINCREMENT, publication_id INTEGER NOT NULL UNIQUE REFERENCES publications(id),
  login TEXT NOT NULL, address TEXT NOT NULL, withdrawn_at TEXT NOT NULL);
)",
     R"(
CREATE TABLE IF NOT EXISTS organisations (
  name TEXT PRIMARY KEY, title TEXT NOT NULL, tomorrow_from_hour INTEGER NOT NULL DEFAULT 15);
CREATE TABLE IF NOT EXISTS accounts (
  login TEXT PRIMARY KEY, organisation TEXT NOT NULL REFERENCES organisations(name), password_hash TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS publications (
  id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY, organisation TEXT NOT NULL REFERENCES organisations(name),
  sent_organisation TEXT NOT NULL, kind INTEGER NOT NULL, day TEXT NOT NULL, menu TEXT NOT NULL,
  rows_json TEXT NOT NULL, kind_title TEXT NOT NULL, login TEXT NOT NULL, address TEXT NOT NULL, published_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS publications_day ON publications (organisation, day, kind);
CREATE TABLE IF NOT EXISTS withdrawals (
  id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  publication_id BIGINT NOT NULL UNIQUE REFERENCES publications(id),
  login TEXT NOT NULL, address TEXT NOT NULL, withdrawn_at TEXT NOT NULL);
)"},
    // Wrong passwords, counted in the store so that every server counts them.
    {"CREATE TABLE lock_records (key TEXT PRIMARY KEY, failures TEXT NOT NULL, locked_until BIGINT NOT NULL, "
     "last_at BIGINT NOT NULL)",
     "CREATE TABLE lock_records (key TEXT PRIMARY KEY, failures TEXT NOT NULL, locked_until BIGINT NOT NULL, "
     "last_at BIGINT NOT NULL)"},
    // What a login published lately, asked before each publication.
    {"CREATE INDEX publications_login ON publications (login, published_at)",
     "CREATE INDEX publications_login ON publications (login, published_at)"},
};

// The order of these columns is the order publishedMenu reads them, r[0] to r[11]; adding a column
// means changing both. A publication with no withdrawal gets an empty withdrawal time from
// COALESCE.
const char *const kMenuColumns = "p.id, p.organisation, p.sent_organisation, p.kind, p.day, p.menu, p.login, "
                                 "p.address, p.published_at, COALESCE(w.withdrawn_at, ''), p.rows_json, p.kind_title";

// The latest publication of each day and kind, with its withdrawal if any.
std::string latest(const std::string &conditions)
{
    // Ids only grow, so MAX(id) is the latest publication. The withdrawal joined is that row's
    // own. For example, if ids 3 and 7 share a day and kind and 7 is withdrawn, nothing is shown
    // for them, although 3 was never withdrawn. `conditions` follow an AND, so they may end with
    // an ORDER BY.
    return std::string("SELECT ") + kMenuColumns + R"(
FROM publications p LEFT JOIN withdrawals w ON w.publication_id = p.id
WHERE p.id = (SELECT MAX(q.id) FROM publications q
              WHERE q.organisation = p.organisation AND q.day = p.day AND q.kind = p.kind) AND )" +
           conditions;
}

// Reading stops at the first character that is not a digit, and a failed read leaves 0. So an
// empty text gives 0, which is what a NULL from MAX over an empty table becomes.
long long number(const std::string &text)
{
    long long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

PublishedMenu publishedMenu(const SqlConnection::Row &r)
{
    PublishedMenu m;
    m.id = number(r[0]);
    m.organisation = r[1];
    m.sentOrganisation = r[2];
    m.kind = static_cast<int>(number(r[3]));
    m.day = r[4];
    m.menu = r[5];
    m.sender = {r[6], r[7]};
    m.publishedAt = r[8];
    m.withdrawnAt = r[9];
    m.rowsJson = r[10];
    m.kindTitle = r[11];
    return m;
}

std::vector<PublishedMenu> publishedMenus(const std::vector<SqlConnection::Row> &rows)
{
    std::vector<PublishedMenu> out;
    for (const auto &r : rows)
        out.push_back(publishedMenu(r));
    return out;
}

// Reads the columns name, title and tomorrow_from_hour, in that order.
Organisation organisationOf(const SqlConnection::Row &r)
{
    return {r[0], r[1], static_cast<int>(number(r[2]))};
}

} // namespace

SqlMenuStore::SqlMenuStore(std::unique_ptr<SqlConnection> connection) : m_db(std::move(connection))
{
    // A store newer than the program throws here, so such an object is never built.
    migrate();
}

int SqlMenuStore::schemaVersion()
{
    // The version is the number of steps. A store at version N skips steps 1 to N, so a new step
    // must be added to the end; a change to a step that was already applied never reaches that
    // store.
    return static_cast<int>(std::size(kSchemaSteps));
}

void SqlMenuStore::migrate()
{
    // One transaction under the schema lock. A second server starting at the same time waits, then
    // reads the version the first one wrote and runs nothing.
    transaction([this] {
        m_db->lockSchema();
        m_db->script("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL, applied_at TEXT NOT NULL)");
        // On a new store the table is empty and MAX gives NULL, so the version is 0 and every step
        // runs.
        const int version = static_cast<int>(number(query("SELECT MAX(version) FROM schema_version").at(0).at(0)));
        if (version > schemaVersion())
            throw StoreFailure("the store has schema version " + std::to_string(version) +
                               ", newer than this "
                               "program's " +
                               std::to_string(schemaVersion()));
        // Each step is recorded in the same transaction as its statements. For example, a store at
        // version 1 runs steps 2 and 3 and writes rows 2 and 3; a failure undoes them all.
        for (int step = version + 1; step <= schemaVersion(); ++step) {
            const SchemaStep &s = kSchemaSteps[step - 1];
            m_db->script(m_db->dialect() == SqlConnection::Dialect::Sqlite ? s.sqlite : s.postgres);
            query("INSERT INTO schema_version (version, applied_at) VALUES (?1, ?2)",
                  {std::to_string(step), ServerClock::utcTimestamp()});
        }
    });
}

// Runs `work` between begin and COMMIT, returning what it returns; if constexpr lets a void work
// commit without a result. Any exception rolls back and is thrown again. The work calls only
// methods that open no transaction of their own, as account does inside addAccount.
template <typename Work> auto SqlMenuStore::transaction(Work work) -> decltype(work())
{
    m_db->begin();
    try {
        if constexpr (std::is_void_v<decltype(work())>) {
            work();
            m_db->script("COMMIT");
        } else {
            auto result = work();
            m_db->script("COMMIT");
            return result;
        }
    } catch (...) {
        // A failed ROLLBACK is swallowed, so the exception that reaches the caller is the one the
        // work threw.
        try {
            m_db->script("ROLLBACK");
        } catch (const StoreFailure &) {
            // The connection is gone, and the transaction with it.
        }
        throw;
    }
}

bool SqlMenuStore::addAccount(const Account &account, const Organisation &organisation)
{
    return transaction([&] {
        // An existing login returns before any write, so its organisation is left as it was.
        if (this->account(account.login))
            return false;
        // An empty title keeps the stored one, and the hour is always written. For example, an
        // existing organisation with a title, sent an empty title and hour 16, keeps its title and
        // gets 16.
        query("INSERT INTO organisations (name, title, tomorrow_from_hour) VALUES (?1, ?2, ?3) "
              "ON CONFLICT (name) DO UPDATE SET title = CASE WHEN ?2 = '' THEN organisations.title ELSE ?2 END, "
              "tomorrow_from_hour = ?3",
              {organisation.name, organisation.title, std::to_string(organisation.tomorrowFromHour)});
        query("INSERT INTO accounts (login, organisation, password_hash) VALUES (?1, ?2, ?3)",
              {account.login, organisation.name, account.passwordHash});
        return true;
    });
}

bool SqlMenuStore::setPasswordHash(const std::string &login, const std::string &hash)
{
    return transaction([&] {
        // The login is the primary key, so RETURNING gives one row or none.
        return query("UPDATE accounts SET password_hash = ?2 WHERE login = ?1 RETURNING login", {login, hash}).size() ==
               1;
    });
}

bool SqlMenuStore::removeAccount(const std::string &login)
{
    return transaction(
        [&] { return query("DELETE FROM accounts WHERE login = ?1 RETURNING login", {login}).size() == 1; });
}

std::optional<Account> SqlMenuStore::account(const std::string &login)
{
    const auto rows = query("SELECT login, organisation, password_hash FROM accounts WHERE login = ?1", {login});
    if (rows.empty())
        return std::nullopt;
    return Account{rows[0][0], rows[0][1], rows[0][2]};
}

std::vector<Account> SqlMenuStore::accounts()
{
    std::vector<Account> out;
    for (const auto &r : query("SELECT login, organisation, password_hash FROM accounts ORDER BY login"))
        out.push_back({r[0], r[1], r[2]});
    return out;
}

std::optional<Organisation> SqlMenuStore::organisation(const std::string &name)
{
    const auto rows = query("SELECT name, title, tomorrow_from_hour FROM organisations WHERE name = ?1", {name});
    if (rows.empty())
        return std::nullopt;
    return organisationOf(rows[0]);
}

std::vector<Organisation> SqlMenuStore::organisations()
{
    std::vector<Organisation> out;
    for (const auto &r : query("SELECT name, title, tomorrow_from_hour FROM organisations ORDER BY title, name"))
        out.push_back(organisationOf(r));
    return out;
}

// publishedAt is taken from the server clock. The menu's id and withdrawnAt are not written.
long long SqlMenuStore::publish(const PublishedMenu &menu)
{
    return transaction([&] {
        return number(
            query("INSERT INTO publications (organisation, sent_organisation, kind, day, menu, login, "
                  "address, published_at, rows_json, kind_title) "
                  "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10) RETURNING id",
                  {menu.organisation, menu.sentOrganisation, std::to_string(menu.kind), menu.day, menu.menu,
                   menu.sender.login, menu.sender.address, ServerClock::utcTimestamp(), menu.rowsJson, menu.kindTitle})
                .at(0)
                .at(0));
    });
}

bool SqlMenuStore::withdraw(const std::string &organisation, int kind, const std::string &day, const Sender &sender)
{
    return transaction([&] {
        // Column 9 is the withdrawal time, empty unless that latest row is withdrawn; nothing to
        // show, or a withdrawal already made, gives false.
        const auto rows = query(latest("p.organisation = ?1 AND p.kind = ?2 AND p.day = ?3"),
                                {organisation, std::to_string(kind), day});
        if (rows.empty() || !rows[0][9].empty())
            return false;
        // publication_id is unique, so each publication can have only one withdrawal.
        query("INSERT INTO withdrawals (publication_id, login, address, withdrawn_at) VALUES (?1, ?2, ?3, ?4)",
              {rows[0][0], sender.login, sender.address, ServerClock::utcTimestamp()});
        return true;
    });
}

std::vector<PublishedMenu> SqlMenuStore::shown(const std::string &organisation, const std::string &fromDay,
                                               const std::string &toDay)
{
    // w.id IS NULL drops a day and kind whose latest row is withdrawn. An empty bound turns its
    // test true, so one prepared statement serves every case; YYYY-MM-DD texts compare in date
    // order.
    return publishedMenus(query(latest("p.organisation = ?1 AND w.id IS NULL AND (?2 = '' OR p.day >= ?2) "
                                       "AND (?3 = '' OR p.day <= ?3) ORDER BY p.day, p.kind"),
                                {organisation, fromDay, toDay}));
}

std::vector<PublishedMenu> SqlMenuStore::history(const std::string &organisation, int kind, const std::string &day)
{
    // Every row of the day and kind, in id order, with withdrawn ones carrying their time.
    return publishedMenus(query(std::string("SELECT ") + kMenuColumns +
                                    " FROM publications p LEFT JOIN withdrawals w ON w.publication_id = p.id "
                                    "WHERE p.organisation = ?1 AND p.kind = ?2 AND p.day = ?3 ORDER BY p.id",
                                {organisation, std::to_string(kind), day}));
}

// `sql` is an aggregate over the days that are shown, and ?2 is the day it compares with. An
// aggregate with no matching day gives NULL, which comes back as an empty text.
std::string SqlMenuStore::nearestDay(const char *sql, const std::string &organisation, const std::string &day)
{
    const auto rows = query(std::string("SELECT ") + sql + " FROM (" + latest("p.organisation = ?1 AND w.id IS NULL") +
                                ") shown_days",
                            {organisation, day});
    return rows.empty() ? std::string() : rows[0][0];
}

std::string SqlMenuStore::shownDayBefore(const std::string &organisation, const std::string &day)
{
    return nearestDay("MAX(CASE WHEN day < ?2 THEN day END)", organisation, day);
}

std::string SqlMenuStore::shownDayAfter(const std::string &organisation, const std::string &day)
{
    return nearestDay("MIN(CASE WHEN day > ?2 THEN day END)", organisation, day);
}

PublishedTotal SqlMenuStore::publishedBy(const std::string &login, const std::string &sinceUtc)
{
    // Withdrawn publications count as well. ISO UTC texts compare in time order, so >= selects
    // from sinceUtc on.
    const auto rows = query("SELECT COUNT(*), COALESCE(SUM(LENGTH(menu)), 0) FROM publications "
                            "WHERE login = ?1 AND published_at >= ?2",
                            {login, sinceUtc});
    return {number(rows.at(0).at(0)), number(rows.at(0).at(1))};
}

// Rows are only ever added, so the two largest ids say whether anything
// changed; each is one step down a primary key.
std::string SqlMenuStore::publicationStamp()
{
    // For example, 12 publications and no withdrawals give "12:0", and one withdrawal then gives
    // "12:1"; empty tables give "0:0".
    const auto rows = query("SELECT COALESCE((SELECT MAX(id) FROM publications), 0), "
                            "COALESCE((SELECT MAX(id) FROM withdrawals), 0)");
    return rows.at(0).at(0) + ':' + rows.at(0).at(1);
}

LockRecord SqlMenuStore::lockRecord(const std::string &key)
{
    LockRecord record;
    const auto rows = query("SELECT failures, locked_until FROM lock_records WHERE key = ?1", {key});
    if (rows.empty())
        return record;
    // Failures are kept as numbers separated by spaces; reading ends at the first one that cannot
    // be read. An unknown key gives an empty record with no lock.
    std::istringstream failures(rows[0][0]);
    for (long long at = 0; failures >> at;)
        record.failures.push_back(at);
    record.lockedUntil = number(rows[0][1]);
    return record;
}

void SqlMenuStore::keepLockRecord(const std::string &key, const LockRecord &record)
{
    transaction([&] {
        // An empty record deletes the row, as the header promises.
        if (record.failures.empty() && record.lockedUntil == 0) {
            query("DELETE FROM lock_records WHERE key = ?1", {key});
            return;
        }
        std::string failures;
        for (const long long at : record.failures)
            failures += (failures.empty() ? "" : " ") + std::to_string(at);
        // For example, failures 1000 and 2000 with a lock until 5000 store "1000 2000" and last_at
        // 5000. The last failure listed is taken as the latest.
        const long long lastAt = std::max(record.lockedUntil, record.failures.empty() ? 0 : record.failures.back());
        query("INSERT INTO lock_records (key, failures, locked_until, last_at) VALUES (?1, ?2, ?3, ?4) "
              "ON CONFLICT (key) DO UPDATE SET failures = ?2, locked_until = ?3, last_at = ?4",
              {key, failures, std::to_string(record.lockedUntil), std::to_string(lastAt)});
    });
}

void SqlMenuStore::forgetLockRecords(long long before)
{
    // A lock that lasts past `before` keeps its record, because last_at is at least the lock's
    // end.
    transaction([&] { query("DELETE FROM lock_records WHERE last_at < ?1", {std::to_string(before)}); });
}
