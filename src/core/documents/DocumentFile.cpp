#include "DocumentFile.h"

#include "AnsiText.h"
#include "store/FileReplace.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

[[noreturn]] void fail(const QString &path, const QString &why)
{
    throw StoreError(QStringLiteral("Не удалось записать файл %1:\n%2").arg(QDir::toNativeSeparators(path), why));
}

} // namespace

void DocumentFile::write(const QString &path, const QString &text)
{
    const QByteArray bytes = AnsiText::toWindows1251(text + QStringLiteral("\r\n"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        fail(path, file.errorString());
}

void DocumentFile::makeFolder(const QString &path)
{
    if (QFileInfo(path).isDir())
        return;
    if (!QDir().mkpath(path))
        throw StoreError(QStringLiteral("Не удалось создать папку %1").arg(QDir::toNativeSeparators(path)));
}

void DocumentFile::replace(const QString &written, const QString &path)
{
    try {
        FileReplace::replace(written, path);
    } catch (const StoreError &) {
        QFile::remove(written);
        throw;
    }
}
