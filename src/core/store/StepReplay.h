#pragma once

#include "RecordedStep.h"

#include <QHash>
#include <QList>

class Database;

// Takes a recorded step back, or does it again, on an open base.
class StepReplay
{
public:
    explicit StepReplay(Database &db) : m_db(db) {}

    // A step that changed rows, inside the caller's transaction. A row that
    // is no longer as the step left it refuses the whole step (StoreError).
    void rows(const RecordedStep &step, bool backwards);
    // A step that changed tables: puts `image` in place of the whole base in
    // one write, keeping the server password the base holds now, and returns
    // the base as it was (without the password) for the way back. No
    // transaction may be open.
    QByteArray swapIn(const QByteArray &image);

private:
    QHash<QString, QList<int>> scratchColumns(const QByteArray &changeset);
    void setSequence(const QByteArray &target, const QByteArray &other);

    Database &m_db;
};
