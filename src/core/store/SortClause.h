#pragma once

#include <QString>

// The two sortable grids and their remembered order.
enum class SortGrid { Requisition, Gram };
enum class SortDirection { None, Ascending, Descending };

// The ORDER BY clause of a sortable grid from the selected sort
// item and direction. Names sort alphabetically without regard to case;
// quantities, prices, sums and weights by value. "Нет" sorts by id.
QString sortClause(SortGrid grid, const QString &item, SortDirection direction, const QString &kindId,
                   const QString &dishId);

// Stored direction texts: "1" ascending, "2" descending.
SortDirection sortDirectionFromText(const QString &text);
QString sortDirectionText(SortDirection direction);
