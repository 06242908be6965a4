#include "core/store/Database.h"

#include "core/store/BaseImage.h"
#include "core/store/ChangeRecorder.h"
#include "core/store/EngineError.h"
#include "core/store/FileSystem.h"
#include "core/store/NumberText.h"
#include "core/store/SqlName.h"
#include "core/store/StoreError.h"
#include "core/store/Transaction.h"

#include <QCollator>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStringEncoder>
#include <QVarLengthArray>
#include <algorithm>
#include <sqlite3.h>

namespace {

QString fromUtf8(const unsigned char *text)
{
    return text ? QString::fromUtf8(reinterpret_cast<const char *>(text)) : QString();
}

// A cell's text. Most cells of a grammage table are empty or "0": those share
// one string each instead of allocating their own, which is most of the cost
// of reading a section.
QString cellText(const unsigned char *text, int size)
{
    static const QString empty = QString::fromUtf8("");
    static const QString zero = QString::fromUtf8("0");
    if (!text)
        return QString();
    if (size == 0)
        return empty;
    if (size == 1 && text[0] == '0')
        return zero;
    return QString::fromUtf8(reinterpret_cast<const char *>(text), size);
}

QString valueText(sqlite3_value *value)
{
    return fromUtf8(sqlite3_value_text(value));
}

void numFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER || sqlite3_value_type(argv[0]) == SQLITE_FLOAT) {
        sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
        return;
    }
    sqlite3_result_double(ctx, NumberText::toDouble(valueText(argv[0])));
}

void normalizedFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const QByteArray text = NumberText::fromDouble(sqlite3_value_double(argv[0])).toUtf8();
    sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

void lowerFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const QByteArray text = valueText(argv[0]).toLower().toUtf8();
    sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

int ruCollation(void *arg, int len1, const void *s1, int len2, const void *s2)
{
    auto *collator = static_cast<QCollator *>(arg);
    const QString a = QString::fromUtf8(static_cast<const char *>(s1), len1);
    const QString b = QString::fromUtf8(static_cast<const char *>(s2), len2);
    return collator->compare(a, b);
}

void deleteCollator(void *arg)
{
    delete static_cast<QCollator *>(arg);
}

int g_busyWait = 10000;

} // namespace

void Database::setBusyWait(int milliseconds)
{
    g_busyWait = milliseconds;
}

int Database::busyWait()
{
    return g_busyWait;
}

int Database::busyHandler(void *self, int count)
{
    auto *db = static_cast<Database *>(self);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // One wait per statement, however often the engine starts asking again.
    Q_UNUSED(count);
    if (!db->m_busyWaiting) {
        db->m_busySince = now;
        db->m_busyWaiting = true;
        if (db->m_busyNotice)
            db->m_busyNotice(true);
    }
    if (now - db->m_busySince >= g_busyWait)
        return 0;
    sqlite3_sleep(50);
    return 1;
}

void Database::endBusyWait()
{
    if (!m_busyWaiting)
        return;
    m_busyWaiting = false;
    if (m_busyNotice)
        m_busyNotice(false);
}

Database::~Database()
{
    close();
}

void Database::open(const QString &path, bool create)
{
    close();
    if (!create && !QFileInfo::exists(path))
        throw StoreError(QStringLiteral("Файл базы не найден: %1").arg(path));
    // A connection is only ever used by the thread that opened it, so the
    // engine need not lock it on every call (some millions per recalculation).
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    const QByteArray file = path.toUtf8();
    if (sqlite3_open_v2(file.constData(), &m_db, flags, nullptr) != SQLITE_OK) {
        const int code = m_db ? sqlite3_extended_errcode(m_db) : SQLITE_CANTOPEN;
        const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
        close();
        throw StoreError(QStringLiteral("Не удалось открыть базу %1.\n").arg(QDir::toNativeSeparators(path)) +
                         EngineError::message(code, message));
    }
    m_path = path;
    sqlite3_busy_handler(m_db, &Database::busyHandler, this);
    // A quoted name that matches no column must fail, not turn into a text literal.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    registerFunctions();
    // What is deleted or overwritten (a cleared password) is zeroed on disk,
    // not left in free pages, whatever the library's build default.
    sqlite3_exec(m_db, "PRAGMA secure_delete=ON", nullptr, nullptr, nullptr);
    // Reading the schema tells a base from any other file, and a base that
    // another program holds from a damaged one.
    const int rc = sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    endBusyWait();
    if (rc != SQLITE_OK) {
        const int code = sqlite3_extended_errcode(m_db);
        const QString engine = QString::fromUtf8(sqlite3_errmsg(m_db));
        close();
        throw StoreError(QStringLiteral("Не удалось открыть базу %1.\n").arg(QDir::toNativeSeparators(path)) +
                         EngineError::message(code, engine));
    }
}

void Database::close()
{
    finalizeAll();
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_path.clear();
    m_depth = 0;
}

void Database::finalizeAll()
{
    for (sqlite3_stmt *stmt : std::as_const(m_cache))
        sqlite3_finalize(stmt);
    m_cache.clear();
    m_lastSql.clear();
    m_lastStmt = nullptr;
}

void Database::finalizeIdle()
{
    for (auto it = m_cache.begin(); it != m_cache.end();) {
        if (sqlite3_stmt_busy(it.value())) {
            ++it;
            continue;
        }
        sqlite3_finalize(it.value());
        it = m_cache.erase(it);
    }
    m_lastSql.clear();
    m_lastStmt = nullptr;
}

void Database::registerFunctions()
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(m_db, "num", 1, flags, nullptr, numFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(m_db, "chislo", 1, flags, nullptr, normalizedFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(m_db, "lower_ru", 1, flags, nullptr, lowerFunction, nullptr, nullptr, nullptr);
    auto *collator = new QCollator(QLocale(QLocale::Russian, QLocale::Russia));
    collator->setCaseSensitivity(Qt::CaseInsensitive);
    collator->setNumericMode(true);
    sqlite3_create_collation_v2(m_db, "ru", SQLITE_UTF8, collator, ruCollation, deleteCollator);
}

void Database::fail()
{
    endBusyWait();
    if (!m_db)
        throw StoreError(QStringLiteral("База не открыта"));
    throw StoreError(EngineError::message(sqlite3_extended_errcode(m_db), QString::fromUtf8(sqlite3_errmsg(m_db))));
}

sqlite3_stmt *Database::prepare(const QString &sql, bool *cached)
{
    if (!m_db)
        throw StoreError(QStringLiteral("База не открыта"));
    // The same string as last time holds the same text: no hashing needed.
    sqlite3_stmt *stmt = m_lastStmt && sql.constData() == m_lastSql.constData() && sql.size() == m_lastSql.size()
                             ? m_lastStmt
                             : m_cache.value(sql);
    // A statement still being stepped (the same query run again from inside
    // forEachRow's callback) must not be reset under its caller: that call
    // gets a statement of its own, finalised after it.
    if (stmt && sqlite3_stmt_busy(stmt)) {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK)
            fail();
        *cached = false;
        return stmt;
    }
    if (stmt) {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        m_lastSql = sql;
        m_lastStmt = stmt;
        *cached = true;
        return stmt;
    }
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK)
        fail();
    // Only plain data statements are cached; schema changes invalidate nothing then.
    *cached = sql.startsWith(QLatin1String("SELECT")) || sql.startsWith(QLatin1String("UPDATE")) ||
              sql.startsWith(QLatin1String("INSERT")) || sql.startsWith(QLatin1String("DELETE"));
    if (*cached) {
        if (m_cache.size() > 500)
            finalizeIdle();
        m_cache.insert(sql, stmt);
        m_lastSql = sql;
        m_lastStmt = stmt;
    }
    return stmt;
}

namespace {

// Finalises statements that are not kept in the cache.
struct StatementGuard
{
    sqlite3_stmt *stmt;
    bool cached;
    ~StatementGuard()
    {
        if (cached)
            sqlite3_reset(stmt);
        else
            sqlite3_finalize(stmt);
    }
};

// The values bound to a statement, as UTF-8 in one buffer that lives as long
// as the statement runs, so SQLite reads them in place instead of copying
// each one.
class BoundValues
{
public:
    BoundValues(sqlite3_stmt *stmt, const QStringList &params)
    {
        QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
        qsizetype space = 0;
        for (const QString &p : params)
            space += utf8.requiredSpace(p.size());
        m_buffer.resize(space);
        char *out = m_buffer.data();
        for (int i = 0; i < params.size(); ++i) {
            char *start = out;
            out = utf8.appendToBuffer(out, params.at(i));
            if (utf8.hasError()) {
                // A lone surrogate: written exactly as QString::toUtf8() writes it.
                const QByteArray exact = params.at(i).toUtf8();
                out = std::copy(exact.cbegin(), exact.cend(), start);
                utf8.resetState();
            }
            sqlite3_bind_text(stmt, i + 1, start, int(out - start), SQLITE_STATIC);
        }
    }

private:
    QVarLengthArray<char, 4096> m_buffer;
};

} // namespace

namespace {

// Whether `sql` changes tables themselves (creates, alters or drops them).
bool changesTables(const QString &sql)
{
    const QStringView text = QStringView(sql).trimmed();
    for (const QLatin1String word : {QLatin1String("CREATE"), QLatin1String("ALTER"), QLatin1String("DROP")})
        if (text.startsWith(word, Qt::CaseInsensitive))
            return true;
    return false;
}

bool changesRows(const QString &sql)
{
    const QStringView text = QStringView(sql).trimmed();
    for (const QLatin1String word :
         {QLatin1String("INSERT"), QLatin1String("UPDATE"), QLatin1String("DELETE"), QLatin1String("REPLACE")})
        if (text.startsWith(word, Qt::CaseInsensitive))
            return true;
    return changesTables(sql);
}

// A statement that changes tables only when one is missing ("CREATE TABLE
// IF NOT EXISTS"): most often it changes nothing.
bool createsIfMissing(const QString &sql)
{
    return sql.contains(QLatin1String("IF NOT EXISTS"), Qt::CaseInsensitive);
}

} // namespace

// A command that changes tables is recorded as the base before it: that copy
// is taken before the first such statement runs, while nothing of the
// command's own has reached the file yet.
void Database::runRecorded(const QString &sql, const std::function<void()> &run)
{
    if (!createsIfMissing(sql))
        m_recorder->tablesAboutToChange();
    run();
    m_recorder->tablesMayHaveChanged();
}

void Database::exec(const QString &sql, const QStringList &params)
{
    // A change made outside any transaction is a command of its own.
    if (m_recorder && m_depth == 0 && changesRows(sql)) {
        Transaction t(*this);
        exec(sql, params);
        t.commit();
        return;
    }
    if (m_recorder && m_depth > 0 && changesTables(sql))
        runRecorded(sql, [&] { run(sql, params); });
    else
        run(sql, params);
}

void Database::run(const QString &sql, const QStringList &params)
{
    bool cached = false;
    sqlite3_stmt *stmt = prepare(sql, &cached);
    StatementGuard guard{stmt, cached};
    const BoundValues values(stmt, params);
    runToEnd(stmt);
}

void Database::execUtf8(const QString &sql, std::span<const QByteArrayView> utf8Params)
{
    bool cached = false;
    sqlite3_stmt *stmt = prepare(sql, &cached);
    StatementGuard guard{stmt, cached};
    for (size_t i = 0; i < utf8Params.size(); ++i) {
        // An empty view may have no bytes at all; it still binds an empty text, not null.
        const char *bytes = utf8Params[i].data() ? utf8Params[i].data() : "";
        sqlite3_bind_text(stmt, int(i + 1), bytes, int(utf8Params[i].size()), SQLITE_STATIC);
    }
    runToEnd(stmt);
}

void Database::runToEnd(sqlite3_stmt *stmt)
{
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        fail();
    endBusyWait();
    // A schema change may leave cached statements stale; SQLite re-prepares
    // them itself, so nothing else is needed here.
}

void Database::forEachRow(const QString &sql, const std::function<void(std::span<const QByteArrayView> cells)> &row)
{
    bool cached = false;
    sqlite3_stmt *stmt = prepare(sql, &cached);
    StatementGuard guard{stmt, cached};
    int rc = sqlite3_step(stmt);
    QVarLengthArray<QByteArrayView, 256> cells(sqlite3_column_count(stmt));
    for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt)) {
        for (int c = 0; c < cells.size(); ++c) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c));
            cells[c] = QByteArrayView(text, sqlite3_column_bytes(stmt, c));
        }
        row(std::span<const QByteArrayView>(cells.constData(), cells.size()));
    }
    if (rc != SQLITE_DONE)
        fail();
    endBusyWait();
}

QueryResult Database::query(const QString &sql, const QStringList &params)
{
    bool cached = false;
    sqlite3_stmt *stmt = prepare(sql, &cached);
    StatementGuard guard{stmt, cached};
    const BoundValues values(stmt, params);
    QueryResult result;
    // The first step re-prepares a cached statement whose tables changed
    // since, so the column names are read only after it.
    int rc = sqlite3_step(stmt);
    const int count = sqlite3_column_count(stmt);
    for (int c = 0; c < count; ++c)
        result.columns << QString::fromUtf8(sqlite3_column_name(stmt, c));
    for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt)) {
        QStringList row;
        row.reserve(count);
        for (int c = 0; c < count; ++c) {
            const unsigned char *text = sqlite3_column_text(stmt, c);
            row << cellText(text, sqlite3_column_bytes(stmt, c));
        }
        result.rows << row;
    }
    if (rc != SQLITE_DONE)
        fail();
    endBusyWait();
    return result;
}

QString Database::scalar(const QString &sql, const QStringList &params)
{
    const QueryResult result = query(sql, params);
    if (result.rows.isEmpty() || result.rows.first().isEmpty())
        return {};
    return result.rows.first().first();
}

void Database::execScript(const QString &sql)
{
    if (!m_db)
        throw StoreError(QStringLiteral("База не открыта"));
    const QByteArray text = sql.toUtf8();
    const auto script = [&] {
        if (sqlite3_exec(m_db, text.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            fail();
    };
    if (m_recorder && m_depth > 0 && changesTables(sql))
        runRecorded(sql, script);
    else
        script();
    endBusyWait();
}

bool Database::tableExists(const QString &table)
{
    return !scalar(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name=?1"), {table}).isEmpty();
}

QStringList Database::columns(const QString &table)
{
    return query(QStringLiteral("SELECT * FROM ") + sqlName(table) + QStringLiteral(" WHERE 1<>1")).columns;
}

qint64 Database::changes() const
{
    return m_db ? sqlite3_changes64(m_db) : 0;
}

void Database::useRollbackJournal()
{
    if (scalar(QStringLiteral("PRAGMA main.journal_mode")).compare(QLatin1String("delete"), Qt::CaseInsensitive) == 0)
        return;
    // Needs the only connection to the base: the switch checkpoints the WAL
    // into the file and removes it.
    QString mode;
    try {
        mode = scalar(QStringLiteral("PRAGMA main.journal_mode=DELETE"));
    } catch (const StoreError &) {
        // Another connection holds the base: told below.
    }
    if (mode.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
        throw StoreError(QStringLiteral("База %1 открыта другой программой в режиме WAL.\n"
                                        "Закройте эту программу и откройте базу снова.")
                             .arg(QDir::toNativeSeparators(m_path)));
}

void Database::backupTo(const QString &targetPath)
{
    if (!m_db)
        throw StoreError(QStringLiteral("База не открыта"));
    sqlite3 *target = nullptr;
    const QByteArray file = targetPath.toUtf8();
    // The target is never reached through a link planted in its place.
    if (sqlite3_open_v2(file.constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                        nullptr) != SQLITE_OK) {
        const QString message = target ? QString::fromUtf8(sqlite3_errmsg(target)) : QString();
        sqlite3_close_v2(target);
        throw StoreError(QStringLiteral("Не удалось создать файл %1: %2").arg(targetPath, message));
    }
    sqlite3_backup *backup = sqlite3_backup_init(target, "main", m_db, "main");
    int rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_extended_errcode(target);
    if (backup)
        sqlite3_backup_finish(backup);
    endBusyWait();
    const QString message = QString::fromUtf8(backup ? sqlite3_errstr(rc) : sqlite3_errmsg(target));
    sqlite3_close_v2(target);
    if (rc != SQLITE_DONE)
        throw StoreError(
            QStringLiteral("Не удалось скопировать базу в %1.\n").arg(QDir::toNativeSeparators(targetPath)) +
            EngineError::message(rc, message));
}

void Database::replaceWith(const BaseImage &image)
{
    if (!m_db)
        throw StoreError(QStringLiteral("База не открыта"));
    // Statements prepared against the tables being replaced go first.
    finalizeAll();
    sqlite3_backup *backup = sqlite3_backup_init(m_db, "main", image.handle(), "main");
    const int rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_extended_errcode(m_db);
    if (backup)
        sqlite3_backup_finish(backup);
    endBusyWait();
    if (rc != SQLITE_DONE)
        throw StoreError(EngineError::message(rc, QString::fromUtf8(sqlite3_errstr(rc))));
}

quint32 Database::schemaVersion()
{
    if (!m_db)
        return 0;
    sqlite3_stmt *stmt = nullptr;
    quint32 version = 0;
    if (sqlite3_prepare_v2(m_db, "PRAGMA schema_version", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        version = quint32(sqlite3_column_int64(stmt, 0));
    sqlite3_finalize(stmt);
    return version;
}

namespace {

quint32 bigEndian(const unsigned char *bytes)
{
    return quint32(bytes[0]) << 24 | quint32(bytes[1]) << 16 | quint32(bytes[2]) << 8 | quint32(bytes[3]);
}

} // namespace

BaseStamp Database::stamp()
{
    BaseStamp stamp;
    if (!m_db)
        return stamp;
    stamp.file = FileSystem::fileIdentity(m_path);
    // Read through the engine's own file handle: a second handle of this
    // process on the base would drop the engine's locks when closed.
    sqlite3_file *file = nullptr;
    if (sqlite3_file_control(m_db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        return stamp;
    const bool ownRead = sqlite3_get_autocommit(m_db) != 0;
    if (ownRead)
        sqlite3_exec(m_db, "BEGIN; SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    unsigned char header[100] = {};
    if (file->pMethods->xRead(file, header, sizeof header, 0) == SQLITE_OK) {
        stamp.counter = bigEndian(header + 24);
        stamp.schema = bigEndian(header + 40);
        stamp.identity = bigEndian(header + 60);
    }
    if (ownRead)
        sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    endBusyWait();
    return stamp;
}
