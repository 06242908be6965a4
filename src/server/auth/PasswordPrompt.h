#pragma once

#include <optional>
#include <string>

// A new password: asked twice on the terminal without echo, or read as one
// line from the standard input when it is no terminal. Nothing when it is
// empty, the two differ or the input ended; `error` then says why.
namespace PasswordPrompt {

std::optional<std::string> newPassword(std::string &error);

} // namespace PasswordPrompt
