/*
 * Reads a new password from standard input. On a terminal it turns echo off for each line and asks
 * twice. Piped input gives a single line and no confirmation.
 */
#include "server/auth/PasswordPrompt.h"

#include <iostream>
#include <termios.h>
#include <unistd.h>

namespace PasswordPrompt {

namespace {

// One line from the standard input, the echo off while it is typed on a terminal.
std::optional<std::string> line(const char *prompt, bool terminal)
{
    termios saved{};
    if (terminal) {
        std::cerr << prompt << std::flush;
        // TCSAFLUSH also discards anything typed before the prompt, so stray input cannot become
        // part of the password.
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string text;
    const bool read = static_cast<bool>(std::getline(std::cin, text));
    if (terminal) {
        // The saved settings come back even when the read failed, so the terminal is not left
        // without echo.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        // The user's Enter was not echoed, so the next output would otherwise continue on the
        // prompt's line.
        std::cerr << '\n';
    }
    if (!read)
        return std::nullopt;
    // Input with CR LF line ends would otherwise keep the CR as the password's last character.
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    return text;
}

} // namespace

std::optional<std::string> newPassword(std::string &error)
{
    const bool terminal = isatty(STDIN_FILENO) == 1;
    const auto first = line("Пароль: ", terminal);
    if (!first || first->empty()) {
        error = "пароль не введён";
        return std::nullopt;
    }
    if (terminal) {
        const auto second = line("Повторите пароль: ", terminal);
        if (!second || *second != *first) {
            error = "пароли не совпадают";
            return std::nullopt;
        }
    }
    return first;
}

} // namespace PasswordPrompt
