#pragma once

#include <QString>

class Database;

// Scoped transaction: commit() keeps the work, leaving the scope without it
// rolls everything back. Nested scopes become savepoints, so an operation can
// run inside a larger command and still be one transaction on its own.
class Transaction
{
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();

private:
    Database &m_db;
    int m_level;
    bool m_done = false;
};
