#pragma once

#include "cli/TerminalText.h"

#include <QTextStream>
#include <cstdio>
#include <type_traits>

// Standard output of the command line: every text goes through
// TerminalText::clean on its way, so a name from a base or a history never
// reaches the terminal as a command to it.
class TerminalStream
{
public:
    explicit TerminalStream(FILE *file = stdout) : m_stream(file) {}

    TerminalStream &operator<<(const QString &text)
    {
        m_stream << TerminalText::clean(text);
        return *this;
    }
    TerminalStream &operator<<(const char *text) { return *this << QString::fromUtf8(text); }
    TerminalStream &operator<<(QChar c) { return *this << QString(c); }
    TerminalStream &operator<<(char c) { return *this << QString(QLatin1Char(c)); }
    template <class Number, class = std::enable_if_t<std::is_arithmetic_v<Number>>>
    TerminalStream &operator<<(Number number)
    {
        m_stream << number;
        return *this;
    }
    TerminalStream &operator<<(QTextStream &(*manipulator)(QTextStream &))
    {
        m_stream << manipulator;
        return *this;
    }

private:
    QTextStream m_stream;
};
