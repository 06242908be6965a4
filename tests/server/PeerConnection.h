#pragma once

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

// A blocking TCP connection to the server under test, from a loopback address
// of the test's choosing (all of 127.0.0.0/8 is this machine), so tests can
// be many peers.
class PeerConnection
{
public:
    PeerConnection(unsigned short port, const char *from = "127.0.0.1")
    {
        m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, from, &local.sin_addr);
        bind(m_fd, reinterpret_cast<sockaddr *>(&local), sizeof local);
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_port = htons(port);
        inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
        m_connected = connect(m_fd, reinterpret_cast<sockaddr *>(&server), sizeof server) == 0;
    }
    ~PeerConnection() { close(m_fd); }
    PeerConnection(const PeerConnection &) = delete;
    PeerConnection &operator=(const PeerConnection &) = delete;

    bool connected() const { return m_connected; }

    // False once the server closed its end.
    bool send(const std::string &bytes)
    {
        size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += static_cast<size_t>(n);
        }
        return true;
    }
    bool sendLine(const std::string &line) { return send(line + "\r\n"); }

    // What arrives within `wait` of quiet; stops early when the server closes.
    std::string receive(std::chrono::milliseconds wait = std::chrono::milliseconds(3000))
    {
        std::string out;
        char buffer[65536];
        pollfd p{m_fd, POLLIN, 0};
        while (poll(&p, 1, static_cast<int>(wait.count())) == 1) {
            const ssize_t n = recv(m_fd, buffer, sizeof buffer, 0);
            if (n <= 0) {
                m_closedByServer = true;
                break;
            }
            out.append(buffer, static_cast<size_t>(n));
            wait = std::chrono::milliseconds(200);
        }
        return out;
    }

    // Whether the server has closed its end, waiting at most `wait`.
    bool closedByServer(std::chrono::milliseconds wait = std::chrono::milliseconds(5000))
    {
        const auto end = std::chrono::steady_clock::now() + wait;
        do {
            pollfd p{m_fd, POLLIN, 0};
            if (poll(&p, 1, wait.count() > 0 ? 50 : 0) == 1) {
                char c;
                const ssize_t n = recv(m_fd, &c, 1, 0);
                if (n <= 0)
                    m_closedByServer = true;
            }
        } while (!m_closedByServer && std::chrono::steady_clock::now() < end);
        return m_closedByServer;
    }

private:
    int m_fd = -1;
    bool m_connected = false;
    bool m_closedByServer = false;
};
