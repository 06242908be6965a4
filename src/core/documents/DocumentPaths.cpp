/*
 * Builds the day's document paths by joining names with '/' under the day folder. Every kind,
 * section or document name that enters a path goes through check, which throws UserError with a
 * message naming the bad part. checkNames lets a command test all its names before writing
 * anything, and the path builders check again on every call.
 */
#include "core/documents/DocumentPaths.h"

#include "core/store/Paths.h"
#include "core/store/StoreError.h"

namespace {

QString in(const QString &folder, const QString &name)
{
    return folder + QLatin1Char('/') + name;
}

// The first character of `name` that no file name may hold here or on the
// canteen's Windows machines; a null character when the name is usable.
QChar badCharacter(const QString &name)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || forbidden.contains(c))
            return c;
    // A null QChar means no bad character was found; check tests it with isNull.
    return QChar();
}

QString shown(QString name)
{
    // Control characters are shown as '?' so the message can print the name.
    for (QChar &c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char('?');
    return name;
}

void check(const QString &name, const QString &what)
{
    const QChar bad = badCharacter(name);
    const QString trimmed = name.trimmed();
    // Besides bad characters, a name that is empty or blank after trimming, or is "." or "..", is
    // refused.
    if (bad.isNull() && !trimmed.isEmpty() && trimmed != QLatin1String(".") && trimmed != QLatin1String(".."))
        return;
    // The message names the cause: "a/b" gives «/», ".." gives «..», a tab gives the
    // control-character note and a blank name the empty-name note.
    const QString sign = bad.isNull() ? (trimmed.isEmpty() ? QString() : QStringLiteral("«%1»").arg(trimmed))
                         : bad.unicode() < 0x20 || bad.unicode() == 0x7f ? QStringLiteral("управляющий знак")
                                                                         : QStringLiteral("«%1»").arg(bad);
    throw UserError(QStringLiteral("%1 «%2» не может быть именем папки или файла (в нём %3). Переименуйте его на "
                                   "странице «Настройки» и повторите; для этого вида меню ничего не записано.")
                        .arg(what, shown(name), sign.isEmpty() ? QStringLiteral("пустое имя") : sign));
}

} // namespace

void DocumentPaths::checkNames(const QString &kind, const QStringList &sections)
{
    check(kind, QStringLiteral("Вид меню"));
    for (const QString &section : sections)
        check(section, QStringLiteral("Раздел"));
}

QString DocumentPaths::menuFolder(const Paths &paths, const QString &dateText)
{
    return in(paths.dayFolder(dateText), QStringLiteral("menu"));
}

QString DocumentPaths::kindFolder(const Paths &paths, const QString &dateText, const QString &kind)
{
    checkNames(kind);
    return in(menuFolder(paths, dateText), kind);
}

QString DocumentPaths::excelFolder(const Paths &paths, const QString &dateText)
{
    return in(paths.dayFolder(dateText), QStringLiteral("excel"));
}

QString DocumentPaths::workbookFile(const Paths &paths, const QString &dateText, const QString &kind)
{
    checkNames(kind);
    return in(excelFolder(paths, dateText), dateText + QLatin1Char('_') + kind + QStringLiteral(".xlsx"));
}

QString DocumentPaths::cardFolder(const Paths &paths, const QString &dateText, const QString &kind,
                                  const QString &section)
{
    checkNames(kind, {section});
    return in(in(in(paths.dayFolder(dateText), QStringLiteral("calc")), kind), section);
}

QString DocumentPaths::documentFile(const Paths &paths, const QString &dateText, const QString &kind,
                                    const QString &document)
{
    // The document name is checked as well as the kind, since a section name becomes a file name
    // here.
    checkNames(kind, {document});
    return in(kindFolder(paths, dateText, kind), document + QStringLiteral(".html"));
}
