// day create | copy | purge-before: day menus of the start folder without the window.
#include "CliArguments.h"
#include "CliCommand.h"
#include "Session.h"
#include "TerminalDialogue.h"
#include "bases/DayMenus.h"
#include "store/Paths.h"
#include "store/StoreError.h"

#include <QTextStream>

namespace {

using CliArguments::dateArgument;
using CliArguments::wrongArguments;

int exitCode(DayMenus::Outcome outcome)
{
    return outcome == DayMenus::Outcome::Done ? 0 : 1;
}

const QString kUsage = QStringLiteral("day create ДАТА | day copy С_ДАТЫ НА_ДАТУ | day purge-before ДАТА");

int runDay(const QStringList &args, TerminalDialogue &dialogue)
{
    const QString sub = args.value(0);
    const bool copy = sub == QLatin1String("copy");
    const bool known = sub == QLatin1String("create") || copy || sub == QLatin1String("purge-before");
    if (!known || args.size() != (copy ? 3 : 2))
        return wrongArguments(kUsage);
    // The dates are checked before the start folder is chosen: a mistyped
    // date must not make the documents folder on a first start.
    const QDate first = dateArgument(args.at(1));
    const QDate second = copy ? dateArgument(args.at(2)) : QDate();
    Session session(CliArguments::startFolder(), dialogue);
    DayMenus days(session);
    if (sub == QLatin1String("create"))
        return exitCode(days.createMenu(first));
    if (copy)
        return exitCode(days.copyMenu(first, second));
    const DayMenus::PurgeResult r = days.deleteOldMenus(first);
    QTextStream out(stdout);
    for (const QString &day : r.deleted)
        out << "Удалено меню на " << day << Qt::endl;
    return r.outcome == DayMenus::Outcome::Done && r.keptOpen.isEmpty() ? 0 : 1;
}

const CliCommand::Registration
    day(QStringLiteral("day"),
        QStringLiteral("day create ДАТА         создать меню дня (копию общей базы), дата ДД.ММ.ГГГГ\n"
                       "  day copy С_ДАТЫ НА_ДАТУ\n"
                       "                          скопировать меню одного дня на другой\n"
                       "  day purge-before ДАТА   удалить меню дней до даты (сама дата остаётся)"),
        runDay);

} // namespace
