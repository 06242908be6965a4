/*
 * Runs the store's statements on one libpq connection. A query first reopens a lost session, then
 * prepares its statement once under a generated name, then runs it with every value bound as text.
 * The result passes through rows, which throws StoreFailure on any failure and copies each cell to
 * a string. Prepared names belong to the session, so a reset empties the map of names.
 */
#include "server/store/PostgresConnection.h"

#include "server/store/StoreFailure.h"

#include <memory>

namespace {

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// "?N" of the shared statements becomes PostgreSQL's "$N"; the statements
// hold no "?" of their own.
std::string numberedParameters(std::string_view sql)
{
    // For example, "?1 AND ?12" becomes "$1 AND $12": only a '?' with a digit after it changes,
    // and a '?' at the very end has nothing after it to check.
    std::string out(sql);
    for (size_t i = 0; i + 1 < out.size(); ++i) {
        if (out[i] == '?' && out[i + 1] >= '0' && out[i + 1] <= '9')
            out[i] = '$';
    }
    return out;
}

} // namespace

PostgresConnection::PostgresConnection(const std::string &uri) : m_connection(PQconnectdb(uri.c_str()))
{
    if (!m_connection)
        throw StoreFailure("no memory for a PostgreSQL connection");
    // The destructor does not run when a constructor throws, so the handle is finished here before
    // throwing.
    if (PQstatus(m_connection) != CONNECTION_OK) {
        const std::string why = PQerrorMessage(m_connection);
        PQfinish(m_connection);
        throw StoreFailure("PostgreSQL: " + why);
    }
    script("SET client_encoding = 'UTF8'; SET client_min_messages = warning");
}

PostgresConnection::~PostgresConnection()
{
    PQfinish(m_connection);
}

void PostgresConnection::reconnectWhenLost()
{
    // Only a connection libpq reports as bad is reset; PQreset opens it again with the same
    // parameters.
    if (PQstatus(m_connection) != CONNECTION_BAD)
        return;
    PQreset(m_connection);
    // A new session knows none of the old one's statements.
    m_prepared.clear();
}

const std::string &PostgresConnection::prepared(std::string_view sql, int parameters)
{
    const std::string text(sql);
    if (const auto it = m_prepared.find(text); it != m_prepared.end())
        return it->second;
    // Names run s1, s2 and so on; the map only grows within a session, so size plus one is never
    // taken yet.
    const std::string name = "s" + std::to_string(m_prepared.size() + 1);
    // When preparing fails, rows throws before the name is kept, so the next call tries the same
    // name again.
    rows(PQprepare(m_connection, name.c_str(), numberedParameters(sql).c_str(), parameters, nullptr));
    return m_prepared.emplace(text, name).first->second;
}

std::vector<SqlConnection::Row> PostgresConnection::rows(PGresult *raw)
{
    Result result(raw, &PQclear);
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        // A null result carries no message of its own, so the connection's message is taken
        // instead.
        const std::string why = result ? PQresultErrorMessage(result.get()) : PQerrorMessage(m_connection);
        throw StoreFailure("PostgreSQL: " + why);
    }
    std::vector<Row> out(static_cast<size_t>(PQntuples(result.get())));
    const int columns = PQnfields(result.get());
    for (size_t r = 0; r < out.size(); ++r) {
        out[r].reserve(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            const int row = static_cast<int>(r);
            // Each cell is copied with its length; a NULL arrives from libpq as an empty text.
            out[r].emplace_back(PQgetvalue(result.get(), row, c),
                                static_cast<size_t>(PQgetlength(result.get(), row, c)));
        }
    }
    return out;
}

std::vector<SqlConnection::Row> PostgresConnection::query(std::string_view sql, const std::vector<std::string> &values)
{
    reconnectWhenLost();
    std::vector<const char *> texts;
    for (const std::string &v : values)
        texts.push_back(v.c_str());
    const int count = static_cast<int>(texts.size());
    // With no lengths and no formats, libpq sends every value as text, and the results come back
    // as text.
    return rows(PQexecPrepared(m_connection, prepared(sql, count).c_str(), count, texts.data(), nullptr, nullptr, 0));
}

void PostgresConnection::script(const std::string &sql)
{
    reconnectWhenLost();
    rows(PQexec(m_connection, sql.c_str()));
}

// Two servers migrating at once take turns on this lock: the second waits until the first commits.
void PostgresConnection::lockSchema()
{
    // Any fixed key of our own; released with the transaction.
    query("SELECT pg_advisory_xact_lock(7305461)", {});
}
