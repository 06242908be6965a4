// calendar set | holiday | show: the meal calendar that names the cycle day of every school day.
#include "cli/CliArguments.h"
#include "cli/CliCommand.h"
#include "cli/TerminalDialogue.h"
#include "core/Session.h"
#include "core/calendar/MealCalendar.h"
#include "core/cycle/CycleDays.h"
#include "core/store/StoreError.h"

#include <QLocale>
#include <QTextStream>

namespace {

// One usage text serves all three subcommands, so any argument error shows every form.
const QString kUsage = QStringLiteral("calendar set [--start ДД.ММ.ГГГГ --week 5|6 [--length N]] "
                                      "[--menu-from ДД.ММ.ГГГГ] [--numbering weekdays|continuous] | "
                                      "calendar holiday --from ДД.ММ.ГГГГ --to ДД.ММ.ГГГГ [--delete] | "
                                      "calendar show --year ГГГГ");

// A whole number from `text`, else the message of a bad one.
int wholeNumber(const QString &text, const QString &problem)
{
    bool ok = false;
    // toInt checks only the form. The meaning of the number, e.g. a week of 7, is not judged here.
    const int number = text.toInt(&ok);
    if (!ok)
        throw StoreError(problem);
    return number;
}

// Every argument is checked before the Session is made, so a wrong date or number throws before
// startFolder can prepare the start folder on a first start.
int set(const QStringList &args, TerminalDialogue &dialogue)
{
    const QString start = QStringLiteral("--start"), week = QStringLiteral("--week"),
                  length = QStringLiteral("--length"), menuFrom = QStringLiteral("--menu-from"),
                  numbering = QStringLiteral("--numbering");
    const auto o = CliArguments::options(args, {start, week, length, menuFrom, numbering});
    // Three argument rules apply. --start and --week come together or not at all. --length needs
    // --start. At least one of --start, --menu-from or --numbering must appear. "--week 5" alone,
    // or "--length 10 --menu-from 01.09.2025", is refused.
    if (!o || o->contains(start) != o->contains(week) || (o->contains(length) && !o->contains(start)) ||
        !(o->contains(start) || o->contains(menuFrom) || o->contains(numbering)))
        return CliArguments::wrongArguments(kUsage);
    MealCalendar::Change change;
    if (o->contains(start)) {
        change.start = CliArguments::dateArgument(o->value(start));
        change.week = wholeNumber(o->value(week), QStringLiteral("Рабочая неделя — 5 или 6 дней."));
        // A length of 0 stands for "no --length given".
        change.length =
            o->contains(length) ? wholeNumber(o->value(length), QStringLiteral("Длина цикла — от 1 до 30 дней.")) : 0;
        // "--length 0" is refused here because it would otherwise look the same as an omitted
        // length; a negative number such as -3 passes this line.
        if (o->contains(length) && change.length == 0)
            throw StoreError(QStringLiteral("Длина цикла — от 1 до 30 дней."));
    }
    if (o->contains(menuFrom))
        change.menuFrom = CliArguments::dateArgument(o->value(menuFrom));
    // Only the exact words "weekdays" and "continuous" are accepted; any other word is named in
    // the error.
    if (o->contains(numbering)) {
        const QString rule = o->value(numbering);
        if (rule == QLatin1String("weekdays"))
            change.numbering = CalendarRules::Numbering::Weekdays;
        else if (rule == QLatin1String("continuous"))
            change.numbering = CalendarRules::Numbering::Continuous;
        else
            throw StoreError(QStringLiteral("Нумерация дней цикла — weekdays (по дням недели) или continuous "
                                            "(подряд), а не «%1».")
                                 .arg(rule));
    }
    Session session(CliArguments::startFolder(), dialogue);
    // The empty name is the same one cards passes for --general, so the calendar is read from and
    // written to that base.
    session.openBase(QString());
    // A false result from change is exit code 1.
    return MealCalendar(session).change(change) ? 0 : 1;
}

int holiday(const QStringList &args, TerminalDialogue &dialogue)
{
    const auto o =
        CliArguments::options(args, {QStringLiteral("--from"), QStringLiteral("--to")}, {QStringLiteral("--delete")});
    // Both ends of the range are required; --delete is a flag with no value.
    if (!o || !o->contains(QStringLiteral("--from")) || !o->contains(QStringLiteral("--to")))
        return CliArguments::wrongArguments(kUsage);
    const QDate from = CliArguments::dateArgument(o->value(QStringLiteral("--from")));
    const QDate to = CliArguments::dateArgument(o->value(QStringLiteral("--to")));
    Session session(CliArguments::startFolder(), dialogue);
    session.openBase(QString());
    // The third argument, true when --delete is given, removes the range instead of adding it.
    return MealCalendar(session).holiday(from, to, o->contains(QStringLiteral("--delete"))) ? 0 : 1;
}

// The year month by month: the cycle day of each school day, "-" on the
// other days of the month.
void printYear(QTextStream &out, const CalendarRules &rules, int year)
{
    // Month names come from the Russian locale and are lower-cased, so month 9 prints as
    // "сентябрь".
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    out << QStringLiteral("Месяц");
    // The header always has 31 day columns. A shorter month simply ends its row early, e.g.
    // February 2025 has 28 cells, so every row still lines up with the header from the left.
    for (int day = 1; day <= 31; ++day)
        out << '\t' << day;
    out << Qt::endl;
    for (int month = 1; month <= 12; ++month) {
        out << russian.standaloneMonthName(month).toLower();
        const QDate first(year, month, 1);
        for (int day = 1; day <= first.daysInMonth(); ++day) {
            // A positive number is the cycle day of a school day; zero or below means no meal day
            // and prints "-".
            const int number = rules.cycleDay(QDate(year, month, day));
            out << '\t' << (number > 0 ? QString::number(number) : QStringLiteral("-"));
        }
        out << Qt::endl;
    }
}

int show(const QStringList &args, TerminalDialogue &dialogue)
{
    const auto o = CliArguments::options(args, {QStringLiteral("--year")});
    if (!o || !o->contains(QStringLiteral("--year")))
        return CliArguments::wrongArguments(kUsage);
    // The year is checked before the Session is made, so a bad year never touches the start
    // folder.
    const int year = CliArguments::yearArgument(o->value(QStringLiteral("--year")));
    Session session(CliArguments::startFolder(), dialogue);
    session.openBase(QString());
    MealCalendar calendar(session);
    const CalendarRules rules = calendar.read();
    // With no calendar set, dayProblem is asked about an invalid date for its message. Nothing
    // goes to stdout, and the exit code is 1.
    if (!rules.isSet()) {
        dialogue.message(rules.dayProblem(QDate()));
        return 1;
    }
    QTextStream out(stdout);
    out << QStringLiteral("Первый день цикла: %1, рабочая неделя: %2 дн., длина цикла: %3 дн.")
               .arg(Paths::dateText(rules.start))
               .arg(rules.week)
               .arg(rules.length)
        << Qt::endl;
    // The note is added only when --menu-from was never set, to show that the menu start shown is
    // the first cycle day.
    out << QStringLiteral("Типовое меню действует с %1%2")
               .arg(Paths::dateText(rules.menuStart()),
                    rules.menuFrom.isValid() ? QString() : QStringLiteral(" (первый день цикла)"))
        << Qt::endl;
    out << QStringLiteral("Нумерация дней цикла: %1").arg(rules.numberingText()) << Qt::endl;
    // Each holiday range is printed as its own line, before the month table.
    for (const CalendarRules::Range &r : rules.holidays)
        out << QStringLiteral("Каникулы: %1 – %2").arg(Paths::dateText(r.from), Paths::dateText(r.to)) << Qt::endl;
    printYear(out, rules, year);
    // A cycle problem is reported after the table but does not change the exit code.
    const QString problem = calendar.cycleProblem();
    if (!problem.isEmpty())
        dialogue.message(problem);
    return 0;
}

int runCalendar(const QStringList &args, TerminalDialogue &dialogue)
{
    // value(0) gives an empty string when there are no arguments, so a bare "calendar" falls
    // through to the usage text.
    const QString sub = args.value(0);
    const QStringList rest = args.mid(1);
    if (sub == QLatin1String("set"))
        return set(rest, dialogue);
    if (sub == QLatin1String("holiday"))
        return holiday(rest, dialogue);
    if (sub == QLatin1String("show"))
        return show(rest, dialogue);
    return CliArguments::wrongArguments(kUsage);
}

// The help text continues over several lines, each indented to line up with the other commands'
// descriptions.
const CliCommand::Registration
    calendar(QStringLiteral("calendar"),
             QStringLiteral("calendar set [--start ДАТА --week 5|6 [--length N]] [--menu-from ДАТА]\n"
                            "                          [--numbering weekdays|continuous]\n"
                            "                          календарь питания: первый день цикла, рабочая неделя,\n"
                            "                          длина цикла (по умолчанию — до последнего сохранённого дня),\n"
                            "                          дата начала действия типового меню (по умолчанию — первый\n"
                            "                          день цикла), нумерация дней цикла: по дням недели (по\n"
                            "                          умолчанию, если цикл — целые недели) или подряд\n"
                            "  calendar holiday --from ДАТА --to ДАТА [--delete]\n"
                            "                          каникулы или праздники (--delete: убрать)\n"
                            "  calendar show --year ГГГГ\n"
                            "                          день цикла каждого учебного дня года по месяцам"),
             runCalendar);

} // namespace
