#pragma once

#include "core/store/BaseStamp.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <span>

class BaseImage;
class ChangeRecorder;
struct sqlite3;
struct sqlite3_stmt;

// Rows delivered by a query: column names and every cell as text (null as "").
struct QueryResult
{
    QStringList columns;
    QVector<QStringList> rows;
};

// One SQLite connection to one base file. Values are always bound; names go
// through sqlName(). Registers the functions the statements rely on:
//   num(text)    reads a decimal-comma number text as a real (unreadable: 0)
//   chislo(real) writes a real back as its normalised number text
//   ru           collation: Russian alphabetical order, letter case ignored
class Database
{
public:
    Database() = default;
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens an existing base (create = false) or creates a new file.
    void open(const QString &path, bool create = false);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    QString path() const { return m_path; }

    void exec(const QString &sql, const QStringList &params = {});
    QueryResult query(const QString &sql, const QStringList &params = {});
    // Runs `sql` with values given as UTF-8 bytes, bound in place: for
    // statements run once per row whose values are already UTF-8.
    void execUtf8(const QString &sql, std::span<const QByteArrayView> utf8Params);
    // Runs a query and hands each row to `row` as the statement's own UTF-8
    // bytes of its cells (null as empty), valid only during the call: for
    // reading whole tables without a string per cell.
    void forEachRow(const QString &sql, const std::function<void(std::span<const QByteArrayView> cells)> &row);
    // First column of the first row; empty when there is none.
    QString scalar(const QString &sql, const QStringList &params = {});
    // Runs several statements separated by semicolons, without parameters.
    void execScript(const QString &sql);

    bool tableExists(const QString &table);
    QStringList columns(const QString &table);
    qint64 changes() const;
    // A base another SQLite tool left in WAL mode is checkpointed and turned
    // back to the rollback journal: the stamp, the copies for undo and the
    // one commit of the base with its history all read the main file.
    void useRollbackJournal();

    // Consistent copy of the open base into a new file (SQLite backup API).
    void backupTo(const QString &targetPath);

    // Puts `image` in place of the whole base in one write; no transaction
    // may be open.
    void replaceWith(const BaseImage &image);
    // The base's stamp as written on disk (read under a read lock when no
    // transaction is open).
    BaseStamp stamp();
    // The schema cookie as this connection sees it, an open transaction's
    // changes of tables included.
    quint32 schemaVersion();

    // Where the outermost transactions' changes are recorded; none by default.
    void setRecorder(ChangeRecorder *recorder) { m_recorder = recorder; }
    ChangeRecorder *recorder() const { return m_recorder; }
    // The engine's connection, for the store's classes that speak to it directly.
    sqlite3 *handle() const { return m_db; }

    // Called when the engine starts waiting for another program's lock (true)
    // and when the wait is over (false).
    void setBusyNotice(std::function<void(bool waiting)> notice) { m_busyNotice = std::move(notice); }
    // How long a statement waits for a base another program holds.
    static void setBusyWait(int milliseconds);
    static int busyWait();

    // Nesting depth of transactions; used by Transaction.
    int &transactionDepth() { return m_depth; }

private:
    // The statement for `sql`, reset and unbound; `cached` tells whether it
    // stays in the cache (else the caller finalises it).
    sqlite3_stmt *prepare(const QString &sql, bool *cached);
    void runToEnd(sqlite3_stmt *stmt);
    [[noreturn]] void fail();
    static int busyHandler(void *self, int count);
    void endBusyWait();
    void registerFunctions();
    void finalizeAll();
    // Empties the cache but keeps the statements a caller is still stepping
    // through (a query run from inside forEachRow's callback).
    void finalizeIdle();
    void run(const QString &sql, const QStringList &params);
    void runRecorded(const QString &sql, const std::function<void()> &run);

    sqlite3 *m_db = nullptr;
    QString m_path;
    QHash<QString, sqlite3_stmt *> m_cache;
    // The statement used last, found again without hashing its text when the
    // caller passes the same string (a statement run once per row).
    QString m_lastSql;
    sqlite3_stmt *m_lastStmt = nullptr;
    int m_depth = 0;
    ChangeRecorder *m_recorder = nullptr;
    std::function<void(bool)> m_busyNotice;
    qint64 m_busySince = 0;
    bool m_busyWaiting = false;
};
