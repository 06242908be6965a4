#pragma once

#include <optional>
#include <string>
#include <vector>

// The command line of vedorin-server.
struct ServerOptions
{
    std::string database = "vedorin-server.sqlite";
    std::string listen = "127.0.0.1:4500";
    std::string http = "127.0.0.1:8080";
    // TLS for the listeners `tlsFor` names ("protocol", "http" or "both"),
    // when a certificate and its key are given.
    std::string tlsCert;
    std::string tlsKey;
    std::string tlsFor = "both";
    bool help = false;
    bool version = false;
    // "account" and what follows it, when given.
    std::vector<std::string> account;

    // Nothing when the arguments are wrong; `error` then says why.
    static std::optional<ServerOptions> parse(const std::vector<std::string> &args, std::string &error);
    static std::string helpText();

private:
    // Where the value of an option that takes one goes; null for others.
    std::string *valueOf(const std::string &option);
};

// "ADDR:PORT" (IPv6 as "[ADDR]:PORT"), into address and port; false when it
// is neither.
bool splitAddress(const std::string &text, std::string &address, unsigned short &port);
