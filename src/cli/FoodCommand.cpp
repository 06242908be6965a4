// food: the files of the school website's food folder for a year.
#include "cli/CliArguments.h"
#include "cli/CliCommand.h"
#include "cli/TerminalDialogue.h"
#include "cli/TerminalStream.h"
#include "core/Session.h"
#include "core/food/FoodFolder.h"

#include <QDir>
#include <QTextStream>

namespace {

// --days is a flag; --year and --out take values.
const QString kUsage = QStringLiteral("food --year ГГГГ [--out ПАПКА] [--days]");

int runFood(const QStringList &args, TerminalDialogue &dialogue)
{
    const auto o =
        CliArguments::options(args, {QStringLiteral("--year"), QStringLiteral("--out")}, {QStringLiteral("--days")});
    if (!o || !o->contains(QStringLiteral("--year")))
        return CliArguments::wrongArguments(kUsage);
    const int year = CliArguments::yearArgument(o->value(QStringLiteral("--year")));
    // A relative --out is resolved against the current working directory. Without --out, an empty
    // string is passed to write.
    const QString out = o->contains(QStringLiteral("--out"))
                            ? QDir(QDir::currentPath()).absoluteFilePath(o->value(QStringLiteral("--out")))
                            : QString();
    // Arguments, including the year, are checked before the Session is made, so a bad year never
    // prepares the start folder.
    Session session(CliArguments::startFolder(), dialogue);
    // The empty name opens the same base that cards uses for --general.
    session.openBase(QString());
    FoodFolder food(session);
    // An empty result from write means failure and exit code 1. Today's date is passed as the
    // current date.
    if (food.write(year, out, o->contains(QStringLiteral("--days")), QDate::currentDate()).isEmpty())
        return 1;
    // A warning is shown, but the run still counts as a success with code 0.
    if (!food.warning().isEmpty())
        dialogue.message(food.warning());
    TerminalStream stdOut;
    // Each written file is printed on its own line with native separators, for scripts.
    for (const QString &path : food.written())
        stdOut << QDir::toNativeSeparators(path) << Qt::endl;
    return 0;
}

const CliCommand::Registration
    food(QStringLiteral("food"),
         QStringLiteral("food --year ГГГГ [--out ПАПКА] [--days]\n"
                        "                          папка food сайта школы: типовое меню (tmГГГГ-sm.xlsx,\n"
                        "                          tmГГГГ-ss.xlsx), календарь питания (kpГГГГ.xlsx), findex.xlsx;\n"
                        "                          --days: и файлы меню (ГГГГ-ММ-ДД-sm.xlsx, -ss.xlsx) всех\n"
                        "                          учебных дней года с выбранными блюдами"),
         runFood);

} // namespace
