#pragma once

#include "core/store/BaseStamp.h"

#include <QByteArray>
#include <QString>

// What one command changed in a base, enough to take it back and do it again.
struct RecordedStep
{
    QString name;
    // A command that changed only rows: its changeset (the rows before and after).
    QByteArray changeset;
    // A command that changed tables themselves, or rewrote most of the base:
    // the whole base as it was before, and (once undone) as it was after.
    QByteArray before;
    QByteArray after;
    // The AUTOINCREMENT counters before and after ("name\tseq" lines), which
    // a changeset does not hold.
    QByteArray sequenceBefore;
    QByteArray sequenceAfter;
    // The base as the history saw it just before and just after the command.
    BaseStamp stampBefore;
    BaseStamp stampAfter;

    bool keptAsCopy() const { return !before.isEmpty(); }
};
