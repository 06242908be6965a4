#include "core/bases/DayMenus.h"

#include "core/Dialogue.h"
#include "core/HeldDialogue.h"
#include "core/Session.h"
#include "core/cycle/CycleDays.h"
#include "core/store/BaseFile.h"
#include "core/store/BaseLock.h"
#include "core/store/Database.h"
#include "core/store/FileReplace.h"
#include "core/store/FileSystem.h"
#include "core/store/LockWait.h"
#include "core/store/NewFile.h"
#include "core/store/Paths.h"
#include "core/store/RealFolders.h"
#include "core/store/ReplaceLock.h"
#include "core/store/StoreError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <optional>

namespace {

const QString kDone = QStringLiteral("Готово");

// The date text names the day folder; an invalid date would name the base
// folder itself, where the general base lies.
QString dayText(const QDate &date)
{
    if (!date.isValid())
        throw UserError(QStringLiteral("Неверная дата: укажите день, месяц и год"));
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

DayMenus::Outcome DayMenus::createMenu(const QDate &date, int cycleDay, QStringList *missing)
{
    const QString t = dayText(date);
    const QString general = m_session.paths().generalBase();
    if (!QFileInfo::exists(general))
        throw StoreError(QStringLiteral("Не найдена общая база %1").arg(QDir::toNativeSeparators(general)));
    HeldDialogue held(m_session.dialogue());
    Fill fill;
    if (cycleDay != 0)
        fill = [&](const QString &copy) { fillFromCycle(copy, t, cycleDay, held, missing); };
    const Outcome outcome = replaceDay(t, general, QStringLiteral("Удалить существующее и создать новое?"),
                                       QStringLiteral("создано"), fill);
    if (outcome == Outcome::Done)
        held.tell();
    return outcome;
}

void DayMenus::fillFromCycle(const QString &copy, const QString &dateText, int number, HeldDialogue &held,
                             QStringList *missing)
{
    // The copy is still a copy of the general base: the cycle day is read from
    // it, so the day and its dishes come from one moment of the general base.
    Session filling(m_session.paths().startFolder(), held);
    filling.openBaseFile(copy);
    const CycleDays::ApplyResult applied = CycleDays(filling).apply(number);
    filling.close();
    if (applied.outcome != CycleDays::Outcome::Done)
        throw StoreError(held.messages().join(QLatin1Char('\n')) +
                         QStringLiteral("\nМеню на %1 не создано, ничего не изменено.").arg(dateText));
    if (missing)
        *missing = applied.missing;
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
    return replaceDay(t, m_session.paths().dayBase(f), QStringLiteral("Удалить существующее и скопировать новое?"),
                      QStringLiteral("скопировано"));
}

DayMenus::PurgeResult DayMenus::deleteOldMenus(const QDate &before)
{
    PurgeResult result;
    QHash<QString, BaseLock::Holder> heldElsewhere;
    const QString t = dayText(before);
    if (!m_session.dialogue().ask(QStringLiteral("Удалить старое меню до даты \r") + t + QStringLiteral("?")))
        return result;
    // Symbolic links are not followed: removing "a day folder" must never reach
    // into a folder that lies elsewhere.
    const QDir base(m_session.paths().baseFolder());
    removeLeftOverDeletions(base);
    for (const QFileInfo &link : base.entryInfoList(QDir::Dirs | QDir::System | QDir::NoDotAndDotDot))
        if (link.isSymLink() && Paths::dateFromText(link.fileName()).isValid() &&
            Paths::dateFromText(link.fileName()) < before)
            m_session.dialogue().message(
                QStringLiteral("Папка %1 — ссылка на другое место, программа не удаляет через ссылки: меню на %2 не "
                               "удалено.")
                    .arg(QDir::toNativeSeparators(link.filePath()), link.fileName()));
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
        const BaseLock::Holder holder = removeDay(folder.fileName());
        if (!holder.isEmpty()) {
            result.keptOpen << folder.fileName();
            heldElsewhere.insert(folder.fileName(), holder);
            continue;
        }
        result.deleted << folder.fileName();
    }
    for (const QString &open : std::as_const(result.keptOpen)) {
        const BaseLock::Holder holder = heldElsewhere.value(open);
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
        m_session.openBase(dayText(date));
    } catch (const StoreError &) {
        try {
            m_session.openBase(QString());
        } catch (const StoreError &) {
            // The first error is the one the user needs to see.
        }
        throw;
    }
}

void DayMenus::leaveEditing()
{
    m_session.openBase(QString());
}

DayMenus::Outcome DayMenus::replaceDay(const QString &dateText, const QString &source, const QString &question,
                                       const QString &done, const Fill &fill)
{
    const QString folder = m_session.paths().dayFolder(dateText);
    const bool madeFolder = !QFileInfo::exists(folder) && !QFileInfo(folder).isSymLink();
    Outcome outcome = Outcome::Refused;
    try {
        // Both locks are held from the checks to the rename: a second writer
        // of the day waits, and no program opens the day halfway.
        const ReplaceLock replacing = lockDay(dateText);
        // What a killed replacement left (a copy being filled) goes now.
        NewFile::removeLeftOvers(folder);
        BaseLock held;
        if (refuseReplacingOpenBase(dateText, held))
            outcome = Outcome::Refused;
        else if (!askReplace(dateText, question))
            outcome = Outcome::Declined;
        else {
            copyBaseInto(source, dateText, done, fill);
            outcome = Outcome::Done;
        }
    } catch (...) {
        if (madeFolder)
            QDir().rmdir(folder);
        throw;
    }
    // A day folder made only for this attempt does not outlive it.
    if (madeFolder && outcome != Outcome::Done)
        QDir().rmdir(folder);
    if (outcome == Outcome::Done)
        m_session.dialogue().message(kDone);
    return outcome;
}

ReplaceLock DayMenus::lockDay(const QString &dateText)
{
    // The day folder is checked before its lock file is made in it.
    RealFolders::make(m_session.paths().startFolder(), m_session.paths().dayFolder(dateText));
    return ReplaceLock(m_session.paths().dayBase(dateText), m_session.busyNotice());
}

bool DayMenus::refuseReplacingOpenBase(const QString &dateText, BaseLock &held)
{
    const QString target = m_session.paths().dayBase(dateText);
    if (isOpenBase(target)) {
        m_session.dialogue().message(QStringLiteral("Меню на ") + dateText +
                                     QStringLiteral(" сейчас открыто для редактирования и не может быть заменено.\r"
                                                    "Выйдите из режима редактирования и повторите."));
        return true;
    }
    const BaseLock::Holder holder = held.holdAlone(target);
    if (holder.isEmpty())
        return false;
    m_session.dialogue().message(heldMessage(dateText, holder, QStringLiteral("не может быть заменено")));
    return true;
}

BaseLock::Holder DayMenus::removeDay(const QString &dateText)
{
    const QString folder = m_session.paths().dayFolder(dateText);
    const QString base = m_session.paths().dayBase(dateText);
    // Renamed aside first and deleted there, so a failure part way leaves
    // either the whole day or a folder no one takes for a day.
    const QString aside = m_session.paths().baseFolder() +
                          QStringLiteral("/.deleting-%1-%2").arg(dateText).arg(QCoreApplication::applicationPid());
    {
        std::optional<ReplaceLock> replacing;
        try {
            replacing.emplace(base, m_session.busyNotice());
        } catch (const StoreError &) {
            const BaseLock::Holder holder = BaseLock::holderOfLockFile(ReplaceLock::lockPath(base));
            return holder.isEmpty() ? BaseLock::Holder{QStringLiteral("другая программа"), QString()} : holder;
        }
        BaseLock held;
        const BaseLock::Holder holder = held.holdAlone(base);
        if (!holder.isEmpty())
            return holder;
        // The replacement lock is a named file inside the folder: let go of
        // it before the folder moves, so its release never removes another
        // program's lock there later. The base lock stays held through the
        // move: a program opening the day meanwhile waits and then finds it gone.
        replacing.reset();
        if (!QDir().rename(folder, aside))
            throw StoreError(QStringLiteral("Не удалось удалить папку %1").arg(QDir::toNativeSeparators(folder)));
    }
    if (!QDir(aside).removeRecursively())
        throw StoreError(QStringLiteral("Меню на %1 удалено не до конца: удалите папку %2 вручную.")
                             .arg(dateText, QDir::toNativeSeparators(aside)));
    return {};
}

void DayMenus::removeLeftOverDeletions(const QDir &base)
{
    // ".deleting-<date>-<process>": a day a purge had renamed aside when it
    // was stopped. Its own purge, while alive, is left to finish it.
    for (const QFileInfo &aside :
         base.entryInfoList({QStringLiteral(".deleting-*")}, QDir::Dirs | QDir::Hidden | QDir::NoSymLinks)) {
        const qint64 pid = aside.fileName().section(QLatin1Char('-'), -1).toLongLong();
        if (pid != QCoreApplication::applicationPid() && !FileSystem::processRunning(pid))
            QDir(aside.absoluteFilePath()).removeRecursively();
    }
}

QString DayMenus::heldMessage(const QString &dateText, const BaseLock::Holder &holder, const QString &what)
{
    return holder.withAdvice(QStringLiteral("Меню на %1 открыто в другой программе (%2) и %3.\r"
                                            "Закройте его в той программе и повторите.")
                                 .arg(dateText, holder.who, what));
}

bool DayMenus::askReplace(const QString &dateText, const QString &question)
{
    if (!m_session.paths().dayBaseExists(dateText))
        return true;
    return m_session.dialogue().ask(QStringLiteral("Меню на ") + dateText + QStringLiteral(" уже существует.") +
                                    QStringLiteral("\r") + question);
}

void DayMenus::copyBaseInto(const QString &source, const QString &dateText, const QString &done, const Fill &fill)
{
    // The source is checked before anything is written: a damaged or foreign
    // file must not become a day's menu.
    Database other;
    Database *from = &m_session.db();
    // Shared with the programs that have the source open until the copy is
    // in place: no restore replaces it meanwhile.
    BaseLock sourceLock;
    try {
        // The session's own connection copies the base it has open, so what it
        // has written is in the copy; any other base is opened just for the copy.
        if (!isOpenBase(source)) {
            LockWait::holdShared(sourceLock, source, m_session.busyNotice());
            other.setBusyNotice(m_session.busyNotice());
            other.open(source);
            from = &other;
        }
        BaseFile::checkSound(*from);
    } catch (const StoreError &e) {
        throw StoreError(QStringLiteral("Меню на %1 не %2, ничего не изменено.\n").arg(dateText, done) + e.message());
    }
    BaseFile::copyInto(*from, m_session.paths().dayBase(dateText), BaseFile::Secrets::Cleared, fill);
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
