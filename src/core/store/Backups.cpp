#include "Backups.h"

#include "BaseFile.h"
#include "BaseLock.h"
#include "Database.h"
#include "Dialogue.h"
#include "FileReplace.h"
#include "Session.h"
#include "StoreError.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString kPrefix = QStringLiteral("data-");
const QString kSuffix = QStringLiteral(".bcs");

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString canonical(const QString &path)
{
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : c;
}

} // namespace

QString Backups::folder() const
{
    return m_session.paths().baseFolder() + QStringLiteral("/backup");
}

QStringList Backups::list() const
{
    // data-YYYY-MM-DD.bcs, and data-YYYY-MM-DD-HHMMSS.bcs made before a restore.
    static const QRegularExpression name(
        QRegularExpression::anchoredPattern(QStringLiteral("data-\\d{4}-\\d{2}-\\d{2}(-\\d{6})?\\.bcs")));
    QStringList copies;
    const QDir dir(folder());
    for (const QString &file : dir.entryList({kPrefix + QStringLiteral("*") + kSuffix}, QDir::Files, QDir::Name))
        if (name.match(file).hasMatch())
            copies << dir.filePath(file);
    return copies;
}

QString Backups::takeDaily(const QDate &day)
{
    const QString target = folder() + QLatin1Char('/') + kPrefix + day.toString(Qt::ISODate) + kSuffix;
    if (QFileInfo::exists(target))
        return {};
    return take(day);
}

QString Backups::take(const QDate &day)
{
    const QString target = folder() + QLatin1Char('/') + kPrefix + day.toString(Qt::ISODate) + kSuffix;
    copyGeneralTo(target);
    prune();
    return target;
}

void Backups::copyGeneralTo(const QString &target)
{
    const QString general = m_session.paths().generalBase();
    if (!QFileInfo::exists(general))
        throw StoreError(QStringLiteral("Не найдена общая база %1").arg(native(general)));
    if (!QDir().mkpath(folder()))
        throw StoreError(QStringLiteral("Не удалось создать папку %1").arg(native(folder())));
    // The session's connection copies what it has written; otherwise the base
    // is opened just for the copy.
    Database other;
    Database *from = &m_session.db();
    if (!from->isOpen() || canonical(from->path()) != canonical(general)) {
        other.open(general);
        from = &other;
    }
    const QString fresh = target + QStringLiteral(".new");
    try {
        BaseFile::removeWithCompanions(fresh);
        from->backupTo(fresh);
        FileReplace::replace(fresh, target);
    } catch (...) {
        BaseFile::discard(fresh);
        throw;
    }
}

void Backups::prune()
{
    const QStringList copies = list();
    for (qsizetype i = 0; i + kKeep < copies.size(); ++i)
        QFile::remove(copies.at(i));
}

bool Backups::restore(const QString &file)
{
    Dialogue &dialogue = m_session.dialogue();
    const QString general = m_session.paths().generalBase();
    const QString holder = BaseLock::holder(general);
    const Database &own = m_session.db();
    if (!holder.isEmpty() || (own.isOpen() && canonical(own.path()) == canonical(general))) {
        dialogue.message(QStringLiteral("Общая база %1 открыта в другой программе%2 и не может быть заменена.\r"
                                        "Закройте ту программу и повторите.")
                             .arg(native(general), holder.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(holder)));
        return false;
    }
    if (!QFileInfo(file).isFile()) {
        dialogue.message(QStringLiteral("Файл %1 не найден").arg(native(file)));
        return false;
    }
    Database copy;
    try {
        copy.open(file);
        BaseFile::checkSound(copy);
    } catch (const StoreError &e) {
        dialogue.message(
            QStringLiteral("Копия %1 не годится для восстановления, ничего не изменено.\n").arg(native(file)) +
            e.message());
        return false;
    }
    if (!dialogue.ask(QStringLiteral("Заменить общую базу копией %1?\r"
                                     "Текущая общая база будет сохранена в папке резервных копий.")
                          .arg(QFileInfo(file).fileName())))
        return false;
    // The copy to put back is made first: keeping the current base below may
    // prune the oldest copy, which can be this very one.
    const QString fresh = general + QStringLiteral(".new");
    try {
        BaseFile::removeWithCompanions(fresh);
        copy.backupTo(fresh);
        copy.close();
        if (QFileInfo::exists(general)) {
            const QDateTime now = QDateTime::currentDateTime();
            copyGeneralTo(folder() + QLatin1Char('/') + kPrefix + now.toString(QStringLiteral("yyyy-MM-dd-HHmmss")) +
                          kSuffix);
            prune();
        }
        BaseFile::removeCompanions(general);
        FileReplace::replace(fresh, general);
    } catch (...) {
        BaseFile::discard(fresh);
        throw;
    }
    dialogue.message(QStringLiteral("Готово"));
    return true;
}
