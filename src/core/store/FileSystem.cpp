#include "core/store/FileSystem.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <cerrno>
#include <cstdio>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace FileSystem {

namespace {

bool isDiskFullCode(int code)
{
#ifdef EDQUOT
    if (code == EDQUOT)
        return true;
#endif
    return code == ENOSPC;
}

} // namespace

QString fileIdentity(const QString &path)
{
#ifdef Q_OS_WIN
    return QFileInfo(path).canonicalFilePath();
#else
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return QString();
    return QStringLiteral("%1:%2").arg(quint64(info.st_dev)).arg(quint64(info.st_ino));
#endif
}

int openLockFile(const QString &path)
{
#ifdef Q_OS_WIN
    return _wopen(reinterpret_cast<const wchar_t *>(path.utf16()), _O_RDWR | _O_CREAT | _O_BINARY,
                  _S_IREAD | _S_IWRITE);
#else
    return ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
#endif
}

bool tryLockFile(int handle, LockKind kind)
{
#ifdef Q_OS_WIN
    const auto file = reinterpret_cast<HANDLE>(_get_osfhandle(handle));
    OVERLAPPED whole = {};
    UnlockFileEx(file, 0, MAXDWORD, MAXDWORD, &whole);
    const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (kind == LockKind::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    return LockFileEx(file, flags, 0, MAXDWORD, MAXDWORD, &whole);
#else
    int rc;
    do
        rc = ::flock(handle, (kind == LockKind::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    return rc == 0;
#endif
}

bool handleIsFile(int handle, const QString &path)
{
#ifdef Q_OS_WIN
    Q_UNUSED(handle);
    Q_UNUSED(path);
    return true; // an open file cannot be deleted there
#else
    struct stat opened;
    struct stat named;
    return ::fstat(handle, &opened) == 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
#endif
}

void closeLockFile(int handle)
{
#ifdef Q_OS_WIN
    _close(handle);
#else
    ::close(handle);
#endif
}

bool processRunning(qint64 pid)
{
    if (pid <= 0)
        return false;
#ifdef Q_OS_WIN
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!process)
        return false;
    DWORD code = 0;
    const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
#else
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
#endif
}

QString describeError(int code)
{
    if (isDiskFullCode(code))
        return QStringLiteral("на диске нет места");
    switch (code) {
    case EACCES:
    case EPERM:
        return QStringLiteral("нет прав на запись в эту папку");
    case EROFS:
        return QStringLiteral("диск открыт только для чтения");
    case EISDIR:
        return QStringLiteral("на этом месте лежит папка");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("папка не найдена");
    case EEXIST:
        return QStringLiteral("файл с таким именем уже есть");
    case EIO:
        return QStringLiteral("ошибка чтения или записи диска");
    case ENAMETOOLONG:
        return QStringLiteral("имя файла слишком длинное для файловой системы");
    default:
        return QStringLiteral("ошибка файловой системы (код %1)").arg(code);
    }
}

int lastError()
{
    return errno;
}

bool syncToDisk(QFile &file, bool *diskFull)
{
    *diskFull = false;
    if (!file.flush())
        return false;
#ifdef Q_OS_WIN
    const int rc = _commit(file.handle());
#else
    const int rc = ::fsync(file.handle());
#endif
    if (rc == 0)
        return true;
    *diskFull = isDiskFullCode(errno);
    return false;
}

bool lastWriteWasDiskFull(const QString &folder, qint64 needed)
{
    if (isDiskFullCode(errno))
        return true;
    const QStorageInfo disk(folder);
    return disk.isValid() && disk.bytesAvailable() >= 0 && disk.bytesAvailable() < qMax<qint64>(needed, 1);
}

QuietStandardError::QuietStandardError()
{
    std::fflush(stderr);
#ifdef Q_OS_WIN
    const int nowhere = _open("NUL", _O_WRONLY);
    m_saved = _dup(2);
    if (nowhere >= 0) {
        _dup2(nowhere, 2);
        _close(nowhere);
    }
#else
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    m_saved = ::dup(2);
    if (nowhere >= 0) {
        ::dup2(nowhere, 2);
        ::close(nowhere);
    }
#endif
}

QuietStandardError::~QuietStandardError()
{
    std::fflush(stderr);
    if (m_saved < 0)
        return;
#ifdef Q_OS_WIN
    _dup2(m_saved, 2);
    _close(m_saved);
#else
    ::dup2(m_saved, 2);
    ::close(m_saved);
#endif
}

} // namespace FileSystem
