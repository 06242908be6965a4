#include "DayMenus.h"

#include "Dialogue.h"
#include "Session.h"
#include "store/Database.h"
#include "store/Paths.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kDone = QStringLiteral("Готово");

// The engine keeps a rollback journal (or WAL files) beside a base; a stale one
// left next to a new copy would be replayed into it, so they go with the base.
const QStringList kCompanionSuffixes = {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"),
                                        QStringLiteral("-shm")};

void removeBaseFiles(const QString &path)
{
    for (const QString &suffix : kCompanionSuffixes) {
        const QString file = path + suffix;
        if (QFileInfo::exists(file) && !QFile::remove(file))
            throw StoreError(QStringLiteral("Не удалось удалить файл %1").arg(QDir::toNativeSeparators(file)));
    }
}

// The date text names the day folder; an invalid date would name the base
// folder itself, where the general base lies.
QString dayText(const QDate &date)
{
    if (!date.isValid())
        throw StoreError(QStringLiteral("Неверная дата: укажите день, месяц и год"));
    return Paths::dateText(date);
}

QString canonical(const QString &path)
{
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : c;
}

} // namespace

bool DayMenus::dayExists(const QDate &date) const
{
    return date.isValid() && m_session.paths().dayBaseExists(Paths::dateText(date));
}

DayMenus::Outcome DayMenus::createMenu(const QDate &date)
{
    const QString t = dayText(date);
    const QString general = m_session.paths().generalBase();
    if (!QFileInfo::exists(general))
        throw StoreError(QStringLiteral("Не найдена общая база %1").arg(QDir::toNativeSeparators(general)));
    if (refuseReplacingOpenBase(t))
        return Outcome::Refused;
    if (!askReplace(t, QStringLiteral("Удалить существующее и создать новое?")))
        return Outcome::Declined;
    copyBaseInto(general, t);
    m_session.dialogue().message(kDone);
    return Outcome::Done;
}

DayMenus::Outcome DayMenus::copyMenu(const QDate &from, const QDate &to)
{
    const QString f = dayText(from);
    const QString t = dayText(to);
    Dialogue &dialogue = m_session.dialogue();
    if (!m_session.paths().dayBaseExists(f)) {
        dialogue.message(QStringLiteral("Меню на ") + f + QStringLiteral(" не существует"));
        return Outcome::Refused;
    }
    if (from == to) {
        dialogue.message(QStringLiteral("Нельзя копировать меню само в себя"));
        return Outcome::Refused;
    }
    if (refuseReplacingOpenBase(t))
        return Outcome::Refused;
    if (!askReplace(t, QStringLiteral("Удалить существующее и скопировать новое?")))
        return Outcome::Declined;
    copyBaseInto(m_session.paths().dayBase(f), t);
    dialogue.message(kDone);
    return Outcome::Done;
}

DayMenus::PurgeResult DayMenus::deleteOldMenus(const QDate &before)
{
    PurgeResult result;
    const QString t = dayText(before);
    if (!m_session.dialogue().ask(QStringLiteral("Удалить старое меню до даты \r") + t + QStringLiteral("?")))
        return result;
    // Symbolic links are not followed: removing "a day folder" must never reach
    // into a folder that lies elsewhere.
    const QDir base(m_session.paths().baseFolder());
    const QFileInfoList folders = base.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo &folder : folders) {
        const QDate day = Paths::dateFromText(folder.fileName());
        if (!day.isValid()) {
            result.skipped << folder.fileName();
            continue;
        }
        if (!(day < before))
            continue;
        if (holdsOpenBase(folder.absoluteFilePath())) {
            result.keptOpen << folder.fileName();
            continue;
        }
        if (!QDir(folder.absoluteFilePath()).removeRecursively())
            throw StoreError(
                QStringLiteral("Не удалось удалить папку %1").arg(QDir::toNativeSeparators(folder.absoluteFilePath())));
        result.deleted << folder.fileName();
    }
    for (const QString &open : std::as_const(result.keptOpen))
        m_session.dialogue().message(QStringLiteral("Меню на ") + open +
                                     QStringLiteral(" сейчас открыто для редактирования, поэтому не удалено.\r"
                                                    "Выйдите из режима редактирования и повторите удаление."));
    result.outcome = Outcome::Done;
    return result;
}

void DayMenus::editDay(const QDate &date)
{
    try {
        m_session.NachUsl(dayText(date));
    } catch (const StoreError &) {
        try {
            m_session.NachUsl(QString());
        } catch (const StoreError &) {
            // The first error is the one the user needs to see.
        }
        throw;
    }
}

void DayMenus::leaveEditing()
{
    m_session.NachUsl(QString());
}

bool DayMenus::refuseReplacingOpenBase(const QString &dateText)
{
    if (!isOpenBase(m_session.paths().dayBase(dateText)))
        return false;
    m_session.dialogue().message(QStringLiteral("Меню на ") + dateText +
                                 QStringLiteral(" сейчас открыто для редактирования и не может быть заменено.\r"
                                                "Выйдите из режима редактирования и повторите."));
    return true;
}

bool DayMenus::askReplace(const QString &dateText, const QString &question)
{
    if (!m_session.paths().dayBaseExists(dateText))
        return true;
    return m_session.dialogue().ask(QStringLiteral("Меню на ") + dateText + QStringLiteral(" уже существует.") +
                                    QStringLiteral("\r") + question);
}

void DayMenus::copyBaseInto(const QString &source, const QString &dateText)
{
    const QString folder = m_session.paths().dayFolder(dateText);
    if (!QDir().mkpath(folder))
        throw StoreError(QStringLiteral("Не удалось создать папку %1").arg(QDir::toNativeSeparators(folder)));
    const QString target = m_session.paths().dayBase(dateText);
    const QString fresh = target + QStringLiteral(".new");
    removeBaseFiles(fresh);
    try {
        backup(source, fresh);
    } catch (...) {
        QFile::remove(fresh);
        throw;
    }
    removeBaseFiles(target);
    if (!QFile::rename(fresh, target))
        throw StoreError(QStringLiteral("Не удалось записать файл %1").arg(QDir::toNativeSeparators(target)));
}

void DayMenus::backup(const QString &source, const QString &target)
{
    // The session's own connection copies the base it has open, so what it
    // has written is in the copy; any other base is opened just for the copy.
    if (isOpenBase(source)) {
        m_session.db().backupTo(target);
        return;
    }
    Database other;
    other.open(source);
    other.backupTo(target);
}

bool DayMenus::isOpenBase(const QString &path) const
{
    const Database &db = m_session.db();
    return db.isOpen() && QFileInfo::exists(path) && canonical(db.path()) == canonical(path);
}

bool DayMenus::holdsOpenBase(const QString &folder) const
{
    const Database &db = m_session.db();
    if (!db.isOpen())
        return false;
    return canonical(db.path()).startsWith(canonical(folder) + QLatin1Char('/'));
}
