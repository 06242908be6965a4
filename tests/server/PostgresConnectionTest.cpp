#include "server/store/PostgresConnection.h"

#include "PostgresCluster.h"
#include "server/store/StoreFailure.h"

#include <gtest/gtest.h>

namespace {

// Statements are prepared once per connection; a connection PostgreSQL
// dropped is opened again, and the statements with it, not taken as known.
TEST(PostgresConnectionTest, AfterALostConnectionTheStatementsArePreparedAgain)
{
    const std::string uri = PostgresCluster::shared().newDatabase();
    PostgresConnection c(uri);
    c.script("CREATE TABLE t (v INTEGER)");
    c.query("INSERT INTO t VALUES (?1)", {"7"});
    const std::string read = "SELECT v FROM t WHERE v = ?1";
    ASSERT_EQ(c.query(read, {"7"}), std::vector<SqlConnection::Row>{{"7"}});

    const std::string backend = c.query("SELECT pg_backend_pid()", {}).at(0).at(0);
    PostgresConnection(uri).query("SELECT pg_terminate_backend(?1::int)", {backend});
    // The call that finds the connection gone fails; the next ones are served.
    EXPECT_THROW(c.query(read, {"7"}), StoreFailure);
    EXPECT_EQ(c.query(read, {"7"}), std::vector<SqlConnection::Row>{{"7"}});
    EXPECT_NE(c.query("SELECT pg_backend_pid()", {}).at(0).at(0), backend);
    c.query("INSERT INTO t VALUES (?1)", {"8"});
    EXPECT_EQ(c.query("SELECT COUNT(*) FROM t", {}).at(0).at(0), "2");
}

} // namespace
