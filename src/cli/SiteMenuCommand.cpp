// site-menu: the day's menu as the website spreadsheets YYYY-MM-DD-sm.xlsx and -ss.xlsx.
#include "cli/CliArguments.h"
#include "cli/CliCommand.h"
#include "cli/TerminalDialogue.h"
#include "cli/TerminalStream.h"
#include "core/Session.h"
#include "core/store/Paths.h"
#include "core/website/SiteMenuFile.h"

#include <QDir>
#include <QTextStream>

namespace {

const QString kUsage = QStringLiteral("site-menu --day ДД.ММ.ГГГГ [--out ПАПКА]");

int runSiteMenu(const QStringList &args, TerminalDialogue &dialogue)
{
    const auto o = CliArguments::options(args, {QStringLiteral("--day"), QStringLiteral("--out")});
    if (!o || !o->contains(QStringLiteral("--day")))
        return CliArguments::wrongArguments(kUsage);
    const QString day = Paths::dateText(CliArguments::dateArgument(o->value(QStringLiteral("--day"))));
    // A given --out is resolved against the current folder. Otherwise an empty string is passed on
    // to SiteMenuFile::write.
    const QString out = o->contains(QStringLiteral("--out"))
                            ? QDir(QDir::currentPath()).absoluteFilePath(o->value(QStringLiteral("--out")))
                            : QString();
    Session session(CliArguments::startFolder(), dialogue);
    session.openBase(day);
    SiteMenuFile file(session);
    const QStringList paths = file.write(out);
    // An empty list of written paths ends the command with 1.
    if (paths.isEmpty())
        return 1;
    // A warning is shown on stderr, but the command still succeeds.
    if (!file.warning().isEmpty())
        dialogue.message(file.warning());
    TerminalStream terminal;
    // Each written file is printed on its own line on stdout.
    for (const QString &path : paths)
        terminal << QDir::toNativeSeparators(path) << Qt::endl;
    return 0;
}

const CliCommand::Registration
    siteMenu(QStringLiteral("site-menu"),
             QStringLiteral("site-menu --day ДАТА [--out ПАПКА]\n"
                            "                          файлы меню дня для сайта школы: ГГГГ-ММ-ДД-sm.xlsx (7–11 лет)\n"
                            "                          и ГГГГ-ММ-ДД-ss.xlsx (12 лет и старше), по умолчанию в папку\n"
                            "                          food папки запуска"),
             runSiteMenu);

} // namespace
