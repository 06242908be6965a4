#include "BaseFile.h"

#include "Database.h"
#include "StoreError.h"
#include "Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    Database db;
    db.open(path, true);
    try {
        createSchema(db);
    } catch (...) {
        db.close();
        QFile::remove(path);
        throw;
    }
}

void checkIsBase(Database &db)
{
    for (const QString &table : fixedTables())
        if (!db.tableExists(table))
            throw StoreError(
                QStringLiteral("Файл %1 не является базой меню: в нём нет таблицы %2").arg(db.path(), table));
}

} // namespace BaseFile
