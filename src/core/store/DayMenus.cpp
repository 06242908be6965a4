#include "DayMenus.h"

#include "Dialogue.h"
#include "Session.h"
#include "store/BaseFile.h"
#include "store/BaseLock.h"
#include "store/Database.h"
#include "store/FileReplace.h"
#include "store/Paths.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {

const QString kDone = QStringLiteral("Готово");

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
    copyBaseInto(general, t, QStringLiteral("создано"));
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
    copyBaseInto(m_session.paths().dayBase(f), t, QStringLiteral("скопировано"));
    dialogue.message(kDone);
    return Outcome::Done;
}

DayMenus::PurgeResult DayMenus::deleteOldMenus(const QDate &before)
{
    PurgeResult result;
    QHash<QString, QString> heldElsewhere;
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
        const QString holder = BaseLock::holder(m_session.paths().dayBase(folder.fileName()));
        if (!holder.isEmpty()) {
            result.keptOpen << folder.fileName();
            heldElsewhere.insert(folder.fileName(), holder);
            continue;
        }
        if (!QDir(folder.absoluteFilePath()).removeRecursively())
            throw StoreError(
                QStringLiteral("Не удалось удалить папку %1").arg(QDir::toNativeSeparators(folder.absoluteFilePath())));
        result.deleted << folder.fileName();
    }
    for (const QString &open : std::as_const(result.keptOpen)) {
        const QString holder = heldElsewhere.value(open);
        if (holder.isEmpty())
            m_session.dialogue().message(QStringLiteral("Меню на ") + open +
                                         QStringLiteral(" сейчас открыто для редактирования, поэтому не удалено.\r"
                                                        "Выйдите из режима редактирования и повторите удаление."));
        else
            m_session.dialogue().message(heldMessage(open, holder, QStringLiteral("не удалено")));
    }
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
    const QString target = m_session.paths().dayBase(dateText);
    if (isOpenBase(target)) {
        m_session.dialogue().message(QStringLiteral("Меню на ") + dateText +
                                     QStringLiteral(" сейчас открыто для редактирования и не может быть заменено.\r"
                                                    "Выйдите из режима редактирования и повторите."));
        return true;
    }
    const QString holder = BaseLock::holder(target);
    if (holder.isEmpty())
        return false;
    m_session.dialogue().message(heldMessage(dateText, holder, QStringLiteral("не может быть заменено")));
    return true;
}

QString DayMenus::heldMessage(const QString &dateText, const QString &holder, const QString &what)
{
    return QStringLiteral("Меню на %1 открыто в другой программе (%2) и %3.\r"
                          "Закройте его в той программе и повторите.")
        .arg(dateText, holder, what);
}

bool DayMenus::askReplace(const QString &dateText, const QString &question)
{
    if (!m_session.paths().dayBaseExists(dateText))
        return true;
    return m_session.dialogue().ask(QStringLiteral("Меню на ") + dateText + QStringLiteral(" уже существует.") +
                                    QStringLiteral("\r") + question);
}

void DayMenus::copyBaseInto(const QString &source, const QString &dateText, const QString &done)
{
    // The source is checked before anything is written: a damaged or foreign
    // file must not become a day's menu.
    Database other;
    Database *from = &m_session.db();
    try {
        // The session's own connection copies the base it has open, so what it
        // has written is in the copy; any other base is opened just for the copy.
        if (!isOpenBase(source)) {
            other.open(source);
            from = &other;
        }
        BaseFile::checkSound(*from);
    } catch (const StoreError &e) {
        throw StoreError(QStringLiteral("Меню на %1 не %2, ничего не изменено.\n").arg(dateText, done) + e.message());
    }
    const QString folder = m_session.paths().dayFolder(dateText);
    const bool madeFolder = !QFileInfo::exists(folder);
    if (!QDir().mkpath(folder))
        throw StoreError(QStringLiteral("Не удалось создать папку %1").arg(QDir::toNativeSeparators(folder)));
    const QString target = m_session.paths().dayBase(dateText);
    const QString fresh = target + QStringLiteral(".new");
    try {
        BaseFile::removeWithCompanions(fresh);
        from->backupTo(fresh);
        // A stale journal beside the old base would be replayed into the new one.
        BaseFile::removeCompanions(target);
        FileReplace::replace(fresh, target);
    } catch (...) {
        BaseFile::discard(fresh);
        if (madeFolder)
            QDir().rmdir(folder);
        throw;
    }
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
