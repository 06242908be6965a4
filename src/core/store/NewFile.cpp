#include "core/store/NewFile.h"

#include "core/store/FileReplace.h"
#include "core/store/FileSystem.h"
#include "core/store/StoreError.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

QString uniqueName(const QString &target, const QString &suffix)
{
    return target +
           QStringLiteral(".%1-%2")
               .arg(QCoreApplication::applicationPid())
               .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0')) +
           suffix;
}

} // namespace

NewFile::NewFile(const QString &target, const QString &suffix) : m_target(target)
{
    FileReplace::refuseLink(target);
    // A name taken by anything at all is passed over, never opened.
    int error = 0;
    for (int attempt = 0; attempt < 16; ++attempt) {
        m_file.setFileName(uniqueName(target, suffix));
        if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return;
        // Taken before the look below, which sets errno of its own.
        error = FileSystem::lastError();
        const QFileInfo taken(m_file.fileName());
        if (!taken.exists() && !taken.isSymLink())
            break;
    }
    const QString why = FileSystem::describeError(error);
    const bool full = FileSystem::lastWriteWasDiskFull(QFileInfo(target).absolutePath(), 1);
    m_file.setFileName(QString());
    throw StoreError(failure(target, full, why));
}

void NewFile::removeLeftOvers(const QString &folder, bool below)
{
    static const QRegularExpression name(QStringLiteral("\\.(\\d+)-[0-9a-f]{8}\\.(tmp|new)(-journal|\\.lock)?$"));
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System,
                       below ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (files.hasNext()) {
        const QFileInfo file = files.nextFileInfo();
        const QRegularExpressionMatch match = name.match(file.fileName());
        if (!match.hasMatch() || file.isSymLink())
            continue;
        const qint64 pid = match.captured(1).toLongLong();
        if (pid != QCoreApplication::applicationPid() && !FileSystem::processRunning(pid))
            QFile::remove(file.filePath());
    }
}

NewFile::~NewFile()
{
    m_file.close();
    if (!m_placed && !m_file.fileName().isEmpty())
        QFile::remove(m_file.fileName());
}

QString NewFile::failure(const QString &target, bool diskFull, const QString &why)
{
    const QString shown = QDir::toNativeSeparators(target);
    if (diskFull)
        return QStringLiteral("На диске нет места: файл %1 не записан, прежний файл остался как был.\n"
                              "Освободите место на диске и повторите.")
            .arg(shown);
    return QStringLiteral("Не удалось записать файл %1:\n%2").arg(shown, why);
}

void NewFile::fail(bool diskFull, const QString &why)
{
    m_file.close();
    QFile::remove(m_file.fileName());
    throw StoreError(failure(m_target, diskFull, why));
}

void NewFile::writeAll(const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = m_file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            const QString why = FileSystem::describeError(FileSystem::lastError());
            fail(FileSystem::lastWriteWasDiskFull(QFileInfo(m_target).absolutePath(), bytes.size() - done), why);
        }
        done += n;
    }
    bool full = false;
    if (!FileSystem::syncToDisk(m_file, &full))
        fail(full, FileSystem::describeError(FileSystem::lastError()));
    m_file.close();
}

void NewFile::closeEmpty()
{
    m_file.close();
}

void NewFile::putInPlace()
{
    m_file.close();
    FileReplace::replace(m_file.fileName(), m_target);
    m_placed = true;
}

void NewFile::putNew()
{
    m_file.close();
    FileReplace::putNew(m_file.fileName(), m_target);
    m_placed = true;
}
