#include "BaseHistory.h"

#include "Dialogue.h"
#include "Session.h"
#include "store/StepReplay.h"
#include "store/StoreError.h"
#include "store/Transaction.h"

bool BaseHistory::undo()
{
    return replay(true);
}

bool BaseHistory::redo()
{
    return replay(false);
}

QString BaseHistory::nextUndoName()
{
    return m_session.history().nextUndoName();
}

QString BaseHistory::nextRedoName()
{
    return m_session.history().nextRedoName();
}

QList<HistoryEntry> BaseHistory::entries()
{
    return m_session.history().entries();
}

bool BaseHistory::replay(bool backwards)
{
    UndoHistory &history = m_session.history();
    const std::optional<StoredStep> stored = backwards ? history.nextUndo() : history.nextRedo();
    if (!stored) {
        m_session.dialogue().message(backwards ? QStringLiteral("Нечего отменять.")
                                               : QStringLiteral("Нечего возвращать."));
        return false;
    }
    try {
        replayStep(*stored, backwards);
    } catch (const StoreError &e) {
        const QString failure =
            backwards ? QStringLiteral("Шаг «%1» не отменён.") : QStringLiteral("Шаг «%1» не возвращён.");
        m_session.dialogue().message(failure.arg(stored->step.name) +
                                     QStringLiteral("\nБаза осталась без изменений.\n") + e.message());
        return false;
    }
    keepPlace();
    return true;
}

void BaseHistory::refuseForeignChange()
{
    if (m_session.db().stamp() != m_session.history().lastSeen())
        throw StoreError(QStringLiteral("После этого шага базу изменила другая программа, "
                                        "поэтому шаг нельзя взять назад."));
}

void BaseHistory::replayStep(const StoredStep &stored, bool backwards)
{
    Database &db = m_session.db();
    UndoHistory &history = m_session.history();
    const RecordedStep &step = stored.step;
    if (!step.keptAsCopy()) {
        Transaction t(db, Transaction::Record::No);
        refuseForeignChange();
        StepReplay(db).rows(step, backwards);
        t.commit();
        history.markUndone(stored.id, backwards, db.stamp());
        return;
    }
    {
        // Checked under the base's write lock; the copy below takes it again.
        Transaction t(db, Transaction::Record::No);
        refuseForeignChange();
        t.commit();
    }
    const QByteArray &image = backwards ? step.before : step.after;
    if (image.isEmpty())
        throw StoreError(QStringLiteral("Копия базы для этого шага не сохранилась."));
    const QByteArray was = StepReplay(db).swapIn(image);
    history.markUndone(stored.id, backwards, db.stamp(), backwards ? was : QByteArray());
}

// The settings, the current kind, section and dish follow the base as it is
// now; a kind or section the step took away is no longer current.
void BaseHistory::keepPlace()
{
    const QString kind = m_session.state().razd;
    const QString section = m_session.state().podrazd;
    const QString dish = m_session.state().dishId;
    m_session.reloadSettings();
    const bool kindKept = !kind.isEmpty() && m_session.kinds().contains(kind);
    m_session.selectKind(kindKept ? kind : QString());
    if (kindKept && !section.isEmpty() && m_session.sections(kind).contains(section)) {
        m_session.selectSection(section);
        // The window finds the dish again when the section still has it.
        m_session.state().dishId = dish;
    }
}
