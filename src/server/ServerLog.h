#pragma once

#include <string>
#include <string_view>

// One line per event on the standard error (journald takes it). Never a
// password or a menu; texts from a peer go through `quoted`.
namespace ServerLog {

void line(std::string_view event);
// A peer's text made safe for one log line: control bytes escaped, cut to
// 64 bytes, in quotes.
std::string quoted(std::string_view peerText);

} // namespace ServerLog
