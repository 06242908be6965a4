#include "core/store/BaseLock.h"

#include "core/store/FileSystem.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <cerrno>

namespace {

// What a lock file says about the program that wrote it: "pid\napp\nhost\n",
// the layout QLockFile uses too.
struct Writer
{
    qint64 pid = 0;
    QString app;
    QString host;
};

bool parse(const QByteArray &content, Writer *writer)
{
    const QList<QByteArray> lines = content.split('\n');
    bool ok = false;
    writer->pid = lines.value(0).trimmed().toLongLong(&ok);
    writer->app = QString::fromUtf8(lines.value(1)).trimmed();
    writer->host = QString::fromUtf8(lines.value(2)).trimmed();
    return ok && writer->pid > 0;
}

bool isOtherComputer(const Writer &writer)
{
    return !writer.host.isEmpty() && writer.host != QSysInfo::machineHostName();
}

BaseLock::Holder named(const Writer &writer, const QString &shown)
{
    const QString program = writer.app.isEmpty() ? QStringLiteral("программа") : writer.app;
    if (isOtherComputer(writer))
        return {QStringLiteral("%1 на компьютере «%2», процесс %3").arg(program, writer.host).arg(writer.pid),
                QStringLiteral("Если на компьютере «%1» программа уже закрыта, удалите файл %2 и повторите.")
                    .arg(writer.host, shown)};
    return {QStringLiteral("%1, процесс %2").arg(program).arg(writer.pid), QString()};
}

BaseLock::Holder unreadable(const QString &shown)
{
    return {QStringLiteral("файл блокировки %1 пуст или не читается").arg(shown),
            QStringLiteral("Если ни одна программа не работает с этой базой, удалите файл %1 и повторите.").arg(shown),
            true};
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("?");
    return file.readAll();
}

} // namespace

BaseLock::~BaseLock()
{
    release();
}

QString BaseLock::lockPath(const QString &basePath)
{
    return basePath + QStringLiteral(".lock");
}

BaseLock::Taken BaseLock::take(const QString &basePath, FileSystem::LockKind kind)
{
    release();
    m_path = lockPath(basePath);
    // The last program to let go deletes the file; one that opened it just
    // before holds a lock on a deleted file and tries again on the new one.
    for (int attempt = 0; attempt < 16; ++attempt) {
        m_handle = FileSystem::openLockFile(m_path);
        if (m_handle < 0)
            return Taken::NoFile;
        if (!FileSystem::tryLockFile(m_handle, kind)) {
            drop();
            return Taken::Refused;
        }
        if (FileSystem::handleIsFile(m_handle, m_path))
            return Taken::Yes;
        drop();
    }
    return Taken::Refused;
}

void BaseLock::drop()
{
    FileSystem::closeLockFile(m_handle);
    m_handle = -1;
    m_named = false;
}

bool BaseLock::hold(const QString &basePath)
{
    const Taken taken = take(basePath, FileSystem::LockKind::Shared);
    if (taken == Taken::Yes)
        writeOwnName();
    return taken != Taken::Refused;
}

BaseLock::Holder BaseLock::holdAlone(const QString &basePath)
{
    const QString shown = QDir::toNativeSeparators(lockPath(basePath));
    const Taken taken = take(basePath, FileSystem::LockKind::Exclusive);
    if (taken == Taken::NoFile) {
        const int error = FileSystem::lastError();
        if (QFileInfo(m_path).isDir())
            return {QStringLiteral("на месте файла блокировки %1 лежит папка").arg(shown),
                    QStringLiteral("Удалите папку %1 и повторите.").arg(shown), true};
        if (QFileInfo(m_path).isSymLink() || error == ELOOP)
            return {QStringLiteral("файл блокировки %1 — ссылка на другое место").arg(shown),
                    QStringLiteral("Удалите ссылку %1 и повторите.").arg(shown), true};
        // A folder where no lock can be made (read-only media) holds no lock.
        return {};
    }
    const Holder other = heldElsewhere(taken == Taken::Refused);
    if (!other.isEmpty()) {
        // Let go without a word to the file: it names the other program.
        if (m_handle >= 0)
            drop();
        return other;
    }
    writeOwnName();
    return {};
}

BaseLock::Holder BaseLock::heldElsewhere(bool lockedByOthers)
{
    const QString shown = QDir::toNativeSeparators(m_path);
    const QByteArray content = contentOf(m_path);
    Writer writer;
    const bool readable = parse(content, &writer);
    const bool self = readable && !isOtherComputer(writer) && writer.pid == QCoreApplication::applicationPid();
    const bool living = readable && !self && (isOtherComputer(writer) || FileSystem::processRunning(writer.pid));
    if (lockedByOthers)
        return living ? named(writer, shown) : Holder{QStringLiteral("другая программа"), QString()};
    // Nobody on this computer holds it. What the file says still counts when
    // it cannot be checked here: a program on another computer sharing the
    // folder, a living program of another kind, a file that says nothing.
    if (content.isEmpty() || self)
        return {};
    if (!readable)
        return unreadable(shown);
    return living ? named(writer, shown) : Holder{};
}

void BaseLock::writeOwnName()
{
    QFile file;
    if (!file.open(m_handle, QIODevice::ReadWrite, QFileDevice::DontCloseHandle))
        return;
    const QByteArray name = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                            QCoreApplication::applicationName().toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() +
                            '\n';
    // The name is a courtesy for the messages; the lock itself is the OS's.
    file.resize(0);
    file.write(name);
    file.flush();
    m_named = true;
}

void BaseLock::release()
{
    if (m_handle < 0)
        return;
    // The last program to let go deletes the file, so none is left behind.
    if (m_named && FileSystem::tryLockFile(m_handle, FileSystem::LockKind::Exclusive) &&
        FileSystem::handleIsFile(m_handle, m_path))
        QFile::remove(m_path);
    drop();
}

BaseLock::Holder BaseLock::holder(const QString &basePath)
{
    BaseLock probe;
    return probe.holdAlone(basePath);
}

BaseLock::Holder BaseLock::holderOfLockFile(const QString &lockFile)
{
    const QString shown = QDir::toNativeSeparators(lockFile);
    const QFileInfo file(lockFile);
    if (file.isDir())
        return {QStringLiteral("на месте файла блокировки %1 лежит папка").arg(shown),
                QStringLiteral("Удалите папку %1 и повторите.").arg(shown), true};
    QLockFile lock(lockFile);
    lock.setStaleLockTime(0);
    if (lock.tryLock(0)) {
        lock.unlock();
        return {};
    }
    // A folder where no lock can be made (read-only media) holds no lock.
    if (!file.exists() && !file.isSymLink())
        return {};
    qint64 pid = 0;
    QString host;
    QString app;
    if (!lock.getLockInfo(&pid, &host, &app))
        return unreadable(shown);
    if (pid == QCoreApplication::applicationPid() && !isOtherComputer({pid, app, host}))
        return {};
    return named({pid, app, host}, shown);
}

BaseLock::Abandoned BaseLock::clearAbandonedLockFile(const QString &lockFile)
{
    // Long enough for a living program to write its name after making the file.
    constexpr qint64 kSettleMs = 200;
    const QFileInfo info(lockFile);
    if (info.isSymLink() || !info.isFile() || info.size() != 0)
        return Abandoned::No;
    const int handle = FileSystem::openLockFile(lockFile);
    if (handle < 0)
        return Abandoned::No;
    // A program holding the lock holds its native lock for as long: held and
    // empty, its name is on the way.
    Abandoned result = Abandoned::Wait;
    if (FileSystem::tryLockFile(handle, FileSystem::LockKind::Exclusive) &&
        FileSystem::handleIsFile(handle, lockFile) && QFileInfo(lockFile).size() == 0 &&
        info.lastModified().msecsTo(QDateTime::currentDateTime()) >= kSettleMs)
        result = QFile::remove(lockFile) ? Abandoned::Cleared : Abandoned::No;
    FileSystem::closeLockFile(handle);
    return result;
}
