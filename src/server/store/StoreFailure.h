#pragma once

#include <stdexcept>
#include <string>

// The store could not do what it was asked; nothing of that call was kept.
// The text is one line (PostgreSQL's messages run over several), so a
// failure is one line of the log.
//
// How the server tells failures apart: wrong input from a client or an
// operator is a refusal, answered in its own form and never thrown (the
// protocol's refused reply or no reply, a 4xx page, exit code 2 with the
// usage). StoreFailure is the engine or its file failing. Any other
// exception is the environment (libsodium, the TLS files, the sockets): it
// stops the program at start, and while serving it is answered as a store
// failure is, with no confirmation and a 500 page.
class StoreFailure : public std::runtime_error
{
public:
    explicit StoreFailure(const std::string &why) : std::runtime_error(oneLine(why)) {}

private:
    static std::string oneLine(const std::string &text)
    {
        std::string out;
        for (char c : text) {
            const bool lineBreak = c == '\n' || c == '\r';
            if (lineBreak && (out.empty() || out.back() == ' '))
                continue;
            out += lineBreak ? ' ' : c;
        }
        while (!out.empty() && out.back() == ' ')
            out.pop_back();
        return out;
    }
};
