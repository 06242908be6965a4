// The menu server under load over the loopback: publications per second and
// page requests per second with their p50/p99, and the server's memory.
// server_load VEDORIN_SERVER [PUBLICATIONS] [PAGE_CLIENTS] [REQUESTS_EACH]
#include "LoopbackClient.h"
#include "protocol/PublicationProtocol.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace LoopbackClient;
using Clock = std::chrono::steady_clock;
// Every bench account is created with this password in main, and it is sent with each connection
// request and each publication.
const char *const kPassword = "bench-password";

// This prints one aligned row: the label padded to 44 columns, the rate per second, and the p50
// and p99 latencies in milliseconds.
void print(const char *what, const Figures &f)
{
    std::printf("%-44s %8.1f/s   p50 %7.2f ms   p99 %7.2f ms\n", what, f.perSecond, f.p50ms, f.p99ms);
}

// The body of every publication: a table with one header row and 12 dish rows. It is built once
// for each run of publications.
std::string menu()
{
    std::string m = "<table class=\"cwdtable\"><tr><th colspan=\"3\">Обед</th></tr>";
    for (int i = 0; i < 12; ++i)
        m += "<tr><td>Блюдо номер " + std::to_string(i) +
             "</td><td>&emsp;&emsp;250/10</td><td>&emsp;&emsp;9,69</td></tr>";
    return m + "</table>";
}

// Publications from..to, each from login "bench" + (i % kLogins + 1): the
// first kLogins are each its login's first, checked with Argon2id.
constexpr int kLogins = 10;

// This maps the publication number to one of kLogins logins in turn. i=0 gives "bench1", i=9 gives
// "bench10", and i=10 gives "bench1" again. main creates the accounts with this same function over
// 0 to kLogins-1.
std::string login(int i)
{
    return "bench" + std::to_string(i % kLogins + 1);
}

// Each publication opens its own connection: it connects, expects exactly "conec", publishes,
// expects an answer starting with "soobs", and closes. Each latency covers that whole exchange,
// and any other answer ends the program with status 1.
Figures publications(unsigned short port, int from, int to)
{
    std::vector<double> ms;
    const std::string body = menu();
    const auto start = Clock::now();
    for (int i = from; i < to; ++i) {
        const auto t = Clock::now();
        const int fd = connectTo(port);
        sendAll(fd, PublicationProtocol::connectionRequest({login(i), kPassword}) + "\r\n");
        if (receiveSome(fd) != "conec")
            std::exit(1);
        // The days of March repeat every 28 publications with a leading zero below ten. i=8 gives
        // "09.03.2025" and i=9 gives "10.03.2025".
        const std::string day = (i % 28 < 9 ? "0" : "") + std::to_string(i % 28 + 1) + ".03.2025";
        sendAll(fd, PublicationProtocol::publication({login(i), kPassword}, {"Школа", i % 3 + 1, day}, body) + "\r\n");
        if (receiveSome(fd).rfind("soobs", 0) != 0)
            std::exit(1);
        close(fd);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t).count());
    }
    return figures(ms, std::chrono::duration<double>(Clock::now() - start).count());
}

// `clients` connections kept alive, each asking `each` times.
Figures pages(unsigned short port, const std::string &target, const std::string &extra, int clients, int each)
{
    // Each thread pushes only into its own vector, so no locking is needed. The vectors are merged
    // after every join.
    std::vector<std::vector<double>> perClient(static_cast<size_t>(clients));
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        // The lambda captures by reference, which holds because the locals it uses outlive the
        // joins below.
        threads.emplace_back([&, c] {
            const int fd = connectTo(port);
            // When extra is not empty it has to end with "\r\n". The final "\r\n" ends the
            // headers, and the request is sent again on the same connection.
            const std::string request = "GET " + target + " HTTP/1.1\r\nHost: bench\r\n" + extra + "\r\n";
            for (int i = 0; i < each; ++i) {
                const auto t = Clock::now();
                if (!sendAll(fd, request) || !receiveAnswer(fd))
                    std::exit(1);
                perClient[static_cast<size_t>(c)].push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - t).count());
            }
            close(fd);
        });
    }
    for (auto &t : threads)
        t.join();
    std::vector<double> all;
    for (auto &v : perClient)
        all.insert(all.end(), v.begin(), v.end());
    // The rate is every request from every client, divided by the wall time from before the first
    // thread started.
    return figures(all, std::chrono::duration<double>(Clock::now() - start).count());
}

// One GET is made for the page, and its ETag header is returned to be sent back as If-None-Match.
std::string etagOf(unsigned short port, const std::string &target)
{
    return header(get(port, target), "ETag");
}

// This returns the rest of the matching /proc status line without its leading blanks, so "VmRSS:
// 5120 kB" gives "5120 kB". It returns "?" when the file or the field is missing.
std::string status(pid_t pid, const char *field)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(field, 0) == 0)
            return line.substr(line.find_first_not_of(" \t", std::string(field).size()));
    }
    return "?";
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::cerr << "server_load VEDORIN_SERVER [PUBLICATIONS] [PAGE_CLIENTS] [REQUESTS_EACH]\n";
        return 2;
    }
    const std::string server = argv[1];
    // atoi gives 0 for text that is not a number, which makes that part of the run empty.
    const int count = argc > 2 ? std::atoi(argv[2]) : 100;
    const int clients = argc > 3 ? std::atoi(argv[3]) : 8;
    const int each = argc > 4 ? std::atoi(argv[4]) : 500;
    // mkdtemp writes the real name over the X's, so folder holds the created path afterwards.
    char folder[] = "/tmp/vedorin-server-bench-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    const std::string database = std::string(folder) + "/bench.sqlite";
    // The accounts are added through the server's own command line, with the password piped on
    // stdin, before the server opens the database. A single failure ends the bench.
    for (int i = 0; i < kLogins; ++i) {
        const std::string add = "printf '%s\\n' '" + std::string(kPassword) + "' | '" + server + "' --database '" +
                                database + "' account add " + login(i) +
                                " --organisation school1 --title 'Школа' 2>/dev/null";
        if (std::system(add.c_str()) != 0)
            return 1;
    }
    // These ports have to match the addresses given to execl below.
    const unsigned short protocol = 45700, http = 48700;
    const pid_t pid = fork();
    // The child silences its stderr and becomes the server. If either step fails it leaves with
    // _exit(127), which skips the exit handlers it inherited from the parent.
    if (pid == 0) {
        if (!freopen("/dev/null", "w", stderr))
            _exit(127);
        execl(server.c_str(), server.c_str(), "--database", database.c_str(), "--listen", "127.0.0.1:45700", "--http",
              "127.0.0.1:48700", nullptr);
        _exit(127);
    }
    // This is a fixed wait for the server to start listening; nothing checks that it has.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::printf("vedorin-server over the loopback, %d publications, %d page clients x %d requests\n", count, clients,
                each);
    std::printf("memory at start: %s\n", status(pid, "VmRSS:").c_str());
    print("publication, its login's first (Argon2id)", publications(protocol, 0, kLogins));
    // The second range starts at kLogins, so each of these publications uses a login that has
    // already connected.
    print("publication, its login let in lately", publications(protocol, kLogins, kLogins + count));
    // 05.03.2025 is among the days published, since i=4 gives it.
    const std::string day = "/o/school1/?date=2025-03-05";
    print("organisation's day page, 200", pages(http, day, {}, clients, each));
    print("board, 200", pages(http, "/o/school1/board?date=2025-03-05", {}, clients, each));
    // A fifth as many requests are made for the month's JSON: 500 each gives 100.
    print("menu.json, 200", pages(http, "/o/school1/menu.json?from=2025-03-01&to=2025-03-31", {}, clients, each / 5));
    const std::string board = "/o/school1/board?date=2025-03-05";
    print("board revalidated, 304",
          pages(http, board, "If-None-Match: " + etagOf(http, board) + "\r\n", clients, each));
    std::printf("memory at the end: %s, peak %s\n", status(pid, "VmRSS:").c_str(), status(pid, "VmHWM:").c_str());
    // The server is reaped before the folder holding its database is removed.
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    std::filesystem::remove_all(folder);
    return 0;
}
