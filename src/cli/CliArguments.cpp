/*
 * Checks and parses the command line for the commands of vedorin-cli. `refusal` screens the whole
 * argv before any command runs. `options` turns one command's arguments into a name-to-value map.
 * `dateArgument` and `yearArgument` throw StoreError with a hint for bad text. A process-wide
 * folder option, stored once by `setStartFolderOption`, is read by `startFolder`, which prepares
 * the folder on a first start, and by `newStartFolder`, which does not.
 */
#include "cli/CliArguments.h"

#include "core/Session.h"
#include "core/StartFolder.h"
#include "core/store/Paths.h"
#include "core/store/StoreError.h"

#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

namespace CliArguments {

QDate dateArgument(const QString &text)
{
    // Parsing is left to Paths::dateFromText, so the accepted form is whatever that function
    // accepts; only an invalid result is refused here.
    const QDate date = Paths::dateFromText(text);
    if (!date.isValid())
        throw StoreError(
            QStringLiteral("Неверная дата «%1»: укажите дату в виде ДД.ММ.ГГГГ, например 05.03.2025").arg(text));
    return date;
}

int yearArgument(const QString &text)
{
    bool ok = false;
    const int year = text.toInt(&ok);
    // All three checks are needed: "02025" converts to 2025 but has five characters, and "+202"
    // has four characters but is below 2000.
    if (!ok || text.size() != 4 || year < 2000 || year > 2099)
        throw StoreError(QStringLiteral("Неверный год «%1»: укажите год от 2000 до 2099, например 2025").arg(text));
    return year;
}

namespace {

// The first option ("--name") given more than once; empty when none is.
QString repeatedOption(const QStringList &args)
{
    // Only whole arguments like "--year" or "--menu-from" count as options; "--Year", "-y" and
    // dates never match, so values are not compared.
    static const QRegularExpression option(QRegularExpression::anchoredPattern(QStringLiteral("--[a-z][a-z-]*")));
    QSet<QString> seen;
    for (const QString &arg : args) {
        if (!option.match(arg).hasMatch())
            continue;
        // The first repeat in argument order wins: in "--a x --b y --a z" the answer is "--a".
        if (seen.contains(arg))
            return arg;
        seen.insert(arg);
    }
    return QString();
}

} // namespace

QString refusal(int argc, char *argv[])
{
    QStringList args;
    // argv[0] is the program itself and is skipped.
    for (int i = 1; i < argc; ++i) {
        const QByteArray raw(argv[i]);
        const QString text = QString::fromLocal8Bit(raw);
#ifndef Q_OS_WIN
        // Decoding and encoding back must give the same bytes; if it does not, the argument had
        // bytes the local encoding cannot hold, and the whole command line is refused.
        if (text.toLocal8Bit() != raw)
            return QStringLiteral("В аргументе «%1» есть байты не в кодировке UTF-8, ничего не сделано. "
                                  "Переименуйте папку или файл и повторите.")
                .arg(text);
#endif
        args << text;
    }
    // The repeat check runs over the whole command line, so it also catches repeats that a
    // command's own `options` call would reject.
    const QString repeated = repeatedOption(args);
    if (!repeated.isEmpty())
        return QStringLiteral("Параметр %1 указан дважды, ничего не сделано. Укажите его один раз.").arg(repeated);
    return QString();
}

std::optional<QHash<QString, QString>> options(const QStringList &args, const QStringList &valued,
                                               const QStringList &flags)
{
    QHash<QString, QString> found;
    for (int i = 0; i < args.size(); ++i) {
        const QString &name = args.at(i);
        // A name seen twice makes the whole parse fail, e.g. "--day X --day Y".
        if (found.contains(name))
            return std::nullopt;
        if (flags.contains(name)) {
            found.insert(name, QString());
        } else if (valued.contains(name) && i + 1 < args.size() && !args.at(i + 1).isEmpty()) {
            // The value is consumed by advancing i. For ["--year", "2025", "--days"] the result is
            // {--year: "2025", --days: ""}. A next argument starting with "--" is still taken as
            // the value.
            found.insert(name, args.at(++i));
        } else {
            // Unknown names, stray values, and a valued option that is last or followed by an
            // empty argument all end here.
            return std::nullopt;
        }
    }
    return found;
}

void requireKind(Session &session, const QString &kind)
{
    if (!session.kinds().contains(kind))
        throw StoreError(QStringLiteral("Вид меню «%1» не найден в базе").arg(kind));
}

int wrongArguments(const QString &usage)
{
    QTextStream(stderr) << "Использование: vedorin-cli [--yes] " << usage << Qt::endl;
    // Code 2 marks a usage error. The commands use 0 for success, 1 for failure and 3 for a
    // partial result.
    return 2;
}

namespace {
QString &startFolderOption()
{
    // A function-local static holds one value for the whole process; it stays empty until
    // setStartFolderOption is called.
    static QString folder;
    return folder;
}
} // namespace

void setStartFolderOption(const QString &folder)
{
    startFolderOption() = folder;
}

QString startFolder()
{
    const StartFolder start = StartFolder::choose(startFolderOption());
    // A non-empty text from prepare means a first start. It goes to stderr so that stdout keeps
    // only the command's own output.
    const QString firstStart = start.prepare();
    if (!firstStart.isEmpty())
        QTextStream(stderr) << firstStart << Qt::endl;
    return start.path();
}

QString newStartFolder()
{
    // Same choice as startFolder, but without prepare, so nothing is created or printed.
    return StartFolder::choose(startFolderOption()).path();
}

} // namespace CliArguments
