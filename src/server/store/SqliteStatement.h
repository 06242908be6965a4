/*
 * Wraps one prepared statement. The constructor prepares it, bind fills its placeholders, step
 * walks the rows, text or integer read the current row, and the destructor finalizes it. Any
 * unexpected result code throws StoreFailure with the connection's last message.
 */
#pragma once

#include "server/store/StoreFailure.h"

#include <sqlite3.h>
#include <string>
#include <string_view>

// One prepared statement; values are always bound, never joined into the text.
class SqliteStatement
{
public:
    SqliteStatement(sqlite3 *db, std::string_view sql) : m_db(db)
    {
        if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &m_statement, nullptr) != SQLITE_OK)
            fail();
    }
    ~SqliteStatement() { sqlite3_finalize(m_statement); }
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    SqliteStatement &bind(int index, std::string_view text)
    {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need not outlive the call.
        check(sqlite3_bind_text(m_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
        return *this;
    }
    SqliteStatement &bind(int index, long long value)
    {
        check(sqlite3_bind_int64(m_statement, index, value));
        return *this;
    }
    // True while there is a row to read.
    bool step()
    {
        const int rc = sqlite3_step(m_statement);
        if (rc == SQLITE_ROW)
            return true;
        // Any code other than a row or done, such as busy or a constraint error, throws.
        if (rc != SQLITE_DONE)
            fail();
        return false;
    }
    std::string text(int column) const
    {
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
        // A NULL column reads as an empty string, and the byte count keeps any embedded zero
        // bytes.
        return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(m_statement, column))) : std::string();
    }
    long long integer(int column) const { return sqlite3_column_int64(m_statement, column); }
    int columns() const { return sqlite3_column_count(m_statement); }

private:
    void check(int rc)
    {
        if (rc != SQLITE_OK)
            fail();
    }
    [[noreturn]] void fail() { throw StoreFailure(sqlite3_errmsg(m_db)); }

    sqlite3 *m_db;
    sqlite3_stmt *m_statement = nullptr;
};
