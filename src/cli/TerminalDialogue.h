#pragma once

#include "core/Dialogue.h"

// The dialogue on a terminal: messages and progress to stderr; a question is
// answered "Да" only when --yes was given.
class TerminalDialogue : public Dialogue
{
public:
    explicit TerminalDialogue(bool yes) : m_yes(yes) {}
    void message(const QString &text) override;
    bool ask(const QString &text) override;
    void progress(const QString &text) override;

private:
    bool m_yes;
};
