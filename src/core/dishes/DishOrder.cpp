#include "core/dishes/DishOrder.h"

#include "core/Session.h"
#include "core/store/Database.h"
#include "core/store/SqlName.h"
#include "core/store/TableNames.h"
#include "core/store/Transaction.h"

#include <cmath>

namespace {
constexpr int kRowHeight = 23;

QStringList readDish(TableAccess &tables, const QString &tbl, const QString &id)
{
    QStringList values;
    for (int c = 0; c < TableNames::kDishColumns.size(); ++c) {
        const TableName table{tbl};
        const ColumnName column{TableNames::kDishColumns.at(c)};
        values << (TableNames::kDishColumnIsNumber.at(c) ? tables.readNumber(table, column, id)
                                                         : tables.readCell(table, column, id));
    }
    return values;
}

void writeDish(TableAccess &tables, const QString &tbl, const QStringList &values, const QString &id)
{
    // Column 0 is the id, which stays with its row.
    for (int c = 1; c < TableNames::kDishColumns.size(); ++c)
        tables.writeCell(TableName{tbl}, ColumnName{TableNames::kDishColumns.at(c)}, id, values.at(c));
}
} // namespace

void DishOrder::exchange(const QString &kind, const QString &section, const QString &id1, const QString &id2)
{
    if (id1 == id2)
        return;
    TableAccess &tables = m_session.tables();
    const QString tbl = TableNames::dishTable(kind, section);
    const QString gram = TableNames::gramTable(kind, section);
    Transaction t(m_session.db(), QStringLiteral("Порядок блюд в «%1»").arg(section));
    const QStringList first = readDish(tables, tbl, id1);
    const QStringList second = readDish(tables, tbl, id2);
    writeDish(tables, tbl, first, id2);
    writeDish(tables, tbl, second, id1);
    // SQLite evaluates every right-hand side on the old row, so one UPDATE swaps.
    for (int part : {1, 2}) {
        const QString a = sqlName(TableNames::dishColumn(id1, part));
        const QString b = sqlName(TableNames::dishColumn(id2, part));
        m_session.db().exec(QStringLiteral("UPDATE ") + sqlName(gram) + QStringLiteral(" SET ") + a +
                            QStringLiteral("=chislo(num(") + b + QStringLiteral(")), ") + b +
                            QStringLiteral("=chislo(num(") + a + QStringLiteral("))"));
    }
    t.commit();
}

int DishOrder::rowAt(double y)
{
    return int(std::lround(y)) / kRowHeight;
}
