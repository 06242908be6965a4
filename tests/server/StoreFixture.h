#pragma once

#include "PostgresCluster.h"
#include "TempFolder.h"
#include "server/store/StoreAddress.h"

#include <gtest/gtest.h>

enum class StoreKind { Sqlite, Postgres };

// A test run once on each store: an SQLite file in the test's folder, and a
// database of its own on a throw-away PostgreSQL cluster.
class StoreFixture : public ::testing::TestWithParam<StoreKind>
{
protected:
    // Where the store is, as --database takes it.
    const std::string &database()
    {
        if (m_database.empty())
            m_database = GetParam() == StoreKind::Sqlite ? (folder.path() / "server.sqlite").string()
                                                         : PostgresCluster::shared().newDatabase();
        return m_database;
    }
    // A connection of its own to the test's store, beside the server's.
    std::unique_ptr<MenuStore> openStore() { return StoreAddress::open(database()); }

    TempFolder folder;

private:
    std::string m_database;
};

inline std::string storeName(const ::testing::TestParamInfo<StoreKind> &info)
{
    return info.param == StoreKind::Sqlite ? "Sqlite" : "Postgres";
}

#define ON_EACH_STORE(Suite)                                                                                           \
    INSTANTIATE_TEST_SUITE_P(Stores, Suite, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), storeName)
