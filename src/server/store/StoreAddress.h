#pragma once

#include "server/store/MenuStore.h"

#include <memory>
#include <string>

// Where the store is: a PostgreSQL connection URI (postgresql://…,
// postgres://…) or else an SQLite file.
namespace StoreAddress {

bool isPostgres(const std::string &database);
// Opens the store and brings its schema up to date; throws StoreFailure.
std::unique_ptr<MenuStore> open(const std::string &database);

} // namespace StoreAddress
