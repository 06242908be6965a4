#pragma once

#include "Dialogue.h"

// Ends the wait panel's progress text however a long command ends, so that an
// error never leaves the panel up.
class ProgressEnd
{
public:
    explicit ProgressEnd(Dialogue &dialogue) : m_dialogue(dialogue) {}
    ~ProgressEnd() { m_dialogue.progress(QString()); }
    ProgressEnd(const ProgressEnd &) = delete;
    ProgressEnd &operator=(const ProgressEnd &) = delete;

private:
    Dialogue &m_dialogue;
};
