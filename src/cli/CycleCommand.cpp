// cycle save | apply | list | delete: days of the repeating menu cycle, kept in the general base.
#include "cli/CliArguments.h"
#include "cli/CliCommand.h"
#include "cli/TerminalDialogue.h"
#include "cli/TerminalStream.h"
#include "core/Session.h"
#include "core/cycle/CycleDays.h"
#include "core/store/Paths.h"
#include "core/store/StoreError.h"

#include <QDir>
#include <QTextStream>

namespace {

// One usage text covers all four subcommands.
const QString kUsage =
    QStringLiteral("cycle save|apply --day ДД.ММ.ГГГГ --number N | cycle list | cycle delete --number N");

// Applied with dishes not found: the script can tell a partial apply from a whole one.
constexpr int kPartlyApplied = 3;

// A number that is not a whole number is refused like one out of range,
// before the start folder is chosen or made.
int numberOf(const QString &text)
{
    bool ok = false;
    // A text that is not a number gives ok false and is checked as 0; for example, "x" gets the
    // same message as the number 0.
    const int number = text.toInt(&ok);
    const QString problem = CycleDays::numberProblem(ok ? number : 0);
    if (!problem.isEmpty())
        throw StoreError(problem);
    return number;
}

int list(TerminalDialogue &dialogue)
{
    // No base is opened before the saved cycle days are read.
    Session session(CliArguments::startFolder(), dialogue);
    const QList<CycleDays::Saved> days = CycleDays(session).saved();
    if (days.isEmpty()) {
        dialogue.message(QStringLiteral("Дней цикла не сохранено."));
        return 0;
    }
    TerminalStream out;
    out << QStringLiteral("День цикла\tБлюд\tСохранён из меню дня\tБлюда") << Qt::endl;
    // One line per saved day: the number, the dish count, the day menu it came from (or a label
    // when fromDay is empty), and the dish names joined by "; ".
    for (const CycleDays::Saved &day : days)
        out << day.number << '\t' << day.dishes.size() << '\t'
            << (day.fromDay.isEmpty() ? QStringLiteral("общая база") : day.fromDay) << '\t'
            << day.dishes.join(QStringLiteral("; ")) << Qt::endl;
    return 0;
}

int remove(const QStringList &args, TerminalDialogue &dialogue)
{
    const auto o = CliArguments::options(args, {QStringLiteral("--number")});
    if (!o || !o->contains(QStringLiteral("--number")))
        return CliArguments::wrongArguments(kUsage);
    // The number is checked before the Session exists, so a bad number never prepares the start
    // folder.
    const int number = numberOf(o->value(QStringLiteral("--number")));
    Session session(CliArguments::startFolder(), dialogue);
    return CycleDays(session).remove(number) == CycleDays::Outcome::Done ? 0 : 1;
}

int saveOrApply(const QString &sub, const QStringList &args, TerminalDialogue &dialogue)
{
    const auto o = CliArguments::options(args, {QStringLiteral("--day"), QStringLiteral("--number")});
    if (!o || !o->contains(QStringLiteral("--day")) || !o->contains(QStringLiteral("--number")))
        return CliArguments::wrongArguments(kUsage);
    // The parsed date is formatted back to text; that text is the day name used for the base
    // lookup, the messages and openBase.
    const QString day = Paths::dateText(CliArguments::dateArgument(o->value(QStringLiteral("--day"))));
    const int number = numberOf(o->value(QStringLiteral("--number")));
    Session session(CliArguments::startFolder(), dialogue);
    // A missing day base stops here with a hint to create it and exit code 1; no base is opened.
    if (!session.paths().dayBaseExists(day)) {
        dialogue.message(QStringLiteral("Нет меню на %1: создайте его (vedorin-cli day create %1)").arg(day));
        return 1;
    }
    session.openBase(day);
    CycleDays cycle(session);
    if (sub == QLatin1String("save"))
        return cycle.save(number) == CycleDays::Outcome::Done ? 0 : 1;
    const CycleDays::ApplyResult applied = cycle.apply(number);
    if (applied.outcome != CycleDays::Outcome::Done)
        return 1;
    // Apply can succeed with some dishes not found; that case returns 3, so a script can tell it
    // from a full apply (0).
    return applied.missing.isEmpty() ? 0 : kPartlyApplied;
}

int runCycle(const QStringList &args, TerminalDialogue &dialogue)
{
    const QString sub = args.value(0);
    const QStringList rest = args.mid(1);
    // "list" takes no further arguments; "cycle list x" prints usage.
    if (sub == QLatin1String("list"))
        return rest.isEmpty() ? list(dialogue) : CliArguments::wrongArguments(kUsage);
    if (sub == QLatin1String("delete"))
        return remove(rest, dialogue);
    // Save and apply share the argument checks and the opening of the day base; sub decides which
    // is done.
    if (sub == QLatin1String("save") || sub == QLatin1String("apply"))
        return saveOrApply(sub, rest, dialogue);
    return CliArguments::wrongArguments(kUsage);
}

const CliCommand::Registration
    cycle(QStringLiteral("cycle"),
          QStringLiteral("cycle save --day ДАТА --number N\n"
                         "                          сохранить выбор блюд дня как день цикла 1–30 (--yes: заменить)\n"
                         "  cycle apply --day ДАТА --number N\n"
                         "                          заполнить меню дня из дня цикла; код 3: не все блюда найдены\n"
                         "  cycle list              сохранённые дни цикла: номер, блюда, из меню какого дня\n"
                         "  cycle delete --number N удалить день цикла (спрашивает; --yes: удалить)"),
          runCycle);

} // namespace
