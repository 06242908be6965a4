/*
 * Reads the names shown in undo step titles through readCell by row id: a product's name from the
 * requisition table's "Материальные ценности" column, a dish's from the "Название" column of its
 * kind and section's dish table.
 */
#include "core/history/StepNames.h"

#include "core/Session.h"
#include "core/store/TableNames.h"

namespace StepNames {

QString productName(Session &session, const QString &productId)
{
    return session.tables().readCell(TableName{TableNames::kRequisitionTable},
                                     ColumnName{QStringLiteral("Материальные ценности")}, productId);
}

QString dishName(Session &session, const QString &kind, const QString &section, const QString &dishId)
{
    return session.tables().readCell(TableName{TableNames::dishTable(kind, section)},
                                     ColumnName{QStringLiteral("Название")}, dishId);
}

} // namespace StepNames
