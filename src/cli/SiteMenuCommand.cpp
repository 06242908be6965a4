// site-menu: the day's menu as the website spreadsheet YYYY-MM-DD-sm.xlsx.
#include "CliArguments.h"
#include "CliCommand.h"
#include "Session.h"
#include "TerminalDialogue.h"
#include "store/Paths.h"
#include "website/SiteMenuFile.h"

#include <QDir>
#include <QTextStream>

namespace {

const QString kUsage = QStringLiteral("site-menu --day ДД.ММ.ГГГГ [--out ПАПКА]");

int runSiteMenu(const QStringList &args, TerminalDialogue &dialogue)
{
    QString day;
    QString out;
    for (int i = 0; i + 1 < args.size(); i += 2) {
        if (args.at(i) == QLatin1String("--day"))
            day = Paths::dateText(CliArguments::dateArgument(args.at(i + 1)));
        else if (args.at(i) == QLatin1String("--out"))
            out = QDir(QDir::currentPath()).absoluteFilePath(args.at(i + 1));
        else
            return CliArguments::wrongArguments(kUsage);
    }
    if (day.isEmpty() || args.size() % 2 != 0)
        return CliArguments::wrongArguments(kUsage);
    Session session(CliArguments::startFolder(), dialogue);
    session.NachUsl(day);
    const QString path = SiteMenuFile(session).write(out);
    if (path.isEmpty())
        return 1;
    QTextStream(stdout) << QDir::toNativeSeparators(path) << Qt::endl;
    return 0;
}

const CliCommand::Registration
    siteMenu(QStringLiteral("site-menu"),
             QStringLiteral("site-menu --day ДАТА [--out ПАПКА]\n"
                            "                          файл меню дня для сайта школы (ГГГГ-ММ-ДД-sm.xlsx),\n"
                            "                          по умолчанию в папку food папки запуска"),
             runSiteMenu);

} // namespace
