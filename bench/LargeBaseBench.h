#pragma once

// Shared by the benchmark programs: the large canteen of tests/support made
// once per program, and working copies of it that each measurement may change.
#include "LargeBase.h"
#include "core/Dialogue.h"
#include "core/Session.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

// The base as the generator leaves it: prices, markups, weights and portions
// typed, nothing computed yet.
inline const QString &pristineLargeBase()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        if (!folder.isValid())
            throw std::runtime_error("no temporary folder");
        LargeBase::create(folder.path());
        return folder.path() + QStringLiteral("/base/data.bcs");
    }();
    return path;
}

// A start folder holding a copy of the pristine base as its general base,
// opened in a session.
class WorkingCopy
{
public:
    // `withHistory` false: opened as a base being built, whose commands are
    // not recorded for undo (to measure what recording costs).
    explicit WorkingCopy(bool withHistory = true)
    {
        const QString base = m_folder.path() + QStringLiteral("/base/data.bcs");
        if (!m_folder.isValid() || !QDir(m_folder.path()).mkpath(QStringLiteral("base")) ||
            !QFile::copy(pristineLargeBase(), base))
            throw std::runtime_error("cannot copy the large base");
        if (withHistory)
            session.openBase(QString());
        else
            session.openBaseFile(base);
    }
    ~WorkingCopy() { session.close(); }

    QString firstKind() { return session.kinds().value(0); }

private:
    QTemporaryDir m_folder;
    SilentDialogue m_dialogue;

public:
    Session session{m_folder.path(), m_dialogue};
};
