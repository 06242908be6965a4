#pragma once

#include "core/store/GridLoader.h"

// The products ("id", "Материальные ценности") in the order the requisition
// grid shows them for kind id `kindId` sorted by `sort`; table order when no
// kind is current. Commands that work "in the order of the grid" use it.
QueryResult requisitionInGridOrder(Database &db, const QString &kindId, const GridSort &sort);
