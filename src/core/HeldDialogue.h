#pragma once

#include "core/Dialogue.h"

#include <QStringList>

// Keeps the messages of work whose outcome is not final yet (a day filled
// before it is put in place) until they may be told; questions and progress
// go to `shown` at once.
class HeldDialogue : public Dialogue
{
public:
    explicit HeldDialogue(Dialogue &shown) : m_shown(shown) {}
    void message(const QString &text) override { m_messages << text; }
    bool ask(const QString &text) override { return m_shown.ask(text); }
    void progress(const QString &text) override { m_shown.progress(text); }

    const QStringList &messages() const { return m_messages; }
    // Tells the kept messages, in order.
    void tell()
    {
        for (const QString &text : std::as_const(m_messages))
            m_shown.message(text);
        m_messages.clear();
    }

private:
    Dialogue &m_shown;
    QStringList m_messages;
};
