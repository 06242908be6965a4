// day create | copy | purge-before: day menus of the start folder without the window.
#include "cli/CliArguments.h"
#include "cli/CliCommand.h"
#include "cli/TerminalDialogue.h"
#include "cli/TerminalStream.h"
#include "core/Session.h"
#include "core/bases/DayMenus.h"
#include "core/calendar/CalendarDay.h"
#include "core/store/Paths.h"
#include "core/store/StoreError.h"

#include <QTextStream>

namespace {

using CliArguments::dateArgument;
using CliArguments::wrongArguments;

int exitCode(DayMenus::Outcome outcome)
{
    return outcome == DayMenus::Outcome::Done ? 0 : 1;
}

const QString kUsage =
    QStringLiteral("day create ДАТА [--from-cycle] | day copy С_ДАТЫ НА_ДАТУ | day purge-before ДАТА");

// Filled with dishes not found: the exit code of "cycle apply" for the same.
constexpr int kPartlyFilled = 3;

// The new day filled from the cycle day its calendar names. Whether it can be
// is known before the day is made, so a day the calendar does not serve is
// never made.
int createFromCycle(Session &session, const QDate &date)
{
    CalendarDay calendar(session);
    const CalendarDay::Offer offer = calendar.offer(date);
    if (offer.number == 0) {
        session.dialogue().message(offer.problem + QStringLiteral(" Меню не создано."));
        return 1;
    }
    QStringList missing;
    if (DayMenus(session).createMenu(date, offer.number, &missing) != DayMenus::Outcome::Done)
        return 1;
    return missing.isEmpty() ? 0 : kPartlyFilled;
}

int runDay(const QStringList &args, TerminalDialogue &dialogue)
{
    QStringList rest = args;
    const QString sub = rest.value(0);
    const bool fromCycle = sub == QLatin1String("create") && rest.removeAll(QStringLiteral("--from-cycle")) == 1;
    const bool copy = sub == QLatin1String("copy");
    const bool known = sub == QLatin1String("create") || copy || sub == QLatin1String("purge-before");
    if (!known || rest.size() != (copy ? 3 : 2))
        return wrongArguments(kUsage);
    // The dates are checked before the start folder is chosen: a mistyped
    // date must not make the documents folder on a first start.
    const QDate first = dateArgument(rest.at(1));
    const QDate second = copy ? dateArgument(rest.at(2)) : QDate();
    Session session(CliArguments::startFolder(), dialogue);
    if (fromCycle)
        return createFromCycle(session, first);
    DayMenus days(session);
    if (sub == QLatin1String("create"))
        return exitCode(days.createMenu(first));
    if (copy)
        return exitCode(days.copyMenu(first, second));
    const DayMenus::PurgeResult r = days.deleteOldMenus(first);
    TerminalStream out;
    for (const QString &day : r.deleted)
        out << "Удалено меню на " << day << Qt::endl;
    return r.outcome == DayMenus::Outcome::Done && r.keptOpen.isEmpty() ? 0 : 1;
}

const CliCommand::Registration
    day(QStringLiteral("day"),
        QStringLiteral("day create ДАТА [--from-cycle]\n"
                       "                          создать меню дня (копию общей базы), дата ДД.ММ.ГГГГ;\n"
                       "                          --from-cycle: заполнить из дня цикла по календарю питания\n"
                       "                          (код 3: не все блюда найдены)\n"
                       "  day copy С_ДАТЫ НА_ДАТУ\n"
                       "                          скопировать меню одного дня на другой\n"
                       "  day purge-before ДАТА   удалить меню дней до даты (сама дата остаётся)"),
        runDay);

} // namespace
