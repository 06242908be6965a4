// undo, redo, history: the steps of the general base or of one day's base.
#include "cli/CliArguments.h"
#include "cli/CliCommand.h"
#include "cli/TerminalDialogue.h"
#include "cli/TerminalStream.h"
#include "core/Session.h"
#include "core/history/BaseHistory.h"
#include "core/store/Paths.h"

#include <QTextStream>
#include <optional>

namespace {

// The day of "--day ДД.ММ.ГГГГ" (empty: the general base); nothing when the
// arguments are wrong.
std::optional<QString> dayOf(const QStringList &args)
{
    // Only --day is accepted here; when CliArguments::options gives nothing, the caller prints the
    // command's usage instead of opening a base.
    const std::optional<QHash<QString, QString>> options = CliArguments::options(args, {QStringLiteral("--day")});
    if (!options)
        return std::nullopt;
    const QString day = options->value(QStringLiteral("--day"));
    // A missing or empty --day gives an empty string, which openBase takes as the general base. A
    // given date goes through dateArgument and back through Paths::dateText, so the day reaches
    // openBase in the form Paths uses.
    return day.isEmpty() ? QString() : Paths::dateText(CliArguments::dateArgument(day));
}

// Undo (backwards) or redo of the base's next step.
int replay(const QStringList &args, TerminalDialogue &dialogue, bool backwards)
{
    const std::optional<QString> day = dayOf(args);
    if (!day)
        return CliArguments::wrongArguments(backwards ? QStringLiteral("undo [--day ДД.ММ.ГГГГ]")
                                                      : QStringLiteral("redo [--day ДД.ММ.ГГГГ]"));
    Session session(CliArguments::startFolder(), dialogue);
    session.openBase(*day);
    BaseHistory history(session);
    // The name is read before the step is replayed. After an undo, nextUndoName would name the
    // step before it, so reading it afterwards would report the wrong step.
    const QString name = backwards ? history.nextUndoName() : history.nextRedoName();
    // A failed undo or redo prints nothing here and ends with exit code 1.
    if (!(backwards ? history.undo() : history.redo()))
        return 1;
    TerminalStream() << (backwards ? "Отменено: «" : "Возвращено: «") << name << "»" << Qt::endl;
    return 0;
}

int runHistory(const QStringList &args, TerminalDialogue &dialogue)
{
    const std::optional<QString> day = dayOf(args);
    if (!day)
        return CliArguments::wrongArguments(QStringLiteral("history [--day ДД.ММ.ГГГГ]"));
    Session session(CliArguments::startFolder(), dialogue);
    session.openBase(*day);
    const QList<HistoryEntry> entries = BaseHistory(session).entries();
    TerminalStream out;
    if (entries.isEmpty()) {
        out << "Шагов для отмены нет." << Qt::endl;
        return 0;
    }
    // Newest first; the step the next undo takes is marked with "→".
    bool marked = false;
    for (const HistoryEntry &entry : entries) {
        const bool next = !entry.undone && !marked;
        // Once set, marked stays true, so at most one line carries the arrow. When every entry is
        // undone, no line gets it.
        marked = marked || next;
        out << (next ? "→ " : "  ") << entry.made.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) << "  " << entry.name
            << (entry.undone ? "  (отменён)" : "") << Qt::endl;
    }
    return 0;
}

// Undo and redo share replay; the last argument picks the direction, true meaning backwards.
const CliCommand::Registration undo(QStringLiteral("undo"),
                                    QStringLiteral("undo [--day ДАТА]       отменить последний шаг изменений базы"),
                                    [](const QStringList &args, TerminalDialogue &d) { return replay(args, d, true); });
const CliCommand::Registration
    redo(QStringLiteral("redo"), QStringLiteral("redo [--day ДАТА]       вернуть последний отменённый шаг"),
         [](const QStringList &args, TerminalDialogue &d) { return replay(args, d, false); });
const CliCommand::Registration
    history(QStringLiteral("history"),
            QStringLiteral("history [--day ДАТА]    шаги изменений базы, новые сверху (→ — шаг, который отменит undo)"),
            runHistory);

} // namespace
