#include "CalcBridge.h"

#include "Session.h"
#include "grids/GridModel.h"
#include "store/NumberText.h"

namespace CalcBridge {

void PereschetBas(Session &session, const QString &, const QString &)
{
    // The recalculation proper is the calculation module's; until the window
    // calls it, opening a base at least stops asking for it.
    session.clearPendingRecalculation();
}

void RaschetZatrebovanoSumm(Session &)
{
}

void RaschetCenBlud(Session &)
{
}

QString Itogo(const GridModel &model, int column, int toch, int onlyColumn)
{
    double sum = 0;
    for (int r = 0; r < model.rowCount(); ++r) {
        if (onlyColumn >= 0 && model.rawText(r, onlyColumn) != QStringLiteral("1"))
            continue;
        sum += NumberText::toDouble(model.rawText(r, column));
    }
    return NumberText::VivodDan(NumberText::roundText(NumberText::fromDouble(sum), toch), toch, 0);
}

} // namespace CalcBridge
