/*
 * Keeps one rendered reply per target: find hands it back only while its stamp matches and its
 * time has not run out, and keep replaces it or starts the whole cache over.
 */
#include "server/pages/PageCache.h"

const HttpReply *PageCache::find(const std::string &target, const std::string &stamp, std::time_t now) const
{
    const auto it = m_entries.find(target);
    // A changed stamp, or a time at or past until, is a miss; the stale entry stays until it is
    // overwritten or cleared.
    if (it == m_entries.end() || it->second.stamp != stamp || now >= it->second.until)
        return nullptr;
    return &it->second.reply;
}

void PageCache::keep(const std::string &target, const std::string &stamp, std::time_t until, HttpReply reply)
{
    // Only organisations that exist get here; past the bound, start afresh.
    if (m_entries.size() >= kEntriesMax && !m_entries.contains(target))
        m_entries.clear();
    m_entries[target] = {stamp, until, std::move(reply)};
}
