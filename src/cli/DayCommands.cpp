// day create | copy | purge-before: day menus of the start folder without the window.
#include "CliArguments.h"
#include "CliCommand.h"
#include "Session.h"
#include "TerminalDialogue.h"
#include "store/DayMenus.h"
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
    Session session(CliArguments::startFolder(), dialogue);
    DayMenus days(session);
    if (sub == QLatin1String("create") && args.size() == 2)
        return exitCode(days.createMenu(dateArgument(args.at(1))));
    if (sub == QLatin1String("copy") && args.size() == 3) {
        const QDate from = dateArgument(args.at(1));
        return exitCode(days.copyMenu(from, dateArgument(args.at(2))));
    }
    if (sub == QLatin1String("purge-before") && args.size() == 2) {
        const DayMenus::PurgeResult r = days.deleteOldMenus(dateArgument(args.at(1)));
        QTextStream out(stdout);
        for (const QString &day : r.deleted)
            out << "Удалено меню на " << day << Qt::endl;
        return r.outcome == DayMenus::Outcome::Done && r.keptOpen.isEmpty() ? 0 : 1;
    }
    return wrongArguments(kUsage);
}

const CliCommand::Registration
    day(QStringLiteral("day"),
        QStringLiteral("day create ДАТА         создать меню дня (копию общей базы), дата ДД.ММ.ГГГГ\n"
                       "  day copy С_ДАТЫ НА_ДАТУ\n"
                       "                          скопировать меню одного дня на другой\n"
                       "  day purge-before ДАТА   удалить меню дней до даты (сама дата остаётся)"),
        runDay);

} // namespace
