#include "core/history/BaseHistory.h"

#include "core/Dialogue.h"
#include "core/Session.h"
#include "core/store/DamagedStepError.h"
#include "core/store/DamagedSteps.h"
#include "core/store/StepReplay.h"
#include "core/store/StoreError.h"
#include "core/store/Transaction.h"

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
        const QString nothing = backwards ? QStringLiteral("Нечего отменять.") : QStringLiteral("Нечего возвращать.");
        m_session.dialogue().message(history.unavailable().isEmpty() ? nothing
                                                                     : nothing + u'\n' + history.unavailable());
        return false;
    }
    try {
        replayStep(*stored, backwards);
    } catch (const DamagedStepError &) {
        // The base is whole; only the history is at fault, and the steps that
        // lead past the damaged one can never be taken either.
        DamagedSteps::drop(m_session.db(), stored->id, backwards);
        const QString failure = backwards ? QStringLiteral("Шаг «%1» нельзя отменить: его запись в истории "
                                                           "изменений повреждена. Этот шаг и более ранние убраны "
                                                           "из истории.")
                                          : QStringLiteral("Шаг «%1» нельзя вернуть: его запись в истории "
                                                           "изменений повреждена. Этот шаг и более поздние убраны "
                                                           "из истории.");
        m_session.dialogue().message(failure.arg(stored->step.name) +
                                     QStringLiteral("\nБаза цела и осталась без изменений."));
        return false;
    } catch (const StoreError &e) {
        // The base and its history commit as one: a failed step changed neither.
        const QString failure =
            backwards ? QStringLiteral("Шаг «%1» не отменён.") : QStringLiteral("Шаг «%1» не возвращён.");
        m_session.dialogue().message(failure.arg(stored->step.name) +
                                     QStringLiteral("\nБаза осталась без изменений.\n") + e.message());
        return false;
    }
    keepPlace();
    return true;
}

BaseStamp BaseHistory::refuseForeignChange()
{
    const BaseStamp now = m_session.db().stamp();
    if (now != m_session.history().lastSeen())
        throw StoreError(QStringLiteral("После этого шага базу изменила или заменила другая программа, "
                                        "поэтому шаг нельзя взять назад."));
    return now;
}

// One transaction checks the base, changes it and marks the step: a kill
// at any moment leaves both as they were or both done.
void BaseHistory::replayStep(const StoredStep &stored, bool backwards)
{
    Database &db = m_session.db();
    const RecordedStep &step = stored.step;
    StepReplay replay(db);
    if (step.keptAsCopy()) {
        const QByteArray &image = backwards ? step.before : step.after;
        if (image.isEmpty())
            throw StoreError(QStringLiteral("Копия базы для этого шага не сохранилась."));
        replay.attachImage(image);
    }
    Transaction t(db, Transaction::Record::No);
    const BaseStamp before = refuseForeignChange();
    QByteArray was;
    if (step.keptAsCopy())
        was = replay.swapIn();
    else
        replay.rows(step, backwards);
    m_session.history().markUndone(stored.id, backwards, before, backwards && step.keptAsCopy() ? was : QByteArray());
    t.commit();
}

// The settings, the current kind, section and dish follow the base as it is
// now; a kind or section the step took away is no longer current.
void BaseHistory::keepPlace()
{
    const QString kind = m_session.state().kind;
    const QString section = m_session.state().section;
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
