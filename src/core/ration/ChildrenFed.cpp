#include "core/ration/ChildrenFed.h"

#include "core/store/Database.h"
#include "core/store/NumberText.h"
#include "core/store/SqlName.h"
#include "core/store/TableNames.h"
#include "core/store/Transaction.h"

#include <cmath>

namespace {
const QString kChildren = QStringLiteral("Детей");
} // namespace

int ChildrenFed::of(const QString &kindId, const QString &kind)
{
    return typed(kindId).value_or(fromPortions(kind));
}

std::optional<int> ChildrenFed::typed(const QString &kindId)
{
    if (!m_db.tableExists(kTable))
        return std::nullopt;
    return parse(m_db.scalar(QStringLiteral("SELECT ") + sqlName(kChildren) + QStringLiteral(" FROM ") +
                                 sqlName(kTable) + QStringLiteral(" WHERE \"id\" = ?1"),
                             {kindId}));
}

int ChildrenFed::fromPortions(const QString &kind)
{
    double most = 0;
    for (const double portions : chosenPortions(kind))
        most = std::max(most, portions);
    return int(std::ceil(most));
}

bool ChildrenFed::anyChosen(const QString &kind)
{
    return !chosenPortions(kind).isEmpty();
}

QList<double> ChildrenFed::chosenPortions(const QString &kind)
{
    QList<double> chosen;
    const QString sections = TableNames::sectionTable(kind);
    if (!m_db.tableExists(sections))
        return chosen;
    for (const QStringList &section : m_db.query(QStringLiteral("SELECT \"Раздел меню\" FROM ") + sqlName(sections) +
                                                 QStringLiteral(" ORDER BY \"id\""))
                                          .rows) {
        const QString dishes = TableNames::dishTable(kind, section.value(0));
        if (!m_db.tableExists(dishes))
            continue;
        for (const QStringList &portions : m_db.query(QStringLiteral("SELECT \"Порций\" FROM ") + sqlName(dishes) +
                                                      QStringLiteral(" WHERE \"Выбор\" = '1'"))
                                               .rows)
            chosen << NumberText::toDouble(portions.value(0));
    }
    return chosen;
}

void ChildrenFed::store(const QString &kindId, std::optional<int> count)
{
    const QString kind = m_db.scalar(QStringLiteral("SELECT \"Вид меню\" FROM \"Razdel\" WHERE \"id\" = ?1"), {kindId});
    Transaction t(m_db, QStringLiteral("Питается детей: %1, %2")
                            .arg(kind, count ? QString::number(*count) : QStringLiteral("по умолчанию")));
    m_db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + sqlName(kTable) +
              QStringLiteral(" (\"id\" INTEGER PRIMARY KEY, ") + sqlName(kChildren) + QStringLiteral(" TEXT)"));
    if (count)
        m_db.exec(QStringLiteral("INSERT INTO ") + sqlName(kTable) + QStringLiteral(" (\"id\", ") + sqlName(kChildren) +
                      QStringLiteral(") VALUES (?1, ?2) ON CONFLICT (\"id\") DO UPDATE SET ") + sqlName(kChildren) +
                      QStringLiteral(" = excluded.") + sqlName(kChildren),
                  {kindId, QString::number(*count)});
    else
        m_db.exec(QStringLiteral("DELETE FROM ") + sqlName(kTable) + QStringLiteral(" WHERE \"id\" = ?1"), {kindId});
    t.commit();
}

std::optional<int> ChildrenFed::parse(const QString &text)
{
    bool ok = false;
    const int count = text.trimmed().toInt(&ok);
    if (!ok || count < 1 || count > 100000)
        return std::nullopt;
    return count;
}
