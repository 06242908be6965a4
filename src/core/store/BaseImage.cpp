#include "core/store/BaseImage.h"

#include "core/store/EngineError.h"
#include "core/store/StoreError.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <sqlite3.h>

namespace {

const char kPasswordRow[] = "SELECT \"set_1\" FROM \"Setting\" WHERE \"id\" = 6";
const char kSetPassword[] = "UPDATE \"Setting\" SET \"set_1\" = ?1 WHERE \"id\" = 6";

StoreError imageError(sqlite3 *db, int rc)
{
    return StoreError(QStringLiteral("Не удалось сохранить копию базы для отмены.\n") +
                      EngineError::message(rc, db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString()));
}

} // namespace

BaseImage::~BaseImage()
{
    if (m_db)
        sqlite3_close_v2(m_db);
}

BaseImage::BaseImage(BaseImage &&other) noexcept : m_db(other.m_db)
{
    other.m_db = nullptr;
}

BaseImage &BaseImage::operator=(BaseImage &&other) noexcept
{
    std::swap(m_db, other.m_db);
    return *this;
}

sqlite3 *BaseImage::openMemory()
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const StoreError error = imageError(db, SQLITE_NOMEM);
        sqlite3_close_v2(db);
        throw error;
    }
    // A cleared password must not stay behind in the page's free space.
    sqlite3_exec(db, "PRAGMA secure_delete=ON", nullptr, nullptr, nullptr);
    return db;
}

namespace {

// One read-only connection of its own, closed when it goes.
struct ReadConnection
{
    sqlite3 *db = nullptr;
    ~ReadConnection()
    {
        if (db) {
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close_v2(db);
        }
    }
    qint64 pragma(const char *sql)
    {
        sqlite3_stmt *stmt = nullptr;
        qint64 value = -1;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            value = sqlite3_column_int64(stmt, 0);
        sqlite3_finalize(stmt);
        return value;
    }
};

} // namespace

QByteArray BaseImage::committedBytes(const QString &path)
{
    ReadConnection source;
    const QByteArray file = QFile::encodeName(path);
    int rc = sqlite3_open_v2(file.constData(), &source.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr);
    // The read lock keeps the file as it is until every page is read.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(source.db, "BEGIN; SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw imageError(source.db, rc);
    const qint64 pageSize = source.pragma("PRAGMA page_size");
    const qint64 pages = source.pragma("PRAGMA page_count");
    sqlite3_file *handle = nullptr;
    // Read through the engine's own handle: a handle of this process's own
    // on the base would drop the engine's locks when closed.
    if (pageSize <= 0 || pages < 0 ||
        sqlite3_file_control(source.db, "main", SQLITE_FCNTL_FILE_POINTER, &handle) != SQLITE_OK || !handle ||
        !handle->pMethods)
        throw imageError(source.db, SQLITE_IOERR);
    QByteArray bytes(pageSize * pages, Qt::Uninitialized);
    constexpr qint64 kChunk = 1 << 20;
    for (qint64 at = 0; at < bytes.size(); at += kChunk) {
        rc = handle->pMethods->xRead(handle, bytes.data() + at, int(std::min(kChunk, bytes.size() - at)), at);
        if (rc != SQLITE_OK)
            throw imageError(source.db, rc);
    }
    sqlite3_stmt *stmt = nullptr;
    bool password = false;
    if (sqlite3_prepare_v2(source.db, kPasswordRow, -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        password = sqlite3_column_bytes(stmt, 0) > 0;
    sqlite3_finalize(stmt);
    if (!password)
        return bytes;
    BaseImage image = fromBytes(bytes);
    image.setPassword(QString());
    return image.bytes();
}

BaseImage BaseImage::fromBytes(const QByteArray &bytes)
{
    BaseImage image;
    image.m_db = openMemory();
    auto *buffer = static_cast<unsigned char *>(sqlite3_malloc64(sqlite3_uint64(bytes.size())));
    if (!buffer)
        throw imageError(image.m_db, SQLITE_NOMEM);
    std::memcpy(buffer, bytes.constData(), size_t(bytes.size()));
    const int rc = sqlite3_deserialize(image.m_db, "main", buffer, bytes.size(), bytes.size(),
                                       SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
    if (rc != SQLITE_OK)
        throw imageError(image.m_db, rc);
    return image;
}

QByteArray BaseImage::bytes() const
{
    sqlite3_int64 size = 0;
    unsigned char *data = sqlite3_serialize(m_db, "main", &size, 0);
    if (!data)
        throw imageError(m_db, SQLITE_NOMEM);
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    sqlite3_free(data);
    return bytes;
}

void BaseImage::setPassword(const QString &password)
{
    sqlite3_stmt *stmt = nullptr;
    // A base without the settings table has no password to keep.
    if (sqlite3_prepare_v2(m_db, kSetPassword, -1, &stmt, nullptr) != SQLITE_OK)
        return;
    const QByteArray text = password.toUtf8();
    sqlite3_bind_text(stmt, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        throw imageError(m_db, rc);
}
