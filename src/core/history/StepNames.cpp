#include "core/history/StepNames.h"

#include "core/Session.h"
#include "core/store/TableNames.h"

namespace StepNames {

QString productName(Session &session, const QString &productId)
{
    return session.tables().SchitDan(QStringLiteral("Материальные ценности"), TableNames::kNakladnaya, 0, productId);
}

QString dishName(Session &session, const QString &kind, const QString &section, const QString &dishId)
{
    return session.tables().SchitDan(QStringLiteral("Название"), TableNames::dishTable(kind, section), 0, dishId);
}

} // namespace StepNames
