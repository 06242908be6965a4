#include "core/bases/Backups.h"

#include "core/Dialogue.h"
#include "core/Session.h"
#include "core/store/BaseFile.h"
#include "core/store/BaseLock.h"
#include "core/store/Database.h"
#include "core/store/FileReplace.h"
#include "core/store/NewFile.h"
#include "core/store/RealFolders.h"
#include "core/store/ReplaceLock.h"
#include "core/store/StoreError.h"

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

QString Backups::dailyPath(const QDate &day) const
{
    return folder() + QLatin1Char('/') + kPrefix + day.toString(Qt::ISODate) + kSuffix;
}

QString Backups::takeDaily(const QDate &day)
{
    return make(day, false);
}

QString Backups::take(const QDate &day)
{
    return make(day, true);
}

QString Backups::make(const QDate &day, bool replace)
{
    const QString target = dailyPath(day);
    if (!replace && QFileInfo::exists(target))
        return {};
    RealFolders::make(m_session.paths().startFolder(), folder());
    // Two programs making today's copy at once (the window's daily one and
    // vedorin-cli backup) take turns: neither puts the other's half copy in place.
    const ReplaceLock replacing(target, m_session.busyNotice());
    NewFile::removeLeftOvers(folder());
    if (!replace && QFileInfo::exists(target))
        return {};
    Database other;
    copyGeneralTo(openGeneral(other), target);
    prune();
    return target;
}

Database &Backups::openGeneral(Database &other)
{
    const QString general = m_session.paths().generalBase();
    if (!QFileInfo::exists(general))
        throw StoreError(QStringLiteral("Не найдена общая база %1").arg(native(general)));
    // The session's connection copies what it has written; otherwise the base
    // is opened just for the copy, while no other program replaces it.
    Database &own = m_session.db();
    if (own.isOpen() && canonical(own.path()) == canonical(general))
        return own;
    const ReplaceLock replacing(general, m_session.busyNotice());
    other.setBusyNotice(m_session.busyNotice());
    other.open(general);
    return other;
}

void Backups::copyGeneralTo(Database &general, const QString &target)
{
    RealFolders::make(m_session.paths().startFolder(), folder());
    // A restore keeps the current base here too: what a killed one left goes.
    NewFile::removeLeftOvers(folder());
    BaseFile::copyInto(general, target);
}

void Backups::prune()
{
    const QStringList copies = list();
    for (qsizetype i = 0; i + kKeep < copies.size(); ++i)
        QFile::remove(copies.at(i));
}

void Backups::keepCurrent(const QString &general)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    Database current;
    try {
        current.setBusyNotice(m_session.busyNotice());
        current.open(general);
        BaseFile::checkSound(current);
    } catch (const StoreError &) {
        // A damaged base cannot be copied, and it is what the user is
        // restoring from: it is kept aside whole instead.
        current.close();
        const QString aside = folder() + QStringLiteral("/data-damaged-") + stamp + kSuffix;
        putAside(general, aside);
        m_session.dialogue().message(
            QStringLiteral("Общая база была повреждена; она сохранена как %1.").arg(native(aside)));
        return;
    }
    copyGeneralTo(current, folder() + QLatin1Char('/') + kPrefix + stamp + kSuffix);
}

void Backups::putAside(const QString &base, const QString &aside)
{
    RealFolders::make(m_session.paths().startFolder(), folder());
    // The journal goes first: left beside the restored base, the engine
    // would play it back into it.
    const QStringList companions = BaseFile::companionFiles(base);
    for (const QString &companion : companions)
        if (QFileInfo::exists(companion))
            FileReplace::putNew(companion, aside + companion.mid(base.size()));
    FileReplace::putNew(base, aside);
}

QString Backups::copyProblem(const QString &file)
{
    if (QFileInfo(file).isDir())
        return QStringLiteral("%1 — папка, а не копия базы. Укажите файл копии, например "
                              "base/backup/data-2025-03-05.bcs.")
            .arg(native(file));
    if (!QFileInfo(file).isFile())
        return QStringLiteral("Файл %1 не найден").arg(native(file));
    return QString();
}

bool Backups::restore(const QString &file)
{
    Dialogue &dialogue = m_session.dialogue();
    const QString general = m_session.paths().generalBase();
    const QString problem = copyProblem(file);
    if (!problem.isEmpty()) {
        dialogue.message(problem);
        return false;
    }
    // Held for the whole run: no program opens the general base while it is
    // replaced, and no second restore or copy runs alongside.
    const ReplaceLock replacing(general, m_session.busyNotice());
    BaseLock held;
    const Database &own = m_session.db();
    const bool openHere = own.isOpen() && canonical(own.path()) == canonical(general);
    const BaseLock::Holder holder = openHere ? BaseLock::Holder() : held.holdAlone(general);
    if (openHere || !holder.isEmpty()) {
        dialogue.message(holder.withAdvice(
            QStringLiteral("Общая база %1 открыта в другой программе%2 и не может быть заменена.\r"
                           "Закройте ту программу и повторите.")
                .arg(native(general), holder.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(holder.who))));
        return false;
    }
    Database copy;
    try {
        copy.setBusyNotice(m_session.busyNotice());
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
    // The current base is kept first. Old copies are pruned only once the
    // copy is back in place: the oldest one can be this very file.
    if (QFileInfo::exists(general))
        keepCurrent(general);
    BaseFile::copyInto(copy, general, BaseFile::Secrets::Kept);
    copy.close();
    prune();
    dialogue.message(QStringLiteral("Готово"));
    return true;
}
