#pragma once

// Blocking sockets over the loopback for the server's benchmarks, and the
// figures they print: requests per second with their p50 and p99.
#include <algorithm>
#include <arpa/inet.h>
#include <cstdio>
#include <cstdlib>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace LoopbackClient {

// A connection to 127.0.0.1:`port`, from the loopback address `from` when
// given (127.x.y.z: every school and every board its own, as on a real
// network, so the server's limits per address see them apart). -1 when refused.
inline int tryConnect(unsigned short port, const std::string &from = {})
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (!from.empty()) {
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, from.c_str(), &local.sin_addr);
        if (bind(fd, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0) {
            perror("bind");
            std::exit(1);
        }
    }
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
    if (connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
        close(fd);
        return -1;
    }
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

inline int connectTo(unsigned short port, const std::string &from = {})
{
    const int fd = tryConnect(port, from);
    if (fd < 0) {
        perror("connect");
        std::exit(1);
    }
    return fd;
}

inline bool sendAll(int fd, const std::string &bytes)
{
    for (size_t sent = 0; sent < bytes.size();) {
        const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// What one read brings; empty when the peer closed.
inline std::string receiveSome(int fd)
{
    char buffer[65536];
    const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

// Everything until the peer closes.
inline std::string receiveAll(int fd)
{
    std::string all, more;
    while (!(more = receiveSome(fd)).empty())
        all += more;
    return all;
}

// One whole HTTP answer on a kept-alive connection; false when it broke off.
inline bool receiveAnswer(int fd)
{
    std::string answer;
    size_t length = std::string::npos, head = std::string::npos;
    while (head == std::string::npos || answer.size() < head + 4 + length) {
        const std::string more = receiveSome(fd);
        if (more.empty())
            return false;
        answer += more;
        if (head == std::string::npos && (head = answer.find("\r\n\r\n")) != std::string::npos) {
            const size_t at = answer.find("Content-Length: ");
            length = at < head ? std::stoul(answer.substr(at + 16)) : 0;
        }
    }
    return true;
}

// One GET on a connection of its own, closed after the answer: the whole
// answer, head and body; empty when refused or broken off.
inline std::string get(unsigned short port, const std::string &target, const std::string &headers = {},
                       const std::string &from = {})
{
    const int fd = tryConnect(port, from);
    if (fd < 0)
        return {};
    std::string answer;
    if (sendAll(fd, "GET " + target + " HTTP/1.1\r\nHost: bench\r\nConnection: close\r\n" + headers + "\r\n"))
        answer = receiveAll(fd);
    close(fd);
    return answer;
}

// A header's value in an HTTP answer, empty when it has none.
inline std::string header(const std::string &answer, const std::string &name)
{
    const size_t at = answer.find("\r\n" + name + ": ");
    if (at == std::string::npos)
        return {};
    const size_t from = at + name.size() + 4;
    return answer.substr(from, answer.find("\r\n", from) - from);
}

struct Figures
{
    double perSecond = 0;
    double p50ms = 0;
    double p99ms = 0;
};

inline Figures figures(std::vector<double> ms, double seconds)
{
    if (ms.empty())
        return {};
    std::sort(ms.begin(), ms.end());
    return {ms.size() / seconds, ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)]};
}

} // namespace LoopbackClient
