#include "core/Session.h"

#include "core/Dialogue.h"
#include "core/settings/Organization.h"
#include "core/store/BaseFile.h"
#include "core/store/FileReplace.h"
#include "core/store/LockWait.h"
#include "core/store/NewFile.h"
#include "core/store/RealFolders.h"
#include "core/store/ReplaceLock.h"
#include "core/store/StoreError.h"
#include "core/store/TableNames.h"
#include "core/store/Transaction.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

Session::Session(const QString &startFolder, Dialogue &dialogue)
    : m_paths(startFolder), m_tables(m_db), m_dialogue(dialogue)
{
    m_state.startFolder = m_paths.startFolder();
    m_state.organizationName = Organization::name(m_paths);
    m_recorder.onPrepare([this] { m_history.prepareToRecord(); });
    m_recorder.onRecorded([this](RecordedStep &step) { m_history.record(step); });
    m_recorder.onUnrecorded([this](const BaseStamp &before) { m_history.adopt(before); });
    m_recorder.onEnded([this](bool committed) { m_history.transactionEnded(committed); });
    m_history.onNotice([this](const QString &notice) { m_dialogue.message(notice); });
}

namespace {

const QString kBusy = QStringLiteral("База занята другой программой, ждём…");

// What an interrupted replacement of a day base left beside it: the newest
// sound copy is taken up when the base itself is gone, the rest is deleted.
// Called with the base's replacement lock held, so no living writer is
// still filling any of them.
void recoverInterruptedCopies(const QString &path)
{
    const QFileInfo base(path);
    QStringList copies;
    for (const QFileInfo &file :
         base.dir().entryInfoList({base.fileName() + QStringLiteral(".*new")}, QDir::Files | QDir::Hidden, QDir::Time))
        if (BaseFile::isLeftOverCopy(path, file.absoluteFilePath()))
            copies << file.absoluteFilePath();
    for (const QString &fresh : std::as_const(copies)) {
        if (!QFileInfo::exists(path) && !QFileInfo(fresh).isSymLink()) {
            try {
                Database copy;
                copy.open(fresh);
                BaseFile::checkSound(copy);
                copy.close();
                BaseFile::removeCompanions(fresh);
                FileReplace::putNew(fresh, path);
                continue;
            } catch (const StoreError &) {
                // A copy cut short: deleted below.
            }
        }
        BaseFile::discard(fresh);
    }
}

} // namespace

void Session::openBase(const QString &dateText)
{
    const QString path = dateText.isEmpty() ? m_paths.generalBase() : m_paths.dayBase(dateText);
    close();
    m_state.dayDate.clear();
    m_state.kind.clear();
    m_state.section.clear();
    m_state.kindId.clear();
    m_state.dishId.clear();
    // A base is worked on only inside real folders of the start folder: a
    // link there would send every write outside it.
    RealFolders::check(m_paths.startFolder(), QFileInfo(path).absolutePath());
    FileReplace::refuseLink(path);
    if (!QFileInfo(path).absoluteDir().exists())
        throw missingBase(path, dateText);
    // Opened only while no other program is replacing the file.
    const ReplaceLock replacing(path, busyNotice());
    if (!dateText.isEmpty())
        recoverInterruptedCopies(path);
    // What killed writers left in the folder (a day's documents included)
    // is cleared the next time it is used.
    NewFile::removeLeftOvers(QFileInfo(path).absolutePath(), !dateText.isEmpty());
    if (!QFileInfo::exists(path))
        throw missingBase(path, dateText);
    open(path, dateText, History::Kept);
}

StoreError Session::missingBase(const QString &path, const QString &dateText)
{
    if (dateText.isEmpty())
        return StoreError(QStringLiteral("Не найдена общая база %1.\n"
                                         "Создайте её командой «vedorin-cli init» в папке запуска "
                                         "или «vedorin-cli demo» для демонстрационной базы.")
                              .arg(QDir::toNativeSeparators(path)));
    return StoreError(QStringLiteral("Не найдена база дня %1").arg(QDir::toNativeSeparators(path)));
}

std::function<void(bool)> Session::busyNotice()
{
    return [this](bool waiting) { m_dialogue.progress(waiting ? kBusy : QString()); };
}

void Session::openBaseFile(const QString &path)
{
    close();
    open(path, QString(), History::None);
}

void Session::open(const QString &path, const QString &dateText, History history)
{
    // Held from before the base is opened, so a program replacing it sees
    // this one among those that have it open.
    holdLock(path);
    m_db.setBusyNotice(busyNotice());
    try {
        m_db.open(path);
        BaseFile::checkIsBase(m_db);
    } catch (...) {
        m_db.close();
        m_lock.release();
        throw;
    }
    try {
        m_db.useRollbackJournal();
    } catch (...) {
        close();
        throw;
    }
    if (history == History::Kept) {
        m_history.open(m_db);
        m_db.setRecorder(&m_recorder);
    }
    m_state.dayDate = dateText;
    reloadSettings();
}

void Session::holdLock(const QString &path)
{
    // Refused only while another program holds the lock alone to replace
    // the base: waited for like a busy base.
    LockWait::holdShared(m_lock, path, busyNotice());
}

void Session::close()
{
    m_db.setRecorder(nullptr);
    m_history.close();
    m_db.close();
    m_lock.release();
}

void Session::reloadSettings()
{
    m_settings = BaseSettings::read(m_tables);
    // Moving a password to the desktop's store is no step to undo, and the
    // history must never hold it. Only a password still in the base is
    // written: opening a base to read it writes nothing, not even the
    // journal of an empty transaction over the base and its history.
    std::optional<Transaction> moving;
    if (!m_settings.password.isEmpty())
        moving.emplace(m_db, Transaction::Record::No);
    m_settings.password = m_password.open(m_tables, m_settings.host, m_settings.login, m_settings.password, m_dialogue);
    if (moving)
        moving->commit();
    m_state.moneyDecimals = m_settings.moneyDecimals;
    m_state.weightOneDecimals = m_settings.weightOneDecimals;
    m_state.weightAllDecimals = m_settings.weightAllDecimals;
}

void Session::clearPendingRecalculation()
{
    writeSetting(m_tables, QStringLiteral("set_1"), 1, QStringLiteral("0"));
    m_settings.pendingRecalc = false;
}

void Session::requireWholeRecalculation()
{
    writeSetting(m_tables, QStringLiteral("set_1"), 1, QStringLiteral("1"));
    m_settings.pendingRecalc = true;
    m_state.structureChanged = 1;
}

QStringList Session::kinds()
{
    return m_tables.columnValues(TableName{TableNames::kKindsTable}, ColumnName{QStringLiteral("Вид меню")});
}

QStringList Session::sections(const QString &kind)
{
    return m_tables.columnValues(TableName{TableNames::sectionTable(kind)}, ColumnName{QStringLiteral("Раздел меню")});
}

void Session::selectKind(const QString &kind)
{
    m_state.kind = kind;
    m_state.kindId = kind.isEmpty() ? QString()
                                    : m_tables.findId(TableName{TableNames::kKindsTable},
                                                      ColumnName{QStringLiteral("Вид меню")}, kind);
    m_state.section.clear();
    m_state.dishId.clear();
}

void Session::selectSection(const QString &section)
{
    m_state.section = section;
    m_state.dishId.clear();
}
