#pragma once

#include "ProgramRun.h"
#include "TempFolder.h"
#include "server/store/PostgresConnection.h"

#include <fstream>
#include <stdexcept>
#include <unistd.h>

// A throw-away PostgreSQL cluster of the test process, in a temporary folder,
// reached only through a socket in that folder; stopped and removed when the
// process ends. PostgreSQL refuses to run as root, so as root it runs as
// nobody. Every call of newDatabase() gives a test an empty database of its own.
class PostgresCluster
{
public:
    // The tests' cluster does not wait for the disk; a durable one (for the
    // benchmarks) syncs its commits as a real server's would.
    enum class Sync { Off, Durable };

    explicit PostgresCluster(Sync sync)
    {
        if (access((std::string(kBin) + "initdb").c_str(), X_OK) != 0)
            throw std::runtime_error(std::string(kBin) + "initdb is missing: run scripts/setup-debian.sh");
        if (geteuid() == 0 && chown(m_folder.path().c_str(), 65534, 65534) != 0)
            throw std::runtime_error("cannot hand the cluster's folder to nobody");
        expect(
            run("initdb", {"-D", data(), "-U", "vedorin", "--auth=trust", "--no-sync", "-E", "UTF8", "--no-locale"}));
        std::ofstream conf(data() + "/postgresql.conf", std::ios::app);
        conf << "listen_addresses = ''\nunix_socket_directories = '" << m_folder.path().string()
             << "'\nmax_connections = 300\n";
        if (sync == Sync::Off)
            conf << "fsync = off\nsynchronous_commit = off\nfull_page_writes = off\n";
        conf.close();
        expect(
            run("pg_ctl", {"-D", data(), "-l", (m_folder.path() / "server.log").string(), "-w", "-t", "300", "start"}));
    }

    static PostgresCluster &shared()
    {
        static PostgresCluster cluster(Sync::Off);
        return cluster;
    }

    // The connection URI of a new, empty database.
    std::string newDatabase()
    {
        const std::string name = "test" + std::to_string(++m_databases);
        PostgresConnection(uri("postgres")).script("CREATE DATABASE " + name);
        return uri(name);
    }

    ~PostgresCluster() { run("pg_ctl", {"-D", data(), "-m", "immediate", "-w", "stop"}); }
    PostgresCluster(const PostgresCluster &) = delete;
    PostgresCluster &operator=(const PostgresCluster &) = delete;

private:
    static constexpr const char *kBin = "/usr/lib/postgresql/15/bin/";

    std::string data() const { return (m_folder.path() / "data").string(); }
    std::string uri(const std::string &database) const
    {
        return "postgresql:///" + database + "?host=" + m_folder.path().string() + "&user=vedorin";
    }
    ProgramRun run(const std::string &program, std::vector<std::string> args)
    {
        std::string path = kBin + program;
        if (geteuid() == 0) {
            args.insert(args.begin(), {"-u", "nobody", "--", path});
            path = "/usr/sbin/runuser";
        }
        return runProgram(path, args, m_folder.path());
    }
    static void expect(const ProgramRun &r)
    {
        if (r.exitCode != 0)
            throw std::runtime_error("PostgreSQL does not start: " + r.output);
    }

    TempFolder m_folder;
    int m_databases = 0;
};
