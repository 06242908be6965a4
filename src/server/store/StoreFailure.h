#pragma once

#include <stdexcept>
#include <string>

// The store could not do what it was asked; nothing of that call was kept.
// The text is one line (PostgreSQL's messages run over several), so a
// failure is one line of the log.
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
