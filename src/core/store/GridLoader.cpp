#include "core/store/GridLoader.h"

#include "core/store/SqlName.h"
#include "core/store/TableNames.h"

namespace {

const QString kDishPrefix = QStringLiteral("BS_R_");
const QString kGramPrefix = QStringLiteral("GB_R_");

QString columnList(const QStringList &columns)
{
    QStringList quoted;
    quoted.reserve(columns.size());
    for (const QString &c : columns)
        quoted << sqlName(c);
    return quoted.join(QLatin1Char(','));
}

QStringList requisitionColumns(const QString &kindId)
{
    QStringList columns = {QStringLiteral("id"), QStringLiteral("№"), QStringLiteral("Материальные ценности"),
                           QStringLiteral("Единицы измерения")};
    for (const QString &prefix : TableNames::kKindColumnPrefixes)
        columns << TableNames::kindColumn(prefix, kindId);
    return columns;
}

QStringList gramColumns(const QString &dishId)
{
    return {QStringLiteral("id"),
            QStringLiteral("Продукт"),
            QStringLiteral("Цена с наценкой"),
            TableNames::dishColumn(dishId, 1),
            TableNames::dishColumn(dishId, 2),
            QStringLiteral("Кол-во продуктов"),
            QStringLiteral("Сумма")};
}

// Rows that never came from the engine: the columns a grid would show, no rows.
QueryResult noRows(const QStringList &columns)
{
    QueryResult r;
    r.columns = columns;
    return r;
}

} // namespace

QueryResult GridLoader::loadTable(const QString &tbl, const GridSort &sort, const QString &search)
{
    QString list = QStringLiteral("*");
    QString filter;
    QString order;
    QStringList params;
    if (tbl == TableNames::kRequisitionTable) {
        if (m_state.kindId.isEmpty())
            return noRows(requisitionColumns(QString()));
        list = columnList(requisitionColumns(m_state.kindId));
        order = sortClause(SortGrid::Requisition, sort.item, sort.direction, m_state.kindId, m_state.dishId);
    } else if (tbl.startsWith(kGramPrefix)) {
        return gramRows(tbl, m_state.dishId, sort);
    } else if (tbl.startsWith(kDishPrefix)) {
        list = columnList(TableNames::kDishColumns);
        if (!search.isEmpty()) {
            // instr() rather than LIKE: '%' and '_' in the text are plain
            // characters, and lower_ru folds Cyrillic as well as Latin.
            filter = QStringLiteral(" WHERE instr(lower_ru(\"Название\"), lower_ru(?1)) > 0");
            params << search;
        }
    }
    if (order.isEmpty())
        order = QStringLiteral(" ORDER BY rowid");
    return m_db.query(QStringLiteral("SELECT ") + list + QStringLiteral(" FROM ") + sqlName(tbl) + filter + order,
                      params);
}

QueryResult GridLoader::gramRows(const QString &tbl, const QString &dishId, const GridSort &sort)
{
    if (dishId.isEmpty())
        return noRows(gramColumns(QString()));
    QString order = sortClause(SortGrid::Gram, sort.item, sort.direction, m_state.kindId, dishId);
    if (order.isEmpty())
        order = QStringLiteral(" ORDER BY rowid");
    return m_db.query(QStringLiteral("SELECT ") + columnList(gramColumns(dishId)) + QStringLiteral(" FROM ") +
                      sqlName(tbl) + order);
}

QueryResult GridLoader::gramOf(const QString &dishId, const GridSort &sort)
{
    return gramRows(TableNames::gramTable(m_state.kind, m_state.section), dishId, sort);
}

QueryResult GridLoader::requisition(const GridSort &sort)
{
    return loadTable(TableNames::kRequisitionTable, sort);
}

QueryResult GridLoader::dishes(const QString &search)
{
    return loadTable(TableNames::dishTable(m_state.kind, m_state.section), {}, search);
}

QueryResult GridLoader::gram(const GridSort &sort)
{
    return loadTable(TableNames::gramTable(m_state.kind, m_state.section), sort);
}

QueryResult GridLoader::kinds()
{
    return loadTable(TableNames::kKindsTable);
}

QueryResult GridLoader::sections(const QString &kind)
{
    return loadTable(TableNames::sectionTable(kind));
}
