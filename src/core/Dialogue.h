#pragma once

#include <QString>

// How the core talks to the user: the window answers with its panels, the
// command line on the terminal, tests with scripted answers.
class Dialogue
{
public:
    virtual ~Dialogue() = default;
    // An information message; the caller goes on.
    virtual void message(const QString &text) = 0;
    // A yes/no question; true only for "Да".
    virtual bool ask(const QString &text) = 0;
    // Progress text of a long operation; an empty text ends the progress.
    virtual void progress(const QString &text) = 0;
};

// Says nothing, answers every question with `answer`.
class SilentDialogue : public Dialogue
{
public:
    explicit SilentDialogue(bool answer = false) : m_answer(answer) {}
    void message(const QString &) override {}
    bool ask(const QString &) override { return m_answer; }
    void progress(const QString &) override {}

private:
    bool m_answer;
};
