// cycle save | apply: days of the repeating menu cycle, kept in the general base.
#include "CliArguments.h"
#include "CliCommand.h"
#include "Session.h"
#include "TerminalDialogue.h"
#include "cycle/CycleDays.h"
#include "store/Paths.h"

#include <QDir>

namespace {

const QString kUsage = QStringLiteral("cycle save|apply --day ДД.ММ.ГГГГ --number N");

int runCycle(const QStringList &args, TerminalDialogue &dialogue)
{
    const QString sub = args.value(0);
    if ((sub != QLatin1String("save") && sub != QLatin1String("apply")) || args.size() != 5)
        return CliArguments::wrongArguments(kUsage);
    QString day;
    QString numberText;
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args.at(i) == QLatin1String("--day"))
            day = Paths::dateText(CliArguments::dateArgument(args.at(i + 1)));
        else if (args.at(i) == QLatin1String("--number"))
            numberText = args.at(i + 1);
        else
            return CliArguments::wrongArguments(kUsage);
    }
    if (day.isEmpty() || numberText.isEmpty())
        return CliArguments::wrongArguments(kUsage);
    bool ok = false;
    const int number = numberText.toInt(&ok);
    Session session(CliArguments::startFolder(), dialogue);
    session.NachUsl(day);
    CycleDays cycle(session);
    // A number that is not a whole number is refused like one out of range.
    const int checked = ok ? number : 0;
    if (sub == QLatin1String("save"))
        return cycle.save(checked) == CycleDays::Outcome::Done ? 0 : 1;
    return cycle.apply(checked).outcome == CycleDays::Outcome::Done ? 0 : 1;
}

const CliCommand::Registration
    cycle(QStringLiteral("cycle"),
          QStringLiteral("cycle save --day ДАТА --number N\n"
                         "                          сохранить выбор блюд дня как день цикла 1–14 (--yes: заменить)\n"
                         "  cycle apply --day ДАТА --number N\n"
                         "                          заполнить меню дня из дня цикла"),
          runCycle);

} // namespace
