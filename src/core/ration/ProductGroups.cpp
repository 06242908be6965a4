#include "core/ration/ProductGroups.h"

#include "core/ration/FoodSets.h"
#include "core/store/Database.h"
#include "core/store/SqlName.h"
#include "core/store/TableNames.h"
#include "core/store/Transaction.h"

namespace {
const QString kGroup = QStringLiteral("Группа");
const QString kName = QStringLiteral("Материальные ценности");
} // namespace

QList<ProductGroups::Product> ProductGroups::all()
{
    const bool stored = m_db.tableExists(kTable);
    const QString sql = stored ? QStringLiteral("SELECT n.\"id\", n.") + sqlName(kName) + QStringLiteral(", g.") +
                                     sqlName(kGroup) + QStringLiteral(", g.\"id\" IS NOT NULL FROM ") +
                                     sqlName(TableNames::kRequisitionTable) + QStringLiteral(" AS n LEFT JOIN ") +
                                     sqlName(kTable) + QStringLiteral(" AS g ON g.\"id\" = n.\"id\" ORDER BY n.\"id\"")
                               : QStringLiteral("SELECT \"id\", ") + sqlName(kName) + QStringLiteral(", '', 0 FROM ") +
                                     sqlName(TableNames::kRequisitionTable) + QStringLiteral(" ORDER BY \"id\"");
    QList<Product> products;
    for (const QStringList &row : m_db.query(sql).rows) {
        const bool hasRow = row.value(3) == QLatin1String("1");
        const std::optional<int> group = hasRow ? FoodSets::fromText(row.value(2)) : FoodSets::recognise(row.value(1));
        products.append({row.value(0), row.value(1), group, !hasRow && group.has_value()});
    }
    return products;
}

QHash<QString, std::optional<int>> ProductGroups::storedByName()
{
    QHash<QString, std::optional<int>> groups;
    if (!m_db.tableExists(kTable))
        return groups;
    const QueryResult rows =
        m_db.query(QStringLiteral("SELECT n.") + sqlName(kName) + QStringLiteral(", g.") + sqlName(kGroup) +
                   QStringLiteral(" FROM ") + sqlName(kTable) + QStringLiteral(" AS g JOIN ") +
                   sqlName(TableNames::kRequisitionTable) + QStringLiteral(" AS n ON n.\"id\" = g.\"id\""));
    for (const QStringList &row : rows.rows)
        groups.insert(row.value(0), FoodSets::fromText(row.value(1)));
    return groups;
}

void ProductGroups::store(const QString &productId, std::optional<int> group)
{
    const QString product =
        m_db.scalar(QStringLiteral("SELECT \"Материальные ценности\" FROM ") + sqlName(TableNames::kRequisitionTable) +
                        QStringLiteral(" WHERE \"id\" = ?1"),
                    {productId});
    Transaction t(m_db, QStringLiteral("Группа СанПиН «%1»").arg(product));
    m_db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + sqlName(kTable) +
              QStringLiteral(" (\"id\" INTEGER PRIMARY KEY, ") + sqlName(kGroup) + QStringLiteral(" TEXT)"));
    m_db.exec(QStringLiteral("INSERT INTO ") + sqlName(kTable) + QStringLiteral(" (\"id\", ") + sqlName(kGroup) +
                  QStringLiteral(") VALUES (?1, ?2) ON CONFLICT (\"id\") DO UPDATE SET ") + sqlName(kGroup) +
                  QStringLiteral(" = excluded.") + sqlName(kGroup),
              {productId, group ? FoodSets::text(*group) : FoodSets::noGroupText()});
    t.commit();
}
