#pragma once

#include "core/store/RecordedStep.h"

#include <QHash>
#include <QList>

class Database;

// Takes a recorded step back, or does it again, on an open base.
class StepReplay
{
public:
    explicit StepReplay(Database &db) : m_db(db) {}
    ~StepReplay();
    StepReplay(const StepReplay &) = delete;
    StepReplay &operator=(const StepReplay &) = delete;

    // A step that changed rows, inside the caller's transaction. A row that
    // is no longer as the step left it refuses the whole step (StoreError).
    void rows(const RecordedStep &step, bool backwards);
    // A step that changed tables, in two parts. First, outside any
    // transaction, the stored copy is laid beside the base and checked to
    // be a base of this program (StoreError otherwise). Then, inside the
    // caller's transaction, its tables take the place of the base's own,
    // keeping the server password the base holds now; returns the base as
    // it was (without the password) for the way back.
    void attachImage(const QByteArray &image);
    QByteArray swapIn();

private:
    void checkImage();
    void detachImage();

    QHash<QString, QList<int>> scratchColumns(const QByteArray &changeset);
    void setSequence(const QByteArray &target, const QByteArray &other);

    Database &m_db;
    QByteArray m_image;
    bool m_attached = false;
};
