#pragma once

#include "SqlConnection.h"

#include <libpq-fe.h>

// One connection to PostgreSQL through libpq, opened from a connection URI
// (postgresql://…). A connection lost between calls is opened again.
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

    PGconn *m_connection = nullptr;
};
