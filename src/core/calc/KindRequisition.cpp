#include "core/calc/KindRequisition.h"

#include "core/calc/CellNumbers.h"
#include "core/calc/SectionSheet.h"
#include "core/store/Database.h"
#include "core/store/SqlName.h"
#include "core/store/TableAccess.h"
#include "core/store/TableNames.h"

#include <functional>

namespace KindRequisition {

namespace {

// Adds up the sections' quantities; a product missing from any section
// drops out, as the requisition's join over all sections leaves it alone.
Quantities sumOverSections(Database &db, const QString &kind,
                           const std::function<Quantities(const QString &section)> &sectionQuantities)
{
    const QStringList sections = TableAccess(db).columnValues(TableName{TableNames::sectionTable(kind)},
                                                              ColumnName{QStringLiteral("Раздел меню")});
    Quantities requested;
    QHash<QString, int> seen;
    for (int i = 0; i < sections.size(); ++i) {
        const Quantities section = sectionQuantities(sections.at(i));
        for (auto q = section.cbegin(); q != section.cend(); ++q) {
            if (i == 0) {
                requested.insert(q.key(), q.value());
                seen.insert(q.key(), 1);
            } else if (seen.value(q.key()) == i) {
                requested[q.key()] += q.value();
                seen[q.key()] = i + 1;
            }
        }
    }
    for (auto s = seen.cbegin(); s != seen.cend(); ++s)
        if (s.value() != sections.size())
            requested.remove(s.key());
    return requested;
}

Quantities read(const QHash<QString, QString> &texts)
{
    Quantities values;
    values.reserve(texts.size());
    for (auto t = texts.cbegin(); t != texts.cend(); ++t)
        values.insert(t.key(), CellNumbers::read(t.value()));
    return values;
}

} // namespace

Quantities stored(Database &db, const QString &kind)
{
    return sumOverSections(db, kind, [&](const QString &section) {
        QHash<QString, QString> texts;
        const QueryResult rows = db.query(QStringLiteral("SELECT \"id\",\"Кол-во продуктов\" FROM ") +
                                          sqlName(TableNames::gramTable(kind, section)));
        for (const QStringList &row : rows.rows)
            texts.insert(row.at(0), row.at(1));
        return read(texts);
    });
}

Quantities fromChosenDishes(Database &db, const QString &kind)
{
    SectionSheet sheet(db);
    return sumOverSections(db, kind, [&](const QString &section) {
        sheet.load(kind, section, SectionSheet::Dishes::Chosen);
        sheet.computeAllPortionsWeights();
        sheet.computeTotals();
        return read(sheet.quantities());
    });
}

} // namespace KindRequisition
