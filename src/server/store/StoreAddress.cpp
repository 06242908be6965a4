/*
 * Chooses the engine by the address's prefix. PostgreSQL URIs get a PostgreSQL connection, and
 * anything else opens as an SQLite file. Both are wrapped in the same SqlMenuStore.
 */
#include "server/store/StoreAddress.h"

#include "server/store/PostgresConnection.h"
#include "server/store/SqlMenuStore.h"
#include "server/store/SqliteConnection.h"

namespace StoreAddress {

bool isPostgres(const std::string &database)
{
    return database.starts_with("postgresql://") || database.starts_with("postgres://");
}

std::unique_ptr<MenuStore> open(const std::string &database)
{
    if (isPostgres(database))
        return std::make_unique<SqlMenuStore>(std::make_unique<PostgresConnection>(database));
    return std::make_unique<SqlMenuStore>(std::make_unique<SqliteConnection>(database));
}

} // namespace StoreAddress
