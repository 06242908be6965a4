// A district over the loopback. SCHOOLS schools publish their three kinds
// within one minute, each kind on a connection of its own as the editor sends
// it, while BOARDS hall screens reload their page every 60 s, revalidating
// with the ETag they hold. Against one server on SQLite, one on PostgreSQL,
// two on one PostgreSQL (schools and boards split between them, as a
// balancer would), and nginx serving the same board page as a static file.
// Then the pages at full speed: 16 kept-alive clients for 5 s.
// district_load [SCHOOLS] [BOARDS] [SECONDS]
#include "LoopbackClient.h"
#include "PostgresCluster.h"
#include "ServerProcess.h"
#include "TempFolder.h"
#include "protocol/PublicationProtocol.h"
#include "server/ServerClock.h"
#include "server/auth/PasswordHash.h"
#include "server/store/StoreAddress.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <signal.h>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace LoopbackClient;
using Clock = std::chrono::steady_clock;
const char *const kPassword = "district-bench-password";
// The day a board shows by default (today, tomorrow from 15 o'clock): the
// boards ask for their page as a hall's screen does, without a date.
std::string gBoardDay;
std::string gBoardIsoDay;
constexpr int kKinds = 3;

struct Scale
{
    int schools = 500;
    int boards = 1000;
    double seconds = 60;
};

struct Endpoint
{
    unsigned short protocol = 0;
    unsigned short pages = 0;
};

// Every school and every board its own loopback address.
std::string addressOf(int network, int i)
{
    return "127." + std::to_string(network) + "." + std::to_string(i / 250) + "." + std::to_string(i % 250 + 1);
}

std::string school(int i)
{
    return "school" + std::to_string(i + 1);
}

// `seconds` after `start`.
Clock::time_point after(Clock::time_point start, double seconds)
{
    return start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

double msSince(Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

std::string menu(int kind)
{
    std::string m = "<table><tbody><tr><th colspan=\"3\">Вид меню " + std::to_string(kind) + "</th></tr>";
    for (int i = 0; i < 12; ++i)
        m += "<tr><td>Блюдо номер " + std::to_string(i) +
             "</td><td>&emsp;&emsp;250/10</td><td>&emsp;&emsp;9,69</td></tr>";
    return m + "</tbody></table>";
}

// CPU seconds of every process whose name starts with `name`.
double cpuSeconds(const std::string &name)
{
    double ticks = 0;
    DIR *proc = opendir("/proc");
    while (dirent *entry = readdir(proc)) {
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string text;
        if (!std::getline(stat, text))
            continue;
        const size_t open = text.find('('), close = text.rfind(')');
        if (open == std::string::npos || text.compare(open + 1, name.size(), name) != 0)
            continue;
        std::istringstream fields(text.substr(close + 2));
        std::string skip;
        for (int i = 0; i < 11; ++i)
            fields >> skip;
        double user = 0, system = 0;
        fields >> user >> system;
        ticks += user + system;
    }
    closedir(proc);
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// One kind of one school: connection request, "conec", the menu, "soobs".
bool publishOnce(unsigned short port, const std::string &from, int schoolIndex, int kind)
{
    const int fd = tryConnect(port, from);
    if (fd < 0)
        return false;
    const PublicationProtocol::Credentials who{school(schoolIndex), kPassword};
    const std::string end(PublicationProtocol::kLineEnd);
    bool ok = sendAll(fd, PublicationProtocol::connectionRequest(who) + end) && receiveSome(fd) == "conec" &&
              sendAll(fd, PublicationProtocol::publication(who, {"Школа", kind, gBoardDay}, menu(kind)) + end) &&
              receiveSome(fd).rfind("soobs", 0) == 0;
    close(fd);
    return ok;
}

struct Tally
{
    std::mutex mutex;
    std::vector<double> publicationMs;
    std::vector<double> boardMs;
    int refused = 0;
    int ok200 = 0, ok304 = 0, failedPages = 0;
    double allStoredAfter = 0;
};

// The schools, each at its moment within the minute; a refused kind is sent
// again 5 s later, as the user would press the button again.
void publishers(const std::vector<Endpoint> &servers, const Scale &scale, Clock::time_point start, Tally &tally)
{
    std::vector<std::thread> threads;
    for (int i = 0; i < scale.schools; ++i) {
        threads.emplace_back([&, i] {
            std::this_thread::sleep_until(after(start, scale.seconds * i / scale.schools));
            const unsigned short port = servers[static_cast<size_t>(i) % servers.size()].protocol;
            for (int kind = 1; kind <= kKinds; ++kind) {
                for (;;) {
                    const auto t = Clock::now();
                    if (publishOnce(port, addressOf(1, i), i, kind)) {
                        std::lock_guard lock(tally.mutex);
                        tally.publicationMs.push_back(msSince(t));
                        break;
                    }
                    {
                        std::lock_guard lock(tally.mutex);
                        ++tally.refused;
                    }
                    std::this_thread::sleep_for(std::chrono::seconds(5));
                }
            }
            std::lock_guard lock(tally.mutex);
            tally.allStoredAfter = std::max(tally.allStoredAfter, msSince(start) / 1000);
        });
    }
    for (auto &t : threads)
        t.join();
}

// One reload of a board: a connection of its own, the ETag it holds.
void reloadBoard(unsigned short port, int board, int schools, std::string &etag, Tally &tally)
{
    const auto t = Clock::now();
    const std::string answer =
        get(port, "/o/" + school(board % schools) + "/board",
            etag.empty() ? std::string() : "If-None-Match: " + etag + "\r\n", addressOf(2, board));
    const double ms = msSince(t);
    std::lock_guard lock(tally.mutex);
    if (answer.rfind("HTTP/1.1 200", 0) == 0) {
        ++tally.ok200;
        etag = header(answer, "ETag");
    } else if (answer.rfind("HTTP/1.1 304", 0) == 0) {
        ++tally.ok304;
    } else {
        ++tally.failedPages;
        return;
    }
    tally.boardMs.push_back(ms);
}

// Set once the minute is over; sleepers wake at once.
class StopSignal
{
public:
    void raise()
    {
        std::lock_guard lock(m_mutex);
        m_raised = true;
        m_wake.notify_all();
    }
    // Sleeps until `t`; false when stopped first.
    bool sleepUntil(Clock::time_point t)
    {
        std::unique_lock lock(m_mutex);
        return !m_wake.wait_until(lock, t, [this] { return m_raised; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_raised = false;
};

// The boards, each every 60 s from its own moment, until `stop`.
void boards(const std::vector<Endpoint> &servers, const Scale &scale, Clock::time_point start, StopSignal &stop,
            Tally &tally)
{
    const int threads = std::min(50, scale.boards);
    std::vector<std::thread> running;
    for (int j = 0; j < threads; ++j) {
        running.emplace_back([&, j] {
            std::vector<std::string> etags(static_cast<size_t>(scale.boards));
            for (int round = 0;; ++round) {
                for (int b = j; b < scale.boards; b += threads) {
                    if (!stop.sleepUntil(after(start, 60.0 * (round + double(b) / scale.boards))))
                        return;
                    reloadBoard(servers[static_cast<size_t>(b) % servers.size()].pages, b, scale.schools,
                                etags[static_cast<size_t>(b)], tally);
                }
            }
        });
    }
    for (auto &t : running)
        t.join();
}

// The board page at full speed: 16 kept-alive clients for 5 s.
Figures fullSpeed(const std::vector<Endpoint> &servers)
{
    constexpr int kClients = 16;
    std::vector<std::vector<double>> ms(kClients);
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < kClients; ++c) {
        threads.emplace_back([&, c] {
            const int fd = connectTo(servers[static_cast<size_t>(c) % servers.size()].pages, addressOf(3, c));
            const std::string request = "GET /o/" + school(c) + "/board HTTP/1.1\r\nHost: menu\r\n\r\n";
            while (Clock::now() - start < std::chrono::seconds(5)) {
                const auto t = Clock::now();
                if (!sendAll(fd, request) || !receiveAnswer(fd))
                    break;
                ms[static_cast<size_t>(c)].push_back(msSince(t));
            }
            close(fd);
        });
    }
    for (auto &t : threads)
        t.join();
    std::vector<double> all;
    for (auto &v : ms)
        all.insert(all.end(), v.begin(), v.end());
    return figures(all, std::chrono::duration<double>(Clock::now() - start).count());
}

void printHead(const Scale &scale)
{
    std::printf("%d schools x %d kinds within %.0f s, %d boards every 60 s\n\n", scale.schools, kKinds, scale.seconds,
                scale.boards);
    std::printf("| | publications/s | all stored after | publication p50 / p99 | refused, sent again | "
                "board reload p50 / p99 | 200 / 304 | pages at full speed | p50 / p99 | CPU of the minute: server, "
                "PostgreSQL |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
}

// The district's minute against `servers`, then the pages at full speed.
void run(const char *name, const std::vector<Endpoint> &servers, const Scale &scale, bool publishing)
{
    Tally tally;
    StopSignal stop;
    const double serverCpu = cpuSeconds("vedorin-server"), postgresCpu = cpuSeconds("postgres");
    const auto start = Clock::now() + std::chrono::milliseconds(200);
    std::thread boardThread([&] { boards(servers, scale, start, stop, tally); });
    if (publishing)
        publishers(servers, scale, start, tally);
    std::this_thread::sleep_until(after(start, scale.seconds));
    stop.raise();
    boardThread.join();
    const double serverCpuUsed = cpuSeconds("vedorin-server") - serverCpu,
                 postgresCpuUsed = cpuSeconds("postgres") - postgresCpu;
    const auto pages = fullSpeed(servers);
    const auto board = figures(tally.boardMs, 1);
    if (publishing) {
        const auto published = figures(tally.publicationMs, tally.allStoredAfter);
        std::printf("| %s | %.1f | %.1f s | %.0f / %.0f ms | %d |", name, published.perSecond, tally.allStoredAfter,
                    published.p50ms, published.p99ms, tally.refused);
    } else {
        std::printf("| %s | – | – | – | – |", name);
    }
    std::printf(" %.2f / %.2f ms | %d / %d%s | %.0f/s | %.2f / %.2f ms | %.1f s, %.1f s |\n", board.p50ms, board.p99ms,
                tally.ok200, tally.ok304,
                tally.failedPages ? (" (" + std::to_string(tally.failedPages) + " failed)").c_str() : "",
                pages.perSecond, pages.p50ms, pages.p99ms, serverCpuUsed, postgresCpuUsed);
    std::fflush(stdout);
}

// One store with its schools' accounts: one Argon2id hash for them all.
void addSchools(const std::string &database, const std::string &hash, int schools)
{
    auto store = StoreAddress::open(database);
    for (int i = 0; i < schools; ++i)
        store->addAccount({school(i), school(i), hash}, {school(i), "Школа № " + std::to_string(i + 1), 15});
}

std::vector<Endpoint> endpoints(const std::vector<std::unique_ptr<ServerProcess>> &servers)
{
    std::vector<Endpoint> e;
    for (const auto &s : servers) {
        if (!s->started()) {
            std::fprintf(stderr, "vedorin-server does not start:\n%s\n", s->log().c_str());
            std::exit(1);
        }
        e.push_back({s->protocolPort(), s->pagesPort()});
    }
    return e;
}

std::string boardPage(unsigned short port)
{
    const std::string answer = get(port, "/o/school1/board");
    return answer.substr(answer.find("\r\n\r\n") + 4);
}

// `count` servers on one store through the district's minute; returns the
// board page they served last.
std::string runServers(const char *name, const std::string &database, int count, const TempFolder &folder,
                       const Scale &scale)
{
    static int runs = 0;
    ++runs;
    std::vector<std::unique_ptr<ServerProcess>> servers;
    for (int i = 0; i < count; ++i)
        servers.push_back(std::make_unique<ServerProcess>(
            database, folder.path(), "run" + std::to_string(runs) + "-server" + std::to_string(i)));
    const auto e = endpoints(servers);
    run(name, e, scale, true);
    return boardPage(e.front().pages);
}

// The board page as a file, served by nginx from the folder: the floor.
void runNginx(const TempFolder &folder, const std::string &page, const Scale &scale)
{
    const auto root = folder.path() / "nginx";
    std::filesystem::create_directories(root / "www");
    std::ofstream(root / "www" / "board.html") << page;
    const unsigned short port = 48791;
    std::ofstream(root / "nginx.conf")
        << (geteuid() == 0 ? "user root;\n" : "") << "worker_processes 1;\npid " << (root / "nginx.pid").string()
        << ";\nerror_log " << (root / "error.log").string()
        << ";\nevents { worker_connections 4096; }\nhttp {\n access_log off;\n server {\n  listen 127.0.0.1:" << port
        << ";\n  root " << (root / "www").string()
        << ";\n  location / { default_type text/html; try_files /board.html =404; }\n }\n}\n";
    const pid_t pid = fork();
    if (pid == 0) {
        execl("/usr/sbin/nginx", "nginx", "-p", root.c_str(), "-c", (root / "nginx.conf").c_str(), "-g", "daemon off;",
              static_cast<char *>(nullptr));
        _exit(127);
    }
    for (int i = 0; i < 100; ++i) {
        const int fd = tryConnect(port);
        if (fd >= 0) {
            close(fd);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    run("nginx, the page as a static file", {{0, port}}, scale, false);
    kill(pid, SIGQUIT);
    waitpid(pid, nullptr, 0);
}

} // namespace

int main(int argc, char **argv)
{
    Scale scale;
    if (argc > 1)
        scale.schools = std::atoi(argv[1]);
    if (argc > 2)
        scale.boards = std::atoi(argv[2]);
    if (argc > 3)
        scale.seconds = std::atof(argv[3]);
    if (scale.schools < 1 || scale.schools > 60000 || scale.boards < 1 || scale.boards > 60000 || scale.seconds <= 0) {
        std::fprintf(stderr, "district_load [SCHOOLS] [BOARDS] [SECONDS]\n");
        return 2;
    }
    const ServerClock::LocalNow now = ServerClock::localNow();
    gBoardIsoDay = now.hour >= 15 ? now.tomorrow : now.day;
    gBoardDay = ServerClock::dateTextFromIso(gBoardIsoDay);
    TempFolder folder;
    PostgresCluster cluster(PostgresCluster::Sync::Durable);
    const std::string hash = PasswordHash::make(kPassword);
    const std::string sqlite = (folder.path() / "district.sqlite").string();
    const std::string postgres = cluster.newDatabase(), shared = cluster.newDatabase();
    for (const auto &database : {sqlite, postgres, shared})
        addSchools(database, hash, scale.schools);

    printHead(scale);
    const std::string page = runServers("one server, SQLite", sqlite, 1, folder, scale);
    runServers("one server, PostgreSQL", postgres, 1, folder, scale);
    runServers("two servers, one PostgreSQL", shared, 2, folder, scale);
    runNginx(folder, page, scale);
    return 0;
}
