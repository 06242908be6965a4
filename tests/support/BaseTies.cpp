#include "BaseTies.h"

#include "core/store/Database.h"
#include "core/store/TableAccess.h"
#include "core/store/TableNames.h"

#include <QSet>

using namespace TableNames;

namespace {

QSet<QString> idSet(TableAccess &t, const QString &table)
{
    const QStringList ids = t.columnValues(TableName{table}, ColumnName{QStringLiteral("id")});
    return QSet<QString>(ids.begin(), ids.end());
}

void checkFixedTables(TableAccess &t, QStringList &broken)
{
    Database &db = t.db();
    for (const QString &table : {kKindsTable, kRequisitionTable, kSignaturesTable, kSetting, kSectionTemplateTable,
                                 kDishTemplateTable, kGramTemplateTable})
        if (!db.tableExists(table))
            broken << QStringLiteral("нет таблицы %1").arg(table);
    if (!broken.isEmpty())
        return;
    const QStringList settingIds = t.columnValues(TableName{kSetting}, ColumnName{QStringLiteral("id")});
    for (int row = 1; row <= 10; ++row)
        if (!settingIds.contains(QString::number(row)))
            broken << QStringLiteral("нет строки Setting %1").arg(row);
    if (t.columns(TableName{kDishTemplateTable}) != kDishColumns)
        broken << QStringLiteral("столбцы BS_obr");
    if (t.rowCount(TableName{kDishTemplateTable}) != 0 || t.rowCount(TableName{kSectionTemplateTable}) != 0)
        broken << QStringLiteral("шаблоны разделов и блюд не пусты");
    const QStringList gb = t.columns(TableName{kGramTemplateTable});
    if (gb != QStringList({QStringLiteral("id"), QStringLiteral("Продукт"), QStringLiteral("Цена с наценкой"),
                           QStringLiteral("Кол-во продуктов"), QStringLiteral("Сумма"), QStringLiteral("Доп")}))
        broken << QStringLiteral("столбцы GB_obr");
    if (idSet(t, kGramTemplateTable) != idSet(t, kRequisitionTable))
        broken << QStringLiteral("продукты GB_obr и Nakladnaya расходятся");
}

} // namespace

QStringList brokenTies(TableAccess &t)
{
    QStringList broken;
    checkFixedTables(t, broken);
    if (!broken.isEmpty())
        return broken;
    Database &db = t.db();
    const QSet<QString> products = idSet(t, kRequisitionTable);
    const QStringList requisition = t.columns(TableName{kRequisitionTable});
    const QStringList kindIds = t.columnValues(TableName{kKindsTable}, ColumnName{QStringLiteral("id")});
    const QStringList kinds = t.columnValues(TableName{kKindsTable}, ColumnName{QStringLiteral("Вид меню")});
    if (idSet(t, kSignaturesTable) != QSet<QString>(kindIds.begin(), kindIds.end()))
        broken << QStringLiteral("строки Podpisi не совпадают с видами меню");
    int kindColumns = 0;
    for (const QString &c : requisition)
        kindColumns += c.contains(QStringLiteral("_num_")) ? 1 : 0;
    if (kindColumns != 6 * kinds.size())
        broken << QStringLiteral("лишние или недостающие столбцы видов меню в Nakladnaya");
    for (int k = 0; k < kinds.size(); ++k) {
        const QString &kind = kinds.at(k);
        for (const QString &prefix : kKindColumnPrefixes)
            if (!requisition.contains(kindColumn(prefix, kindIds.at(k))))
                broken << QStringLiteral("нет столбца %1").arg(kindColumn(prefix, kindIds.at(k)));
        if (!db.tableExists(sectionTable(kind))) {
            broken << QStringLiteral("нет таблицы %1").arg(sectionTable(kind));
            continue;
        }
        for (const QString &section :
             t.columnValues(TableName{sectionTable(kind)}, ColumnName{QStringLiteral("Раздел меню")})) {
            const QString dishes = dishTable(kind, section);
            const QString gram = gramTable(kind, section);
            if (!db.tableExists(dishes) || !db.tableExists(gram)) {
                broken << QStringLiteral("нет таблиц раздела %1/%2").arg(kind, section);
                continue;
            }
            if (t.columns(TableName{dishes}) != kDishColumns)
                broken << QStringLiteral("столбцы %1").arg(dishes);
            if (idSet(t, gram) != products)
                broken << QStringLiteral("продукты %1 расходятся с Nakladnaya").arg(gram);
            QStringList expected = t.columns(TableName{kGramTemplateTable});
            for (const QString &dish : t.columnValues(TableName{dishes}, ColumnName{QStringLiteral("id")}))
                expected << dishColumn(dish, 1) << dishColumn(dish, 2);
            QStringList actual = t.columns(TableName{gram});
            std::sort(expected.begin(), expected.end());
            std::sort(actual.begin(), actual.end());
            if (expected != actual)
                broken << QStringLiteral("столбцы блюд %1").arg(gram);
        }
    }
    return broken;
}
