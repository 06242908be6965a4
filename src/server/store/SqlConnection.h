#pragma once

#include <string>
#include <string_view>
#include <vector>

// One connection to an SQL engine, as the store uses it: statements whose
// values are bound as text, marked ?1, ?2… in the statement, never joined
// into it. A failure throws StoreFailure.
class SqlConnection
{
public:
    using Row = std::vector<std::string>;
    enum class Dialect { Sqlite, Postgres };

    virtual ~SqlConnection() = default;

    // The rows the statement returns, each column as text (NULL as empty).
    virtual std::vector<Row> query(std::string_view sql, const std::vector<std::string> &values = {}) = 0;
    // Several statements without values, as a schema is written.
    virtual void script(const std::string &sql) = 0;
    // Starts a transaction that will write.
    virtual void begin() = 0;
    // Inside a transaction: waits until no other server changes the schema.
    virtual void lockSchema() = 0;
    virtual Dialect dialect() const = 0;
};
