#include "core/calc/RequisitionOrder.h"

#include "core/store/SqlName.h"
#include "core/store/TableNames.h"

QueryResult requisitionInGridOrder(Database &db, const QString &kindId, const GridSort &sort)
{
    QString order;
    if (!kindId.isEmpty())
        order = sortClause(SortGrid::Requisition, sort.item, sort.direction, kindId, QString());
    if (order.isEmpty())
        order = QStringLiteral(" ORDER BY rowid");
    return db.query(QStringLiteral("SELECT \"id\",\"Материальные ценности\" FROM ") +
                    sqlName(TableNames::kRequisitionTable) + order);
}
