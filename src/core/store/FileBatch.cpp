#include "core/store/FileBatch.h"

#include "core/store/FileReplace.h"
#include "core/store/StoreError.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString listed(const QStringList &paths)
{
    QStringList names;
    for (const QString &path : paths)
        names << QDir::toNativeSeparators(path);
    return names.join(QLatin1Char('\n'));
}
} // namespace

QStringList FileBatch::paths() const
{
    QStringList all;
    for (const File &f : m_files)
        all << f.path;
    return all;
}

void FileBatch::check() const
{
    for (const File &f : m_files) {
        FileReplace::refuseLink(f.path);
        const QFileInfo info(f.path);
        if (info.exists() && !info.isFile())
            throw StoreError(QStringLiteral("На месте файла %1 — папка или не обычный файл: файл туда не записать.\n"
                                            "Уберите её и повторите.")
                                 .arg(QDir::toNativeSeparators(f.path)));
    }
}

QStringList FileBatch::write() const
{
    check();
    QStringList written;
    for (const File &f : m_files) {
        try {
            FileReplace::writeWhole(f.path, f.bytes);
        } catch (const StoreError &e) {
            const QStringList rest = paths().mid(written.size());
            QString message = e.message();
            message +=
                written.isEmpty()
                    ? QStringLiteral("\nНи один файл не записан.")
                    : QStringLiteral("\nДо ошибки записаны:\n%1\nНе записаны:\n%2").arg(listed(written), listed(rest));
            throw StoreError(message);
        }
        written << f.path;
    }
    return written;
}
