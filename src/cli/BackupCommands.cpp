// backup | restore: copies of the general base in base/backup/.
#include "cli/CliArguments.h"
#include "cli/CliCommand.h"
#include "cli/TerminalDialogue.h"
#include "cli/TerminalStream.h"
#include "core/Session.h"
#include "core/bases/Backups.h"

#include <QDir>
#include <QTextStream>

namespace {

const CliCommand::Registration
    backup(QStringLiteral("backup"),
           QStringLiteral("backup                  сохранить копию общей базы в base/backup/"),
           [](const QStringList &args, TerminalDialogue &dialogue) {
               if (!args.isEmpty())
                   return CliArguments::wrongArguments(QStringLiteral("backup"));
               Session session(CliArguments::startFolder(), dialogue);
               const QString path = Backups(session).take();
               TerminalStream() << "Сохранена копия общей базы " << QDir::toNativeSeparators(path) << Qt::endl;
               return 0;
           });

const CliCommand::Registration
    restore(QStringLiteral("restore"),
            QStringLiteral("restore ФАЙЛ            вернуть общую базу из копии (текущая сохраняется в копию)"),
            [](const QStringList &args, TerminalDialogue &dialogue) {
                if (args.size() != 1 || args.first().isEmpty())
                    return CliArguments::wrongArguments(QStringLiteral("restore ФАЙЛ"));
                const QString file = QDir::current().absoluteFilePath(args.first());
                const QString problem = Backups::copyProblem(file);
                if (!problem.isEmpty()) {
                    dialogue.message(problem);
                    return 1;
                }
                Session session(CliArguments::startFolder(), dialogue);
                return Backups(session).restore(file) ? 0 : 1;
            });

} // namespace
