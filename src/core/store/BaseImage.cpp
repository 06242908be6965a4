#include "BaseImage.h"

#include "EngineError.h"
#include "StoreError.h"

#include <QFile>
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

BaseImage BaseImage::readCommitted(const QString &path)
{
    sqlite3 *source = nullptr;
    const QByteArray file = QFile::encodeName(path);
    int rc = sqlite3_open_v2(file.constData(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr);
    BaseImage image;
    if (rc == SQLITE_OK) {
        image.m_db = openMemory();
        sqlite3_backup *backup = sqlite3_backup_init(image.m_db, "main", source, "main");
        rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(image.m_db);
        if (backup)
            sqlite3_backup_finish(backup);
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) {
        const StoreError error = imageError(source, rc);
        sqlite3_close_v2(source);
        throw error;
    }
    sqlite3_close_v2(source);
    return image;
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

QString BaseImage::password() const
{
    sqlite3_stmt *stmt = nullptr;
    QString value;
    if (sqlite3_prepare_v2(m_db, kPasswordRow, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        value = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return value;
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
