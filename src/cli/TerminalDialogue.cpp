/*
 * Sends every dialogue text through TerminalText::clean to one shared stderr stream; questions are
 * never read from input but answered by the --yes flag alone.
 */
#include "cli/TerminalDialogue.h"

#include "cli/TerminalText.h"

#include <QTextStream>

namespace {
QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}
} // namespace

void TerminalDialogue::message(const QString &text)
{
    err() << TerminalText::clean(text) << Qt::endl;
}

bool TerminalDialogue::ask(const QString &text)
{
    err() << TerminalText::clean(text) << (m_yes ? " — Да (--yes)" : " — Нет (ответ «Да» даёт --yes)") << Qt::endl;
    return m_yes;
}

void TerminalDialogue::progress(const QString &text)
{
    // An empty progress text prints nothing.
    if (!text.isEmpty())
        err() << TerminalText::clean(text) << Qt::endl;
}
