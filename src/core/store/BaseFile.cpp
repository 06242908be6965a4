#include "core/store/BaseFile.h"

#include "core/store/Database.h"
#include "core/store/FileReplace.h"
#include "core/store/NewFile.h"
#include "core/store/StoreError.h"
#include "core/store/Transaction.h"
#include "core/store/UndoHistory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace BaseFile {

const QStringList &fixedTables()
{
    static const QStringList tables = {QStringLiteral("Razdel"),        QStringLiteral("Nakladnaya"),
                                       QStringLiteral("Podpisi"),       QStringLiteral("Setting"),
                                       QStringLiteral("PodRazdel_obr"), QStringLiteral("BS_obr"),
                                       QStringLiteral("GB_obr")};
    return tables;
}

void createSchema(Database &db)
{
    QFile file(QStringLiteral(":/data/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw StoreError(QStringLiteral("Не найдено описание таблиц базы"));
    Transaction t(db);
    db.execScript(QString::fromUtf8(file.readAll()));
    t.commit();
}

void createEmpty(const QString &path)
{
    if (QFileInfo::exists(path))
        throw StoreError(QStringLiteral("Файл %1 уже существует и не будет перезаписан").arg(path));
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw StoreError(QStringLiteral("Не удалось создать папку %1").arg(QFileInfo(path).absolutePath()));
    // Made under a temporary name and put in place whole: an interrupted run
    // leaves no empty base that would hide the real one.
    NewFile fresh(path, QStringLiteral(".new"));
    fresh.closeEmpty();
    try {
        Database db;
        db.open(fresh.path(), true);
        createSchema(db);
        db.close();
        removeCompanions(fresh.path());
        fresh.putNew();
    } catch (...) {
        discard(fresh.path());
        throw;
    }
}

namespace {

// A journal a killed writer left beside `target` belongs to the base still in
// place: it is played back into that base before it may go, so a stop before
// the new base is in never leaves half of that writer's transaction.
void settleJournal(const QString &target)
{
    if (!QFileInfo::exists(target + QStringLiteral("-journal")) && !QFileInfo::exists(target + QStringLiteral("-wal")))
        return;
    QString why;
    try {
        // Reading the schema makes the engine roll a hot journal back, under
        // its own lock; closing the last connection folds a WAL in.
        Database old;
        old.open(target);
    } catch (const StoreError &e) {
        why = e.message();
    }
    const QFileInfo journal(target + QStringLiteral("-journal"));
    if (journal.exists() && journal.size() > 0 && !why.isEmpty())
        throw StoreError(why);
}

} // namespace

void copyInto(Database &from, const QString &target, Secrets secrets, const std::function<void(const QString &)> &fill)
{
    // A copy still to be filled is no ".new" a later opening of the day may
    // take up when the day is missing: a stop before it is full leaves no day.
    NewFile fresh(target, fill ? QStringLiteral(".tmp") : QStringLiteral(".new"));
    fresh.closeEmpty();
    try {
        from.backupTo(fresh.path());
        if (secrets == Secrets::Cleared) {
            Database copy;
            copy.open(fresh.path());
            copy.exec(QStringLiteral("UPDATE \"Setting\" SET \"set_1\" = '' WHERE \"id\" = 6"));
        }
        if (fill)
            fill(fresh.path());
        removeCompanions(fresh.path());
        settleJournal(target);
        // What is left of the old base's companions is no longer hot; a stale
        // one would be replayed into the new base.
        removeCompanions(target);
        UndoHistory::removeFor(target);
        fresh.putInPlace();
    } catch (...) {
        discard(fresh.path());
        throw;
    }
}

bool isLeftOverCopy(const QString &basePath, const QString &file)
{
    static const QRegularExpression suffix(
        QRegularExpression::anchoredPattern(QStringLiteral("(\\.\\d+-[0-9a-f]{8})?\\.new")));
    const QString name = QFileInfo(basePath).fileName();
    const QString other = QFileInfo(file).fileName();
    return other.startsWith(name) && suffix.match(other.mid(name.size())).hasMatch();
}

void checkIsBase(Database &db)
{
    for (const QString &table : fixedTables())
        if (!db.tableExists(table))
            throw StoreError(
                QStringLiteral("Файл %1 не является базой меню: в нём нет таблицы %2").arg(db.path(), table));
}

void checkSound(Database &db)
{
    const QString check = db.scalar(QStringLiteral("PRAGMA quick_check"));
    if (check != QLatin1String("ok"))
        throw StoreError(QStringLiteral("Файл %1 повреждён: %2").arg(QDir::toNativeSeparators(db.path()), check));
    checkIsBase(db);
}

QStringList companionFiles(const QString &path)
{
    return {path + QStringLiteral("-journal"), path + QStringLiteral("-wal"), path + QStringLiteral("-shm")};
}

void removeCompanions(const QString &path)
{
    for (const QString &file : companionFiles(path))
        if (QFileInfo::exists(file) && !QFile::remove(file))
            throw StoreError(QStringLiteral("Не удалось удалить файл %1").arg(QDir::toNativeSeparators(file)));
}

void discard(const QString &path) noexcept
{
    QFile::remove(path);
    for (const QString &file : companionFiles(path))
        QFile::remove(file);
}

} // namespace BaseFile
