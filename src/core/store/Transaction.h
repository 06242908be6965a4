#pragma once

#include <QString>

class Database;

// Scoped transaction: commit() keeps the work, leaving the scope without it
// rolls everything back. Nested scopes become savepoints, so an operation can
// run inside a larger command and still be one transaction on its own.
// The outermost transaction of a base whose changes are recorded is one
// step of its history, named for the user by `stepName` (the outermost
// name given wins).
class Transaction
{
public:
    // Yes: the rows the command changes. AsCopy: the whole base before it,
    // cheaper for a command that rewrites most of the base. No: nothing.
    enum class Record { Yes, AsCopy, No };

    explicit Transaction(Database &db, const QString &stepName = QString(), Record record = Record::Yes);
    // Record::No: the program's own upkeep, which is not a step to undo
    // (inside a recorded command it is part of that command's step).
    Transaction(Database &db, Record record);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();

private:
    void begin(Record record, const QString &stepName);

    Database &m_db;
    int m_level;
    bool m_done = false;
};
