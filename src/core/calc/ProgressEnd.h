#pragma once

#include "core/Dialogue.h"

// Ends the wait panel's progress text however a long command ends, so that an
// error never leaves the panel up.
class ProgressEnd
{
public:
    explicit ProgressEnd(Dialogue &dialogue) : m_dialogue(dialogue) {}
    ~ProgressEnd() { finish(); }
    // Ends it now, before the command's closing message; once only.
    void finish()
    {
        if (m_finished)
            return;
        m_finished = true;
        m_dialogue.progress(QString());
    }
    ProgressEnd(const ProgressEnd &) = delete;
    ProgressEnd &operator=(const ProgressEnd &) = delete;

private:
    Dialogue &m_dialogue;
    bool m_finished = false;
};
