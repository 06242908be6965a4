#include "TerminalDialogue.h"

#include <QTextStream>

namespace {
QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}
QString oneLine(QString text)
{
    return text.replace(QLatin1Char('\r'), QLatin1Char(' '));
}
} // namespace

void TerminalDialogue::message(const QString &text)
{
    err() << oneLine(text) << Qt::endl;
}

bool TerminalDialogue::ask(const QString &text)
{
    err() << oneLine(text) << (m_yes ? " — Да (--yes)" : " — Нет (ответ «Да» даёт --yes)") << Qt::endl;
    return m_yes;
}

void TerminalDialogue::progress(const QString &text)
{
    if (!text.isEmpty())
        err() << oneLine(text) << Qt::endl;
}
