#include "Transaction.h"

#include "Database.h"

Transaction::Transaction(Database &db) : m_db(db), m_level(db.transactionDepth())
{
    if (m_level == 0)
        m_db.exec(QStringLiteral("BEGIN IMMEDIATE"));
    else
        m_db.exec(QStringLiteral("SAVEPOINT sp%1").arg(m_level));
    ++m_db.transactionDepth();
}

Transaction::~Transaction()
{
    if (m_done || !m_db.isOpen())
        return;
    --m_db.transactionDepth();
    try {
        if (m_level == 0) {
            m_db.exec(QStringLiteral("ROLLBACK"));
        } else {
            m_db.exec(QStringLiteral("ROLLBACK TO sp%1").arg(m_level));
            m_db.exec(QStringLiteral("RELEASE sp%1").arg(m_level));
        }
    } catch (...) {
        // Rolling back can only fail when the engine already ended the transaction.
    }
}

void Transaction::commit()
{
    if (m_level == 0)
        m_db.exec(QStringLiteral("COMMIT"));
    else
        m_db.exec(QStringLiteral("RELEASE sp%1").arg(m_level));
    --m_db.transactionDepth();
    m_done = true;
}
