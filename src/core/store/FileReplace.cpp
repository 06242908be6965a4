#include "FileReplace.h"

#include "StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cstdio>
#endif

namespace FileReplace {

namespace {

[[noreturn]] void failed(const QString &to)
{
    throw StoreError(QStringLiteral("Не удалось записать файл %1").arg(QDir::toNativeSeparators(to)));
}

} // namespace

void replace(const QString &from, const QString &to)
{
#ifdef Q_OS_WIN
    const bool ok = MoveFileExW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(from).utf16()),
                                reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(to).utf16()),
                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
#else
    // rename(2) replaces the target atomically.
    const bool ok = std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
    if (!ok)
        failed(to);
}

void putNew(const QString &from, const QString &to)
{
    if (QFileInfo::exists(to))
        throw StoreError(
            QStringLiteral("Файл %1 уже существует и не будет перезаписан").arg(QDir::toNativeSeparators(to)));
    // QFile::rename never replaces an existing file.
    if (!QFile::rename(from, to))
        failed(to);
}

} // namespace FileReplace
