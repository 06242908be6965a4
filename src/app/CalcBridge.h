#pragma once

#include <QString>

class GridModel;
class Session;

// The calculations the window runs while it loads a page or opens a base,
// in one place so the window calls each the same way.
namespace CalcBridge {

// The whole-base recalculation: `ur` is the six-character step string
// ("111101"), `konkret_razd` a kind or empty for all. Reports progress
// through the session's dialogue and clears the pending-recalculation flag.
void PereschetBas(Session &session, const QString &ur, const QString &konkret_razd);
// Requested quantities and sums of the requisition for the current kind.
void RaschetZatrebovanoSumm(Session &session);
// Prices of one portion of the dishes of the current section.
void RaschetCenBlud(Session &session);

// Itogo over a loaded grid: the sum of `column` over the rows (only those
// whose `onlyColumn` cell is "1" when it is not -1), rounded on its decimal
// value to `toch` decimals and shown with them, zero shown.
QString Itogo(const GridModel &model, int column, int toch, int onlyColumn = -1);

} // namespace CalcBridge
