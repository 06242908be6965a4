#pragma once

#include "server/store/SqlConnection.h"

#include <sqlite3.h>

// One SQLite file, written ahead (WAL) so the pages read while a publication
// is written.
class SqliteConnection : public SqlConnection
{
public:
    // Opens or creates the file; throws StoreFailure.
    explicit SqliteConnection(const std::string &file);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;

    std::vector<Row> query(std::string_view sql, const std::vector<std::string> &values) override;
    void script(const std::string &sql) override;
    void begin() override { script("BEGIN IMMEDIATE"); }
    // BEGIN IMMEDIATE already keeps every other writer out.
    void lockSchema() override {}
    Dialect dialect() const override { return Dialect::Sqlite; }

private:
    sqlite3 *m_db = nullptr;
};
