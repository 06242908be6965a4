#include "core/store/FileReplace.h"

#include "core/store/FileSystem.h"
#include "core/store/NewFile.h"
#include "core/store/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

namespace FileReplace {

namespace {

[[noreturn]] void failed(const QString &to, const QString &why)
{
    throw StoreError(QStringLiteral("Не удалось записать файл %1:\n%2").arg(QDir::toNativeSeparators(to), why));
}

} // namespace

void refuseLink(const QString &path)
{
    if (QFileInfo(path).isSymLink())
        throw StoreError(QStringLiteral("%1 — ссылка на другое место, программа не пишет через ссылки.\n"
                                        "Удалите ссылку и повторите.")
                             .arg(QDir::toNativeSeparators(path)));
}

void writeWhole(const QString &path, const QByteArray &bytes)
{
    NewFile file(path);
    file.writeAll(bytes);
    file.putInPlace();
}

void replace(const QString &from, const QString &to)
{
    refuseLink(to);
    // std::filesystem::rename replaces an existing file in one step on every
    // platform (rename(2); MoveFileEx with replacing on Windows).
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()), std::filesystem::path(to.toStdU16String()),
                            error);
    if (error)
        failed(to, FileSystem::describeError(error.value()));
}

void putNew(const QString &from, const QString &to)
{
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
        throw StoreError(
            QStringLiteral("Файл %1 уже существует и не будет перезаписан").arg(QDir::toNativeSeparators(to)));
    // QFile::rename never replaces an existing file.
    QFile file(from);
    if (!file.rename(to))
        failed(to, FileSystem::describeError(FileSystem::lastError()));
}

} // namespace FileReplace
