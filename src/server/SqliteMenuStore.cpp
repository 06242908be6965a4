#include "SqliteMenuStore.h"

#include "ServerClock.h"
#include "SqliteStatement.h"

namespace {

const char *const kSchema = R"(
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
)";

// The latest publication of each day and kind, with its withdrawal if any.
const char *const kLatest = R"(
SELECT p.id, p.organisation, p.sent_organisation, p.kind, p.day, p.menu, p.login, p.address, p.published_at,
       COALESCE(w.withdrawn_at, ''), p.rows_json, p.kind_title
FROM publications p LEFT JOIN withdrawals w ON w.publication_id = p.id
WHERE p.id = (SELECT MAX(q.id) FROM publications q
              WHERE q.organisation = p.organisation AND q.day = p.day AND q.kind = p.kind)
)";

PublishedMenu publishedMenu(const SqliteStatement &s)
{
    PublishedMenu m;
    m.id = s.integer(0);
    m.organisation = s.text(1);
    m.sentOrganisation = s.text(2);
    m.kind = static_cast<int>(s.integer(3));
    m.day = s.text(4);
    m.menu = s.text(5);
    m.sender = {s.text(6), s.text(7)};
    m.publishedAt = s.text(8);
    m.withdrawnAt = s.text(9);
    m.rowsJson = s.text(10);
    m.kindTitle = s.text(11);
    return m;
}

std::vector<PublishedMenu> publishedMenus(SqliteStatement &s)
{
    std::vector<PublishedMenu> out;
    while (s.step())
        out.push_back(publishedMenu(s));
    return out;
}

} // namespace

SqliteMenuStore::SqliteMenuStore(const std::string &file)
{
    if (sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string why = m_db ? sqlite3_errmsg(m_db) : "no memory";
        sqlite3_close(m_db);
        throw StoreFailure(why);
    }
    sqlite3_busy_timeout(m_db, 5000);
    try {
        execute("PRAGMA journal_mode=WAL");
        execute("PRAGMA foreign_keys=ON");
        execute("PRAGMA synchronous=FULL");
        transaction([this] { execute(kSchema); });
    } catch (...) {
        sqlite3_close(m_db);
        throw;
    }
}

SqliteMenuStore::~SqliteMenuStore()
{
    sqlite3_close(m_db);
}

void SqliteMenuStore::execute(const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string why = error ? error : sqlite3_errmsg(m_db);
        sqlite3_free(error);
        throw StoreFailure(why);
    }
}

template <typename Work> auto SqliteMenuStore::transaction(Work work) -> decltype(work())
{
    execute("BEGIN IMMEDIATE");
    try {
        if constexpr (std::is_void_v<decltype(work())>) {
            work();
            execute("COMMIT");
        } else {
            auto result = work();
            execute("COMMIT");
            return result;
        }
    } catch (...) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

bool SqliteMenuStore::addAccount(const Account &account, const Organisation &organisation)
{
    return transaction([&] {
        if (this->account(account.login))
            return false;
        SqliteStatement(m_db, "INSERT INTO organisations (name, title, tomorrow_from_hour) VALUES (?1, ?2, ?3) "
                              "ON CONFLICT (name) DO UPDATE SET title = CASE WHEN ?2 = '' THEN title ELSE ?2 END, "
                              "tomorrow_from_hour = ?3")
            .bind(1, organisation.name)
            .bind(2, organisation.title)
            .bind(3, static_cast<long long>(organisation.tomorrowFromHour))
            .step();
        SqliteStatement(m_db, "INSERT INTO accounts (login, organisation, password_hash) VALUES (?1, ?2, ?3)")
            .bind(1, account.login)
            .bind(2, organisation.name)
            .bind(3, account.passwordHash)
            .step();
        return true;
    });
}

bool SqliteMenuStore::setPasswordHash(const std::string &login, const std::string &hash)
{
    return transaction([&] {
        SqliteStatement(m_db, "UPDATE accounts SET password_hash = ?2 WHERE login = ?1")
            .bind(1, login)
            .bind(2, hash)
            .step();
        return sqlite3_changes(m_db) == 1;
    });
}

bool SqliteMenuStore::removeAccount(const std::string &login)
{
    return transaction([&] {
        SqliteStatement(m_db, "DELETE FROM accounts WHERE login = ?1").bind(1, login).step();
        return sqlite3_changes(m_db) == 1;
    });
}

std::optional<Account> SqliteMenuStore::account(const std::string &login)
{
    SqliteStatement s(m_db, "SELECT login, organisation, password_hash FROM accounts WHERE login = ?1");
    s.bind(1, login);
    if (!s.step())
        return std::nullopt;
    return Account{s.text(0), s.text(1), s.text(2)};
}

std::vector<Account> SqliteMenuStore::accounts()
{
    SqliteStatement s(m_db, "SELECT login, organisation, password_hash FROM accounts ORDER BY login");
    std::vector<Account> out;
    while (s.step())
        out.push_back({s.text(0), s.text(1), s.text(2)});
    return out;
}

std::optional<Organisation> SqliteMenuStore::organisation(const std::string &name)
{
    SqliteStatement s(m_db, "SELECT name, title, tomorrow_from_hour FROM organisations WHERE name = ?1");
    s.bind(1, name);
    if (!s.step())
        return std::nullopt;
    return Organisation{s.text(0), s.text(1), static_cast<int>(s.integer(2))};
}

std::vector<Organisation> SqliteMenuStore::organisations()
{
    SqliteStatement s(m_db, "SELECT name, title, tomorrow_from_hour FROM organisations ORDER BY title, name");
    std::vector<Organisation> out;
    while (s.step())
        out.push_back({s.text(0), s.text(1), static_cast<int>(s.integer(2))});
    return out;
}

long long SqliteMenuStore::publish(const PublishedMenu &menu)
{
    return transaction([&] {
        SqliteStatement(
            m_db, "INSERT INTO publications (organisation, sent_organisation, kind, day, menu, login, "
                  "address, published_at, rows_json, kind_title) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)")
            .bind(1, menu.organisation)
            .bind(2, menu.sentOrganisation)
            .bind(3, static_cast<long long>(menu.kind))
            .bind(4, menu.day)
            .bind(5, menu.menu)
            .bind(6, menu.sender.login)
            .bind(7, menu.sender.address)
            .bind(8, ServerClock::utcTimestamp())
            .bind(9, menu.rowsJson)
            .bind(10, menu.kindTitle)
            .step();
        return static_cast<long long>(sqlite3_last_insert_rowid(m_db));
    });
}

bool SqliteMenuStore::withdraw(const std::string &organisation, int kind, const std::string &day, const Sender &sender)
{
    return transaction([&] {
        SqliteStatement latest(m_db, std::string(kLatest) + " AND p.organisation = ?1 AND p.kind = ?2 AND p.day = ?3");
        latest.bind(1, organisation).bind(2, static_cast<long long>(kind)).bind(3, day);
        if (!latest.step() || !latest.text(9).empty())
            return false;
        SqliteStatement(m_db, "INSERT INTO withdrawals (publication_id, login, address, withdrawn_at) "
                              "VALUES (?1, ?2, ?3, ?4)")
            .bind(1, latest.integer(0))
            .bind(2, sender.login)
            .bind(3, sender.address)
            .bind(4, ServerClock::utcTimestamp())
            .step();
        return true;
    });
}

std::vector<PublishedMenu> SqliteMenuStore::shown(const std::string &organisation, const std::string &fromDay,
                                                  const std::string &toDay)
{
    SqliteStatement s(m_db, std::string(kLatest) +
                                " AND p.organisation = ?1 AND w.id IS NULL AND (?2 = '' OR p.day >= ?2) "
                                "AND (?3 = '' OR p.day <= ?3) ORDER BY p.day, p.kind");
    s.bind(1, organisation).bind(2, fromDay).bind(3, toDay);
    return publishedMenus(s);
}

std::vector<PublishedMenu> SqliteMenuStore::history(const std::string &organisation, int kind, const std::string &day)
{
    SqliteStatement s(
        m_db, "SELECT p.id, p.organisation, p.sent_organisation, p.kind, p.day, p.menu, p.login, "
              "p.address, p.published_at, COALESCE(w.withdrawn_at, ''), p.rows_json, p.kind_title FROM publications p "
              "LEFT JOIN withdrawals w ON w.publication_id = p.id "
              "WHERE p.organisation = ?1 AND p.kind = ?2 AND p.day = ?3 ORDER BY p.id");
    s.bind(1, organisation).bind(2, static_cast<long long>(kind)).bind(3, day);
    return publishedMenus(s);
}

std::string SqliteMenuStore::nearestDay(const char *sql, const std::string &organisation, const std::string &day)
{
    SqliteStatement s(m_db, std::string("SELECT ") + sql + " FROM (" + kLatest +
                                " AND p.organisation = ?1 AND w.id IS NULL)");
    s.bind(1, organisation).bind(2, day);
    return s.step() ? s.text(0) : std::string();
}

std::string SqliteMenuStore::shownDayBefore(const std::string &organisation, const std::string &day)
{
    return nearestDay("MAX(CASE WHEN day < ?2 THEN day END)", organisation, day);
}

std::string SqliteMenuStore::shownDayAfter(const std::string &organisation, const std::string &day)
{
    return nearestDay("MIN(CASE WHEN day > ?2 THEN day END)", organisation, day);
}
