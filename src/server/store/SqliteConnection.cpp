#include "server/store/SqliteConnection.h"

#include "server/store/SqliteStatement.h"

SqliteConnection::SqliteConnection(const std::string &file)
{
    if (sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // Without a handle there is no message to read, and a handle returned on failure must
        // still be closed.
        const std::string why = m_db ? sqlite3_errmsg(m_db) : "no memory";
        sqlite3_close(m_db);
        throw StoreFailure(why);
    }
    // Waits up to five seconds for another connection's lock before failing as busy.
    sqlite3_busy_timeout(m_db, 5000);
    // A constructor that throws runs no destructor, so the handle is closed here before
    // rethrowing.
    try {
        script("PRAGMA journal_mode=WAL");
        script("PRAGMA foreign_keys=ON");
        script("PRAGMA synchronous=FULL");
    } catch (...) {
        sqlite3_close(m_db);
        throw;
    }
}

SqliteConnection::~SqliteConnection()
{
    sqlite3_close(m_db);
}

std::vector<SqlConnection::Row> SqliteConnection::query(std::string_view sql, const std::vector<std::string> &values)
{
    SqliteStatement s(m_db, sql);
    // Placeholders number from 1, so values[0] fills ?1.
    for (size_t i = 0; i < values.size(); ++i)
        s.bind(static_cast<int>(i + 1), values[i]);
    std::vector<Row> rows;
    while (s.step()) {
        Row row(static_cast<size_t>(s.columns()));
        for (size_t c = 0; c < row.size(); ++c)
            row[c] = s.text(static_cast<int>(c));
        rows.push_back(std::move(row));
    }
    return rows;
}

void SqliteConnection::script(const std::string &sql)
{
    char *error = nullptr;
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string why = error ? error : sqlite3_errmsg(m_db);
        sqlite3_free(error);
        throw StoreFailure(why);
    }
}
