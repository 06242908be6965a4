#include "UndoHistory.h"

#include "EngineError.h"
#include "StoreError.h"

#include <QFile>
#include <sqlite3.h>

namespace {

// Large pages: a step is often a whole base's copy, written in few pages.
// Both take effect only in a new file, before its journal becomes a WAL.
const char kLayout[] = "PRAGMA page_size=65536; PRAGMA auto_vacuum=FULL";
const char kSchema[] = "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT);"
                       "CREATE TABLE IF NOT EXISTS step(id INTEGER PRIMARY KEY AUTOINCREMENT,"
                       " name TEXT NOT NULL, made TEXT NOT NULL, undone INTEGER NOT NULL DEFAULT 0,"
                       " size INTEGER NOT NULL, changeset BLOB, before BLOB, after BLOB,"
                       " seq_before BLOB, seq_after BLOB)";

// A prepared statement that is finalised when it goes out of scope.
class Statement
{
public:
    Statement(sqlite3 *db, const char *sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool ok() const { return m_stmt != nullptr; }
    sqlite3_stmt *get() const { return m_stmt; }
    void bind(int index, const QString &text)
    {
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    void bind(int index, const QByteArray &blob)
    {
        if (blob.isNull())
            sqlite3_bind_null(m_stmt, index);
        else
            sqlite3_bind_blob64(m_stmt, index, blob.constData(), sqlite3_uint64(blob.size()), SQLITE_STATIC);
    }
    void bind(int index, qint64 value) { sqlite3_bind_int64(m_stmt, index, value); }
    int step() { return sqlite3_step(m_stmt); }
    QString text(int column) const
    {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column)));
    }
    QByteArray blob(int column) const
    {
        const void *data = sqlite3_column_blob(m_stmt, column);
        return data ? QByteArray(static_cast<const char *>(data), sqlite3_column_bytes(m_stmt, column)) : QByteArray();
    }
    qint64 integer(int column) const { return sqlite3_column_int64(m_stmt, column); }

private:
    sqlite3_stmt *m_stmt = nullptr;
};

qint64 stepSize(const RecordedStep &step)
{
    return step.changeset.size() + step.before.size() + step.after.size() + step.sequenceBefore.size() +
           step.sequenceAfter.size() + step.name.size();
}

} // namespace

UndoHistory::~UndoHistory()
{
    m_changed = nullptr;
    close();
}

QString UndoHistory::pathFor(const QString &basePath)
{
    return basePath + QStringLiteral(".undo");
}

void UndoHistory::open(const QString &basePath, const BaseStamp &now)
{
    close();
    m_basePath = basePath;
    if (!QFile::exists(pathFor(basePath)))
        return;
    // A history that cannot be read, or that belongs to another file put in
    // this base's place, is of no use: the base starts a new one.
    if (!openFile(false) || lastSeen().file != now.file) {
        close();
        m_basePath = basePath;
        removeFor(basePath);
    }
    changed();
}

void UndoHistory::removeFor(const QString &basePath)
{
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(pathFor(basePath) + suffix);
}

void UndoHistory::close()
{
    const bool wasOpen = isOpen();
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_basePath.clear();
    if (wasOpen)
        changed();
}

bool UndoHistory::openFile(bool create)
{
    if (m_db)
        return true;
    const QByteArray file = QFile::encodeName(pathFor(m_basePath));
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(file.constData(), &m_db, flags, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        return false;
    }
    sqlite3_busy_timeout(m_db, 5000);
    // The history is a convenience beside the base: a step lost to a power
    // cut is acceptable, a slow typed weight is not.
    if (sqlite3_exec(m_db, kLayout, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(m_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) !=
            SQLITE_OK ||
        sqlite3_exec(m_db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        return false;
    }
    return true;
}

void UndoHistory::fail()
{
    const int code = m_db ? sqlite3_extended_errcode(m_db) : SQLITE_CANTOPEN;
    const QString engine = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
    if (m_db)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw StoreError(QStringLiteral("Не удалось записать историю изменений %1.\n").arg(pathFor(m_basePath)) +
                     EngineError::message(code, engine));
}

void UndoHistory::exec(const char *sql)
{
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail();
}

BaseStamp UndoHistory::lastSeen()
{
    BaseStamp stamp;
    if (!m_db)
        return stamp;
    Statement read(m_db, "SELECT key, value FROM meta");
    while (read.ok() && read.step() == SQLITE_ROW) {
        const QString key = read.text(0);
        if (key == QLatin1String("file"))
            stamp.file = read.text(1);
        else if (key == QLatin1String("counter"))
            stamp.counter = read.text(1).toUInt();
        else if (key == QLatin1String("schema"))
            stamp.schema = read.text(1).toUInt();
    }
    return stamp;
}

void UndoHistory::setLastSeen(const BaseStamp &stamp)
{
    Statement write(m_db, "INSERT OR REPLACE INTO meta(key, value) VALUES ('file', ?1), ('counter', ?2), "
                          "('schema', ?3)");
    if (!write.ok())
        fail();
    write.bind(1, stamp.file);
    write.bind(2, QString::number(stamp.counter));
    write.bind(3, QString::number(stamp.schema));
    if (write.step() != SQLITE_DONE)
        fail();
}

void UndoHistory::record(RecordedStep &&step)
{
    try {
        recordStep(step);
    } catch (const StoreError &) {
        // A history that missed a step no longer fits the base: it starts
        // again with the next one (and a full disk gets its room back).
        const QString basePath = m_basePath;
        close();
        m_basePath = basePath;
        removeFor(basePath);
        changed();
        throw;
    }
}

void UndoHistory::recordStep(const RecordedStep &step)
{
    if (!isOpen() || !openFile(true))
        fail();
    exec("BEGIN IMMEDIATE");
    if (lastSeen() != step.stampBefore)
        exec("DELETE FROM step");
    exec("DELETE FROM step WHERE undone = 1");
    Statement insert(m_db, "INSERT INTO step(name, made, size, changeset, before, seq_before, seq_after) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    if (!insert.ok())
        fail();
    insert.bind(1, step.name.isEmpty() ? QStringLiteral("Изменение базы") : step.name);
    insert.bind(2, QDateTime::currentDateTime().toString(Qt::ISODate));
    insert.bind(3, stepSize(step));
    insert.bind(4, step.changeset);
    insert.bind(5, step.before);
    insert.bind(6, step.sequenceBefore);
    insert.bind(7, step.sequenceAfter);
    if (insert.step() != SQLITE_DONE)
        fail();
    setLastSeen(step.stampAfter);
    keepWithinLimits();
    exec("COMMIT");
    changed();
}

void UndoHistory::keepWithinLimits()
{
    Statement byCount(m_db, "DELETE FROM step WHERE id NOT IN (SELECT id FROM step ORDER BY id DESC LIMIT ?1)");
    byCount.bind(1, qint64(kMaxSteps));
    if (byCount.step() != SQLITE_DONE)
        fail();
    // The newest step stays even when it alone is over the limit.
    Statement bySize(m_db, "DELETE FROM step WHERE id IN (SELECT id FROM (SELECT id, "
                           "sum(size) OVER (ORDER BY id DESC) AS total FROM step) WHERE total > ?1) "
                           "AND id <> (SELECT max(id) FROM step)");
    bySize.bind(1, kMaxBytes);
    if (bySize.step() != SQLITE_DONE)
        fail();
}

void UndoHistory::adopt(const BaseStamp &before, const BaseStamp &after)
{
    if (!isOpen() || !openFile(false))
        return;
    exec("BEGIN IMMEDIATE");
    if (lastSeen() == before)
        setLastSeen(after);
    exec("COMMIT");
}

QList<HistoryEntry> UndoHistory::entries()
{
    QList<HistoryEntry> list;
    if (!isOpen() || !openFile(false))
        return list;
    Statement read(m_db, "SELECT id, name, made, undone FROM step ORDER BY id DESC");
    while (read.ok() && read.step() == SQLITE_ROW)
        list.append(HistoryEntry{read.integer(0), read.text(1), QDateTime::fromString(read.text(2), Qt::ISODate),
                                 read.integer(3) != 0});
    return list;
}

std::optional<StoredStep> UndoHistory::load(const char *sql)
{
    if (!isOpen() || !openFile(false))
        return std::nullopt;
    Statement read(m_db, sql);
    if (!read.ok() || read.step() != SQLITE_ROW)
        return std::nullopt;
    StoredStep stored;
    stored.id = read.integer(0);
    RecordedStep &step = stored.step;
    step.name = read.text(1);
    step.changeset = read.blob(2);
    step.before = read.blob(3);
    step.after = read.blob(4);
    step.sequenceBefore = read.blob(5);
    step.sequenceAfter = read.blob(6);
    return stored;
}

QString UndoHistory::name(const char *sql)
{
    if (!isOpen() || !openFile(false))
        return QString();
    Statement read(m_db, sql);
    return read.ok() && read.step() == SQLITE_ROW ? read.text(0) : QString();
}

QString UndoHistory::nextUndoName()
{
    return name("SELECT name FROM step WHERE undone = 0 ORDER BY id DESC LIMIT 1");
}

QString UndoHistory::nextRedoName()
{
    return name("SELECT name FROM step WHERE undone = 1 ORDER BY id LIMIT 1");
}

void UndoHistory::changed()
{
    if (m_changed)
        m_changed();
}

std::optional<StoredStep> UndoHistory::nextUndo()
{
    return load("SELECT id, name, changeset, before, after, seq_before, seq_after FROM step "
                "WHERE undone = 0 ORDER BY id DESC LIMIT 1");
}

std::optional<StoredStep> UndoHistory::nextRedo()
{
    return load("SELECT id, name, changeset, before, after, seq_before, seq_after FROM step "
                "WHERE undone = 1 ORDER BY id LIMIT 1");
}

void UndoHistory::markUndone(qint64 id, bool undone, const BaseStamp &now, const QByteArray &after)
{
    if (!openFile(false))
        fail();
    exec("BEGIN IMMEDIATE");
    Statement mark(m_db, "UPDATE step SET undone = ?2, after = coalesce(?3, after), "
                         "size = size - length(coalesce(after, '')) + length(coalesce(?3, after, '')) WHERE id = ?1");
    if (!mark.ok())
        fail();
    mark.bind(1, id);
    mark.bind(2, qint64(undone ? 1 : 0));
    mark.bind(3, after);
    if (mark.step() != SQLITE_DONE)
        fail();
    setLastSeen(now);
    exec("COMMIT");
    changed();
}
