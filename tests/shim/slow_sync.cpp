// Preloaded into a process under test: every sync and write to a file takes
// a little longer, so a kill lands inside the windows between them. With
// KILL_AFTER_UNLINK set to the end of a path ("/06.03.2025/data.bcs-journal"),
// the process is killed the moment such a file is deleted: a kill exactly
// between two steps of a command.
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

void pauseALittle()
{
    const char *micros = std::getenv("SLOW_SYNC_MICROSECONDS");
    usleep(micros ? useconds_t(std::atoi(micros)) : 3000);
}

template <class Function> Function real(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

int fsync(int fd)
{
    static const auto next = real<int (*)(int)>("fsync");
    pauseALittle();
    return next(fd);
}

int fdatasync(int fd)
{
    static const auto next = real<int (*)(int)>("fdatasync");
    pauseALittle();
    return next(fd);
}

ssize_t pwrite64(int fd, const void *buffer, size_t count, off_t offset)
{
    static const auto next = real<ssize_t (*)(int, const void *, size_t, off_t)>("pwrite64");
    pauseALittle();
    return next(fd, buffer, count, offset);
}

int unlink(const char *path)
{
    static const auto next = real<int (*)(const char *)>("unlink");
    const int result = next(path);
    const char *victim = std::getenv("KILL_AFTER_UNLINK");
    const size_t length = std::strlen(path);
    const size_t tail = victim ? std::strlen(victim) : 0;
    if (result == 0 && victim && length >= tail && std::strcmp(path + length - tail, victim) == 0)
        raise(SIGKILL);
    return result;
}
}
