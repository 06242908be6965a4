/*
 * Maps scoped transactions onto SQLite statements and keeps the database's change recorder in step
 * with them. The database's transactionDepth counter is the shared state: each constructor takes
 * the current depth as its level, and commit or the destructor gives it back. Level 0 uses BEGIN
 * IMMEDIATE, COMMIT and ROLLBACK, and only that level talks to the recorder. Deeper levels use
 * savepoints named by their level, so an outer scope at depth 0 and an inner one at depth 1 give
 * "SAVEPOINT sp1". Scopes must therefore end in the reverse order of their creation.
 */
#include "core/store/Transaction.h"

#include "core/store/ChangeRecorder.h"
#include "core/store/Database.h"

Transaction::Transaction(Database &db, const QString &stepName, Record record)
    : m_db(db), m_level(db.transactionDepth())
{
    begin(record, stepName);
}

Transaction::Transaction(Database &db, Record record) : m_db(db), m_level(db.transactionDepth())
{
    begin(record, QString());
}

void Transaction::begin(Record record, const QString &stepName)
{
    ChangeRecorder *recorder = m_db.recorder();
    // The record mode matters only at level 0; a nested scope's Record argument is ignored.
    if (m_level == 0) {
        const ChangeRecorder::Mode mode = record == Record::No       ? ChangeRecorder::Mode::None
                                          : record == Record::AsCopy ? ChangeRecorder::Mode::Copy
                                                                     : ChangeRecorder::Mode::Rows;
        if (recorder)
            recorder->prepare(mode);
        m_db.exec(QStringLiteral("BEGIN IMMEDIATE"));
        if (recorder) {
            try {
                recorder->begin(mode);
            } catch (...) {
                m_db.exec(QStringLiteral("ROLLBACK"));
                throw;
            }
        }
    } else {
        m_db.exec(QStringLiteral("SAVEPOINT sp%1").arg(m_level));
    }
    // Raised only after every step above succeeded, so a throw leaves the depth as it was.
    ++m_db.transactionDepth();
    if (recorder && !stepName.isEmpty())
        recorder->nameStep(stepName);
}

Transaction::~Transaction()
{
    if (m_done || !m_db.isOpen())
        return;
    // Lowered before the rollback so that the depth is right even when the rollback throws.
    --m_db.transactionDepth();
    try {
        if (m_level == 0) {
            m_db.exec(QStringLiteral("ROLLBACK"));
            if (ChangeRecorder *recorder = m_db.recorder())
                recorder->rolledBack();
        } else {
            // ROLLBACK TO leaves the savepoint open; RELEASE then removes it.
            m_db.exec(QStringLiteral("ROLLBACK TO sp%1").arg(m_level));
            m_db.exec(QStringLiteral("RELEASE sp%1").arg(m_level));
        }
    } catch (...) {
        // Rolling back can only fail when the engine already ended the transaction.
    }
}

void Transaction::commit()
{
    ChangeRecorder *recorder = m_level == 0 ? m_db.recorder() : nullptr;
    if (recorder)
        recorder->aboutToCommit();
    if (m_level == 0)
        m_db.exec(QStringLiteral("COMMIT"));
    else
        m_db.exec(QStringLiteral("RELEASE sp%1").arg(m_level));
    // Reached only when COMMIT or RELEASE succeeded; otherwise the scope stays undone and its
    // destructor rolls it back.
    --m_db.transactionDepth();
    m_done = true;
    if (recorder)
        recorder->committed();
}
