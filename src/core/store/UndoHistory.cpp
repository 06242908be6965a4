// Keeps a base's undo history in its own SQLite file, attached to the base's connection as schema
// undo_history, with a meta table holding the stamp of the base as last seen and a step table of
// changesets, copies and sequence snapshots. open attaches an existing file and prepareToRecord
// makes one, while record, markUndone and adopt write inside the base's transaction and stamp the
// base's user_version. A later record compares that stamp to tell whether the base changed
// elsewhere. keepWithinLimits trims the oldest steps. A file that cannot be opened becomes an
// unavailable message or is set aside, and a failed write throws StoreError.
#define SQLITE_ENABLE_SESSION 1
// Both are defined before sqlite3.h is included so that the session and changegroup functions used
// below are declared.
#define SQLITE_ENABLE_PREUPDATE_HOOK 1

#include "core/store/UndoHistory.h"

#include "core/store/Database.h"
#include "core/store/EngineError.h"
#include "core/store/StoreError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <limits>
#include <sqlite3.h>

namespace {

// The history's tables, reached through the base's connection.
const char kSchemaName[] = "undo_history";
// AUTOINCREMENT keeps ids from being reused, so id order is the order the steps were made. The
// join_key column is also added to older files by checkSchema.
const char kSchema[] = "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT);"
                       "CREATE TABLE IF NOT EXISTS step(id INTEGER PRIMARY KEY AUTOINCREMENT,"
                       " name TEXT NOT NULL, made TEXT NOT NULL, undone INTEGER NOT NULL DEFAULT 0,"
                       " size INTEGER NOT NULL, changeset BLOB, before BLOB, after BLOB,"
                       " seq_before BLOB, seq_after BLOB, join_key TEXT)";
// The trailing space lets load append a WHERE clause, and load reads the columns by these
// positions, 0 to 6.
const char kStepColumns[] = "SELECT id, name, changeset, before, after, seq_before, seq_after FROM undo_history.step ";

// A prepared statement that is finalised when it goes out of scope.
class Statement
{
public:
    // A statement that fails to prepare is left null, so ok() is false; callers check ok() before
    // binding or stepping.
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
    void bind(int index, const QString &text)
    {
        // A null QString binds SQL NULL, unlike an empty one; insertStep relies on this to store
        // no join key.
        if (text.isNull()) {
            sqlite3_bind_null(m_stmt, index);
            return;
        }
        const QByteArray utf8 = text.toUtf8();
        // SQLITE_TRANSIENT makes the engine copy the text, since utf8 is gone when this returns.
        sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    void bind(int index, const QByteArray &blob)
    {
        // SQLITE_STATIC does not copy: the QByteArray must stay alive and unchanged until step().
        // A null array binds NULL and an empty non-null one binds a zero-length blob.
        if (blob.isNull())
            sqlite3_bind_null(m_stmt, index);
        else
            sqlite3_bind_blob64(m_stmt, index, blob.constData(), sqlite3_uint64(blob.size()), SQLITE_STATIC);
    }
    void bind(int index, qint64 value) { sqlite3_bind_int64(m_stmt, index, value); }
    int step() { return sqlite3_step(m_stmt); }
    bool isNull(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }
    QString text(int column) const
    {
        // A NULL column gives a null pointer, which reads as an empty string.
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column)));
    }
    QByteArray blob(int column) const
    {
        const void *data = sqlite3_column_blob(m_stmt, column);
        // A NULL or zero-length blob gives a null pointer here and so a null QByteArray.
        return data ? QByteArray(static_cast<const char *>(data), sqlite3_column_bytes(m_stmt, column)) : QByteArray();
    }
    qint64 integer(int column) const { return sqlite3_column_int64(m_stmt, column); }

private:
    sqlite3_stmt *m_stmt = nullptr;
};

// Stored as the step's size and summed against kMaxBytes: byte counts of the blobs plus the name's
// length in characters.
qint64 stepSize(const RecordedStep &step)
{
    return step.changeset.size() + step.before.size() + step.after.size() + step.sequenceBefore.size() +
           step.sequenceAfter.size() + step.name.size();
}

// Why the engine could not open or write the history, in a few words.
QString reasonFor(int code)
{
    // Masking to the low byte turns an extended code into its primary code, so every read-only
    // variant lands on the same case.
    switch (code & 0xff) {
    case SQLITE_FULL:
        return QStringLiteral("на диске нет места");
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("файл доступен только для чтения");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("файл занят другой программой");
    default:
        return QStringLiteral("файл не удалось открыть (%1)").arg(QString::fromUtf8(sqlite3_errstr(code)));
    }
}

// Such a file is set aside and begun anew (startAgain) rather than refused (giveUp).
bool damaged(int code)
{
    return (code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT;
}

// Two changesets of the same rows as one: the first's old values, the
// second's new ones.
QByteArray joined(const QByteArray &first, const QByteArray &second)
{
    sqlite3_changegroup *group = nullptr;
    if (sqlite3changegroup_new(&group) != SQLITE_OK)
        return QByteArray();
    int size = 0;
    void *out = nullptr;
    int rc = sqlite3changegroup_add(group, int(first.size()), const_cast<char *>(first.constData()));
    if (rc == SQLITE_OK)
        rc = sqlite3changegroup_add(group, int(second.size()), const_cast<char *>(second.constData()));
    if (rc == SQLITE_OK)
        rc = sqlite3changegroup_output(group, &size, &out);
    sqlite3changegroup_delete(group);
    QByteArray bytes;
    if (rc == SQLITE_OK)
        bytes = size > 0 ? QByteArray(static_cast<const char *>(out), size) : QByteArray("", 0);
    sqlite3_free(out);
    return bytes;
}

// Identity 0 means that no identity has been given yet. The bounds keep the value positive and
// inside a signed int, which fits user_version.
quint32 newIdentity(quint32 other)
{
    quint32 identity = 0;
    while (identity == 0 || identity == other)
        identity = quint32(QRandomGenerator::system()->bounded(1, std::numeric_limits<int>::max()));
    return identity;
}

} // namespace

QString UndoHistory::pathFor(const QString &basePath)
{
    // For example, "data.bcs" gives "data.bcs.undo".
    return basePath + QStringLiteral(".undo");
}

void UndoHistory::removeFor(const QString &basePath)
{
    // The engine's side files go too, so none is found next to a later history file of the same
    // name.
    for (const QString &suffix :
         {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(pathFor(basePath) + suffix);
}

sqlite3 *UndoHistory::db() const
{
    return m_base->handle();
}

// A missing file is not made here; the first recorded command makes it. A symbolic link is passed
// to attach so that it is refused with a notice.
void UndoHistory::open(Database &base)
{
    close();
    m_base = &base;
    m_basePath = base.path();
    const QFileInfo file(pathFor(m_basePath));
    if (file.exists() || file.isSymLink())
        attach(false);
    changed();
}

void UndoHistory::close()
{
    // The changed callback fires only when a history was open before.
    const bool wasOpen = isOpen();
    detach();
    m_base = nullptr;
    m_basePath.clear();
    m_unavailable.clear();
    m_joinKey.clear();
    m_written = false;
    if (wasOpen)
        changed();
}

void UndoHistory::detach()
{
    // A base already closed took the attachment with its connection. Errors from DETACH are
    // ignored.
    if (m_attached && m_base->isOpen())
        sqlite3_exec(db(), "DETACH undo_history", nullptr, nullptr, nullptr);
    m_attached = false;
}

// The message is replaced on each call but told only the first time. While it is set,
// prepareToRecord does not try again.
void UndoHistory::giveUp(const QString &reason)
{
    detach();
    const bool told = !m_unavailable.isEmpty();
    m_unavailable = QStringLiteral("Историю изменений %1 вести нельзя: %2.\n"
                                   "Изменения базы сохраняются, но отменить их будет нельзя.")
                        .arg(QDir::toNativeSeparators(pathFor(m_basePath)), reason);
    if (!told && m_notice)
        m_notice(m_unavailable);
}

void UndoHistory::startAgain(const QString &why)
{
    detach();
    // Kept aside rather than deleted: it is told once, and whoever wants to
    // look into it still can.
    const QString history = pathFor(m_basePath);
    // The suffix is the current time to the second.
    const QString aside = history + QStringLiteral("-damaged-") +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    const bool kept = QFile::rename(history, aside);
    // This also deletes the original when the rename failed, so a new file can be made in its
    // place.
    removeFor(m_basePath);
    if (m_notice)
        m_notice(QStringLiteral("История изменений %1 %2; она начата заново.%3")
                     .arg(QDir::toNativeSeparators(history), why,
                          kept ? QStringLiteral(" Прежний файл сохранён как %1.").arg(QDir::toNativeSeparators(aside))
                               : QString()));
}

void UndoHistory::prepareToRecord()
{
    // Nothing is tried after giveUp until close clears the reason.
    if (isOpen() && !m_attached && m_unavailable.isEmpty())
        attach(true);
}

bool UndoHistory::makeFile()
{
    // The file is made through a separate connection and closed again, so that attach then meets
    // an ordinary existing file.
    const QByteArray file = QFile::encodeName(pathFor(m_basePath));
    sqlite3 *fresh = nullptr;
    // SQLITE_OPEN_NOFOLLOW refuses to open the path when it is a symbolic link.
    int rc = sqlite3_open_v2(file.constData(), &fresh,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    // Small pages: a typed weight's step journals a few of them on every commit.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(fresh, "PRAGMA page_size=4096; PRAGMA auto_vacuum=FULL; PRAGMA journal_mode=DELETE", nullptr,
                          nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(fresh, kSchema, nullptr, nullptr, nullptr);
    // The extended code is read while the connection still exists, because closing it loses the
    // code.
    if (rc != SQLITE_OK && fresh)
        rc = sqlite3_extended_errcode(fresh);
    sqlite3_close_v2(fresh);
    if (rc == SQLITE_OK)
        return true;
    // A half-made file is removed so that a later attach does not find it.
    removeFor(m_basePath);
    giveUp(reasonFor(rc));
    return false;
}

bool UndoHistory::attach(bool create)
{
    const QFileInfo file(pathFor(m_basePath));
    // Each refusal calls giveUp and then yields false through the comma operator.
    if (file.isSymLink())
        return giveUp(QStringLiteral("на его месте ссылка")), false;
    if (file.exists() && !file.isFile())
        return giveUp(QStringLiteral("на его месте папка")), false;
    // With create false and no file, false is returned without a notice.
    if (!file.exists() && (!create || !makeFile()))
        return false;
    // The path is bound as a parameter, so it needs no quoting inside the SQL.
    Statement attachFile(db(), "ATTACH ?1 AS undo_history");
    attachFile.bind(1, file.filePath());
    int rc = attachFile.ok() ? attachFile.step() : SQLITE_ERROR;
    if (rc != SQLITE_DONE) {
        rc = sqlite3_extended_errcode(db());
        // Random bytes under the history's name are no history: begun anew
        // at once, not refused on every later command.
        if (!damaged(rc))
            return giveUp(reasonFor(rc)), false;
        startAgain(QStringLiteral("повреждена или не является историей этой программы"));
        // The damaged file is gone now, so with create the call makes a fresh file; without create
        // no history is kept until the next recorded command.
        return create && attach(true);
    }
    // Set before the read-only check so that giveUp's detach actually detaches the file.
    m_attached = true;
    // sqlite3_db_readonly gives 1 for read-only, 0 for writable and -1 for an unknown schema name;
    // only 1 refuses.
    if (sqlite3_db_readonly(db(), kSchemaName) == 1)
        return giveUp(reasonFor(SQLITE_READONLY)), false;
    // The base and its history under the rollback journal, synced in full:
    // only then does one transaction commit both files at once.
    rc = sqlite3_exec(db(),
                      "PRAGMA undo_history.journal_mode=DELETE; PRAGMA main.synchronous=FULL; "
                      "PRAGMA undo_history.synchronous=FULL",
                      nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && checkSchema())
        return true;
    rc = sqlite3_extended_errcode(db());
    // Tables missing or not a database at all: no history of this program.
    if ((rc & 0xff) == SQLITE_ERROR || damaged(rc)) {
        startAgain(QStringLiteral("повреждена или не является историей этой программы"));
        return create && attach(true);
    }
    giveUp(reasonFor(rc));
    return false;
}

// A history of an earlier version lacks the key of joined steps; a file
// that is no history at all is found out here.
bool UndoHistory::checkSchema()
{
    {
        // LIMIT 0 reads no rows: the statements only have to prepare, which checks that the tables
        // and columns exist.
        Statement meta(db(), "SELECT key, value FROM undo_history.meta LIMIT 0");
        Statement steps(db(), "SELECT id, name, made, undone, size, changeset, before, after, seq_before, seq_after "
                              "FROM undo_history.step LIMIT 0");
        if (!meta.ok() || !steps.ok())
            return false;
    }
    Statement joinKey(db(), "SELECT join_key FROM undo_history.step LIMIT 0");
    // Rows that were there before the column was added get NULL, which insertJoined never joins
    // to.
    return joinKey.ok() || sqlite3_exec(db(), "ALTER TABLE undo_history.step ADD COLUMN join_key TEXT", nullptr,
                                        nullptr, nullptr) == SQLITE_OK;
}

void UndoHistory::fail()
{
    // Both are read first, before any other call on the connection replaces them.
    const int code = sqlite3_extended_errcode(db());
    const QString engine = QString::fromUtf8(sqlite3_errmsg(db()));
    throw StoreError(QStringLiteral("Не удалось записать историю изменений %1.\n")
                         .arg(QDir::toNativeSeparators(pathFor(m_basePath))) +
                     EngineError::message(code, engine));
}

void UndoHistory::exec(const char *sql)
{
    if (sqlite3_exec(db(), sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail();
}

BaseStamp UndoHistory::lastSeen()
{
    BaseStamp stamp;
    if (!m_attached)
        return stamp;
    Statement read(db(), "SELECT key, value FROM undo_history.meta");
    // Keys it does not know are skipped, and a number that does not parse reads as 0.
    while (read.ok() && read.step() == SQLITE_ROW) {
        const QString key = read.text(0);
        if (key == QLatin1String("file"))
            stamp.file = read.text(1);
        else if (key == QLatin1String("identity"))
            stamp.identity = read.text(1).toUInt();
        else if (key == QLatin1String("counter"))
            stamp.counter = read.text(1).toUInt();
        else if (key == QLatin1String("schema"))
            stamp.schema = read.text(1).toUInt();
    }
    return stamp;
}

void UndoHistory::setLastSeen(const BaseStamp &stamp)
{
    // The primary key on key keeps one row per key, each number stored as text.
    Statement write(db(), "INSERT OR REPLACE INTO undo_history.meta(key, value) VALUES ('file', ?1), "
                          "('identity', ?2), ('counter', ?3), ('schema', ?4)");
    if (!write.ok())
        fail();
    write.bind(1, stamp.file);
    write.bind(2, QString::number(stamp.identity));
    write.bind(3, QString::number(stamp.counter));
    write.bind(4, QString::number(stamp.schema));
    if (write.step() != SQLITE_DONE)
        fail();
}

// The base's stamp once this transaction commits. The identity is written
// into the base's header either way, so the base itself is written by the
// commit and its change counter goes up by exactly one.
BaseStamp UndoHistory::afterCommit(const BaseStamp &before, quint32 identity)
{
    // The base's user_version carries the identity, which is what a later record compares through
    // the stamp.
    const QByteArray sql = "PRAGMA main.user_version=" + QByteArray::number(identity);
    exec(sql.constData());
    BaseStamp after = before;
    after.identity = identity;
    // For example, a stamp before with counter 41 and identity 7 becomes counter 42 with the
    // identity given.
    after.counter = before.counter + 1;
    after.schema = m_base->schemaVersion();
    return after;
}

void UndoHistory::record(RecordedStep &step)
{
    if (!m_attached)
        return;
    // The stamp must equal the one the history stored after its last write. Anything else means
    // the base was written elsewhere since.
    const bool fits = lastSeen() == step.stampBefore;
    if (!fits) {
        Statement count(db(), "SELECT count(*) FROM undo_history.step");
        const qint64 steps = count.ok() && count.step() == SQLITE_ROW ? count.integer(0) : 0;
        exec("DELETE FROM undo_history.step");
        // Undo already refused them; their going is told once, here.
        if (steps > 0 && m_notice)
            m_notice(QStringLiteral("Базу %1 изменила или заменила другая программа (или она скопирована), поэтому "
                                    "прежние шаги истории (%2) к ней не подходят и удалены.")
                         .arg(QDir::toNativeSeparators(m_basePath))
                         .arg(steps));
    }
    // A new step ends redo, so the steps undone before it go.
    exec("DELETE FROM undo_history.step WHERE undone = 1");
    const quint32 identity =
        fits && step.stampBefore.identity != 0 ? step.stampBefore.identity : newIdentity(step.stampBefore.identity);
    // Computed before the insert so that the step leaves with the stamp it stored.
    step.stampAfter = afterCommit(step.stampBefore, identity);
    // A history that did not fit is never joined: its steps were just deleted.
    if (!fits || !insertJoined(step))
        insertStep(step);
    setLastSeen(step.stampAfter);
    // 0 means the newest row, that is the step just inserted or joined.
    keepWithinLimits(0);
    m_written = true;
}

// A write made outside any named command still shows as a step.
static QString nameOf(const RecordedStep &step)
{
    return step.name.isEmpty() ? QStringLiteral("Изменение базы") : step.name;
}

void UndoHistory::insertStep(const RecordedStep &step)
{
    // undone takes its default of 0. after stays NULL until markUndone stores the base's copy for
    // a copy step.
    Statement insert(db(), "INSERT INTO undo_history.step(name, made, size, changeset, before, seq_before, "
                           "seq_after, join_key) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    if (!insert.ok())
        fail();
    insert.bind(1, nameOf(step));
    insert.bind(2, QDateTime::currentDateTime().toString(Qt::ISODate));
    insert.bind(3, stepSize(step));
    insert.bind(4, step.changeset);
    insert.bind(5, step.before);
    insert.bind(6, step.sequenceBefore);
    insert.bind(7, step.sequenceAfter);
    // A copy step stores NULL as its key, so no later step joins it.
    insert.bind(8, step.keptAsCopy() ? QString() : m_joinKey);
    if (insert.step() != SQLITE_DONE)
        fail();
}

// A keystroke's step joins the step of the keystroke before it in the same
// field; a copy step joins nothing.
bool UndoHistory::insertJoined(const RecordedStep &step)
{
    if (m_joinKey.isEmpty() || step.keptAsCopy())
        return false;
    Statement last(db(), "SELECT id, join_key, changeset, seq_before, seq_after, before IS NULL "
                         "FROM undo_history.step ORDER BY id DESC LIMIT 1");
    // It joins only when the newest step has the current key and no copy (column 5 is 1 when
    // before is NULL). markUndone clears the key, so an undone or redone step never matches.
    if (!last.ok() || last.step() != SQLITE_ROW || last.isNull(1) || last.text(1) != m_joinKey || last.integer(5) == 0)
        return false;
    const qint64 id = last.integer(0);
    RecordedStep both = step;
    // The older changeset goes first, so undoing the result takes the field back to its value
    // before the first joined keystroke.
    both.changeset = joined(last.blob(2), step.changeset);
    if (both.changeset.isNull())
        return false;
    const QByteArray seqBefore = last.blob(3);
    // The older step's snapshot is the earliest state, so it wins when it has one.
    if (!seqBefore.isEmpty())
        both.sequenceBefore = seqBefore;
    // The newer snapshot wins when present; otherwise the older step's is kept.
    if (step.sequenceAfter.isEmpty())
        both.sequenceAfter = last.blob(4);
    // join_key and before are left as they are, so the next keystroke with the same key can join
    // again.
    Statement update(db(), "UPDATE undo_history.step SET name = ?2, made = ?3, size = ?4, changeset = ?5, "
                           "seq_before = ?6, seq_after = ?7 WHERE id = ?1");
    if (!update.ok())
        fail();
    update.bind(1, id);
    update.bind(2, nameOf(step));
    update.bind(3, QDateTime::currentDateTime().toString(Qt::ISODate));
    update.bind(4, stepSize(both));
    update.bind(5, both.changeset);
    update.bind(6, both.sequenceBefore);
    update.bind(7, both.sequenceAfter);
    if (update.step() != SQLITE_DONE)
        fail();
    return true;
}

// Over the limits, the step farthest back goes first: the oldest step done,
// then the last one that redo would reach. The step just written (0: the
// newest) stays.
void UndoHistory::keepWithinLimits(qint64 touched)
{
    if (touched <= 0) {
        // On an empty table this gives 0, which matches no id.
        Statement newest(db(), "SELECT coalesce(max(id), 0) FROM undo_history.step");
        if (!newest.ok() || newest.step() != SQLITE_ROW)
            fail();
        touched = newest.integer(0);
    }
    // One step is deleted per pass, and both totals are checked again before the next.
    for (;;) {
        Statement totals(db(), "SELECT count(*), coalesce(sum(size), 0) FROM undo_history.step");
        if (!totals.ok() || totals.step() != SQLITE_ROW)
            fail();
        if (totals.integer(0) <= kMaxSteps && totals.integer(1) <= kMaxBytes)
            return;
        // First the oldest step not undone, then the undone step that redo would reach last. For
        // example, with ids 10, 11 and 12, where 11 and 12 are undone and 10 is touched, 12 goes.
        Statement victim(db(), "SELECT coalesce((SELECT min(id) FROM undo_history.step WHERE undone = 0 AND id <> ?1),"
                               " (SELECT max(id) FROM undo_history.step WHERE undone = 1 AND id <> ?1))");
        victim.bind(1, touched);
        if (!victim.ok() || victim.step() != SQLITE_ROW)
            fail();
        // Only the touched step is left, so it stays even when it alone is over kMaxBytes.
        if (victim.isNull(0))
            return;
        Statement drop(db(), "DELETE FROM undo_history.step WHERE id = ?1");
        drop.bind(1, victim.integer(0));
        if (!drop.ok() || drop.step() != SQLITE_DONE)
            fail();
    }
}

void UndoHistory::adopt(const BaseStamp &before)
{
    // It only carries forward a history that matched the base when the transaction began.
    // Otherwise the next record finds the mismatch.
    if (!m_attached || lastSeen() != before)
        return;
    // The same identity is kept, so the upkeep's own write does not make the recorded steps stop
    // fitting the base.
    setLastSeen(afterCommit(before, before.identity));
}

void UndoHistory::transactionEnded(bool committed)
{
    const bool written = m_written;
    // Cleared on both outcomes, so a rolled-back write does not fire changed later.
    m_written = false;
    if (committed && written)
        changed();
}

QList<HistoryEntry> UndoHistory::entries()
{
    QList<HistoryEntry> list;
    if (!m_attached)
        return list;
    // Newest first, the reverse of the order the steps were made.
    Statement read(db(), "SELECT id, name, made, undone FROM undo_history.step ORDER BY id DESC");
    while (read.ok() && read.step() == SQLITE_ROW)
        list.append(HistoryEntry{read.integer(0), read.text(1), QDateTime::fromString(read.text(2), Qt::ISODate),
                                 read.integer(3) != 0});
    return list;
}

std::optional<StoredStep> UndoHistory::load(const char *sql)
{
    if (!m_attached)
        return std::nullopt;
    // The caller's clause is appended to kStepColumns, and each field is read by that list's
    // column positions.
    Statement read(db(), (QByteArray(kStepColumns) + sql).constData());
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
    if (!m_attached)
        return QString();
    Statement read(db(), sql);
    return read.ok() && read.step() == SQLITE_ROW ? read.text(0) : QString();
}

QString UndoHistory::nextUndoName()
{
    // Undo takes the newest step that is not undone; redo, below, takes the oldest undone one.
    return name("SELECT name FROM undo_history.step WHERE undone = 0 ORDER BY id DESC LIMIT 1");
}

QString UndoHistory::nextRedoName()
{
    return name("SELECT name FROM undo_history.step WHERE undone = 1 ORDER BY id LIMIT 1");
}

void UndoHistory::changed()
{
    if (m_changed)
        m_changed();
}

std::optional<StoredStep> UndoHistory::nextUndo()
{
    return load("WHERE undone = 0 ORDER BY id DESC LIMIT 1");
}

std::optional<StoredStep> UndoHistory::nextRedo()
{
    return load("WHERE undone = 1 ORDER BY id LIMIT 1");
}

void UndoHistory::markUndone(qint64 id, bool undone, const BaseStamp &before, const QByteArray &after)
{
    if (!m_attached)
        fail();
    // A null after binds NULL and keeps any stored copy. size moves by the change in after's
    // length: size 1000 with no copy and a new 300-byte after becomes 1300. Clearing join_key
    // keeps later keystrokes from joining this step.
    Statement mark(db(), "UPDATE undo_history.step SET undone = ?2, after = coalesce(?3, after), join_key = NULL, "
                         "size = size - length(coalesce(after, '')) + length(coalesce(?3, after, '')) WHERE id = ?1");
    if (!mark.ok())
        fail();
    mark.bind(1, id);
    mark.bind(2, qint64(undone ? 1 : 0));
    mark.bind(3, after);
    if (mark.step() != SQLITE_DONE)
        fail();
    // The undo or redo writes the base in this same transaction, so the stamp moves forward with
    // the identity unchanged.
    setLastSeen(afterCommit(before, before.identity));
    // The step just marked is passed as touched, so trimming never removes it.
    keepWithinLimits(id);
    m_written = true;
}
