#pragma once

#include "server/store/SqlConnection.h"

#include <libpq-fe.h>
#include <string>
#include <unordered_map>

// One connection to PostgreSQL through libpq, opened from a connection URI
// (postgresql://…). A connection lost between calls is opened again. Each
// statement is prepared on the connection once, at its first use: a page's
// reads then skip PostgreSQL's parsing and planning.
class PostgresConnection : public SqlConnection
{
public:
    // Throws StoreFailure when the server cannot be reached.
    explicit PostgresConnection(const std::string &uri);
    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection &) = delete;
    PostgresConnection &operator=(const PostgresConnection &) = delete;

    std::vector<Row> query(std::string_view sql, const std::vector<std::string> &values) override;
    void script(const std::string &sql) override;
    void begin() override { script("BEGIN"); }
    void lockSchema() override;
    Dialect dialect() const override { return Dialect::Postgres; }

private:
    void reconnectWhenLost();
    std::vector<Row> rows(PGresult *result);
    // The name of `sql` prepared on this connection.
    const std::string &prepared(std::string_view sql, int parameters);

    PGconn *m_connection = nullptr;
    std::unordered_map<std::string, std::string> m_prepared; // statement text → name
};
