#pragma once

#include <QStringList>

class TableAccess;

// Checks every tie between the tables of an open base (kinds own their section
// table, six requisition columns and signature row; sections own their dish
// and grammage tables; products share one id everywhere; dishes own two
// grammage columns) and the fixed tables' shape. Returns the broken ties.
QStringList brokenTies(TableAccess &tables);
