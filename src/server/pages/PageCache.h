#pragma once

#include "server/pages/HttpReply.h"

#include <ctime>
#include <map>
#include <string>

// Rendered pages kept for the requests that follow, each until the store's
// publication stamp moves (any server's publication or withdrawal) or its
// own time runs out (a page shows the date and the time of day). Only the
// pages without a query are kept, a few per organisation, so the cache stays
// as small as the list of organisations.
class PageCache
{
public:
    static constexpr size_t kEntriesMax = 4096;

    // The page kept for `target` under `stamp` and still in time at `now`.
    const HttpReply *find(const std::string &target, const std::string &stamp, std::time_t now) const;
    void keep(const std::string &target, const std::string &stamp, std::time_t until, HttpReply reply);

private:
    struct Entry
    {
        std::string stamp;
        std::time_t until = 0;
        HttpReply reply;
    };
    std::map<std::string, Entry> m_entries;
};
