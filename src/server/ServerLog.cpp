#include "server/ServerLog.h"

#include "server/ServerClock.h"

#include <cstdio>
#include <mutex>

namespace ServerLog {

void line(std::string_view event)
{
    static std::mutex lock;
    const std::string text = ServerClock::utcTimestamp() + ' ' + std::string(event) + '\n';
    const std::lock_guard<std::mutex> guard(lock);
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

std::string quoted(std::string_view peerText)
{
    constexpr size_t kMax = 64;
    std::string out = "\"";
    for (size_t i = 0; i < peerText.size() && i < kMax; ++i) {
        const auto c = static_cast<unsigned char>(peerText[i]);
        if (c < 0x20 || c == 0x7f || c == '"' || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (peerText.size() > kMax)
        out += "…";
    return out + '"';
}

} // namespace ServerLog
