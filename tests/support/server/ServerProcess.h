/*
 * Runs the server binary in a forked child whose stdout and stderr go to a log file, then polls
 * that log until both listeners report their ports, the child exits, or two minutes pass. Ports
 * are read from the log text, and a port still zero means it was not found, which started()
 * reports. kill(), also run by the destructor, ends the child with SIGKILL and reaps it; later
 * calls do nothing.
 */
#pragma once

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// A vedorin-server process on loopback ports it picks, over the store at
// `database`; its log in the folder. Killed when it goes.
class ServerProcess
{
public:
    ServerProcess(const std::string &database, const std::filesystem::path &folder, const std::string &name)
        : m_log(folder / (name + ".log"))
    {
        m_pid = fork();
        if (m_pid == 0) {
            const int fd = open(m_log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(fd, STDOUT_FILENO);
            dup2(fd, STDERR_FILENO);
            // Port 0 lets the system pick a free port, so the chosen ones are only known from the
            // log.
            execl(VEDORIN_SERVER_PATH, VEDORIN_SERVER_PATH, "--database", database.c_str(), "--listen", "127.0.0.1:0",
                  "--http", "127.0.0.1:0", static_cast<char *>(nullptr));
            // Reached only if execl fails; _exit skips flushing stdio buffers copied from the
            // parent.
            _exit(127);
        }
        // Both listeners are logged once bound; a loaded machine may take a while.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        // Checking running() ends the wait early when the child dies, instead of sleeping out the
        // whole timeout.
        while ((m_protocolPort == 0 || m_pagesPort == 0) && std::chrono::steady_clock::now() < end && running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            m_protocolPort = port("protocol");
            m_pagesPort = port("pages");
        }
    }
    ~ServerProcess() { kill(); }
    ServerProcess(const ServerProcess &) = delete;
    ServerProcess &operator=(const ServerProcess &) = delete;

    bool started() const { return m_protocolPort != 0 && m_pagesPort != 0; }
    unsigned short protocolPort() const { return m_protocolPort; }
    unsigned short pagesPort() const { return m_pagesPort; }
    std::string log() const
    {
        std::ifstream in(m_log);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Killed at once, as a power cut would: no chance to finish anything.
    void kill()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        // Reaps the child so no zombie is left behind.
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    bool running() const { return waitpid(m_pid, nullptr, WNOHANG) == 0; }
    unsigned short port(const std::string &listener) const
    {
        const std::string text = log();
        const std::string mark = listener + " listening on 127.0.0.1:";
        const size_t at = text.find(mark);
        if (at == std::string::npos)
            return 0;
        return static_cast<unsigned short>(std::atoi(text.c_str() + at + mark.size()));
    }

    std::filesystem::path m_log;
    pid_t m_pid = -1;
    unsigned short m_protocolPort = 0;
    unsigned short m_pagesPort = 0;
};
