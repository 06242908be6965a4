#include "core/calc/Calculations.h"

#include "core/Session.h"
#include "core/calc/CellNumbers.h"
#include "core/calc/KindRequisition.h"
#include "core/calc/SectionSheet.h"
#include "core/store/NumberText.h"
#include "core/store/SqlName.h"
#include "core/store/TableNames.h"
#include "core/store/Transaction.h"

namespace {

QString kindColumn(const QString &prefix, const QString &kindId)
{
    return sqlName(TableNames::kindColumn(prefix, kindId));
}

} // namespace

TextsById Calculations::pricesWithMarkup(const QString &kindId)
{
    const QueryResult rows =
        m_session.db().query(QStringLiteral("SELECT \"id\",") + kindColumn(QStringLiteral("Цена"), kindId) +
                             QLatin1Char(',') + kindColumn(QStringLiteral("Наценка"), kindId) +
                             QStringLiteral(" FROM ") + sqlName(TableNames::kRequisitionTable));
    TextsById prices;
    prices.reserve(rows.rows.size());
    for (const QStringList &row : rows.rows) {
        const double price = CellNumbers::read(row.at(1));
        const double markup = CellNumbers::read(row.at(2));
        prices.insert(row.at(0), CellNumbers::write(price + price * markup / 100));
    }
    return prices;
}

void Calculations::computePricesWithMarkup(const QString &kind, const QString &section, const QString &kindId)
{
    Transaction t(m_session.db());
    SectionSheet sheet(m_session.db());
    sheet.load(kind, section, SectionSheet::Dishes::None);
    sheet.setPricesWithMarkup(pricesWithMarkup(kindId));
    sheet.save();
    t.commit();
}

TextsById Calculations::computeDishPrices(const QString &kind, const QString &section, const QString &dishId)
{
    // On its own, what showing a section refreshes: no step to undo. Inside
    // a command it is part of the command's step.
    Transaction t(m_session.db(), Transaction::Record::No);
    SectionSheet sheet(m_session.db());
    sheet.load(kind, section, dishId.isEmpty() ? SectionSheet::Dishes::All : SectionSheet::Dishes::One, dishId);
    sheet.computeDishPrices();
    sheet.save();
    t.commit();
    TextsById prices;
    for (const QString &id : sheet.dishIds())
        if (dishId.isEmpty() || id == dishId)
            prices.insert(id, sheet.dishPrice(id));
    return prices;
}

TextsById Calculations::computeAllPortionsWeights(const QString &kind, const QString &section, const QString &dishId,
                                                  const QString &id)
{
    Transaction t(m_session.db());
    SectionSheet sheet(m_session.db());
    sheet.load(kind, section, dishId.isEmpty() ? SectionSheet::Dishes::All : SectionSheet::Dishes::One, dishId);
    sheet.computeAllPortionsWeights(id);
    sheet.save();
    t.commit();
    if (dishId.isEmpty())
        return {};
    TextsById weights = sheet.weightsAll(dishId);
    if (!id.isEmpty()) {
        const QString weight = weights.value(id);
        weights.clear();
        if (!weight.isNull())
            weights.insert(id, weight);
    }
    return weights;
}

GramFigures Calculations::computeSectionTotals(const QString &kind, const QString &section)
{
    Transaction t(m_session.db());
    SectionSheet sheet(m_session.db());
    sheet.load(kind, section, SectionSheet::Dishes::Chosen);
    sheet.computeTotals();
    sheet.save();
    t.commit();
    return {sheet.quantities(), sheet.sums()};
}

TextsById Calculations::computeProductSums(const QString &kind, const QString &section)
{
    Transaction t(m_session.db());
    SectionSheet sheet(m_session.db());
    sheet.load(kind, section, SectionSheet::Dishes::None);
    sheet.computeSums();
    sheet.save();
    t.commit();
    return sheet.sums();
}

void Calculations::computeRequestedQuantities(const QString &kind, const QString &kindId)
{
    Database &db = m_session.db();
    // On its own, what showing the requisition refreshes: no step to undo.
    Transaction t(db, Transaction::Record::No);
    if (m_session.sections(kind).isEmpty())
        return;
    const KindRequisition::Quantities requested = KindRequisition::stored(db, kind);
    const QString requestedColumn = kindColumn(QStringLiteral("Затребовано"), kindId);
    const QString issuedColumn = kindColumn(QStringLiteral("Отпущено"), kindId);
    const QString sumColumn = kindColumn(QStringLiteral("Сумма"), kindId);
    const QString table = sqlName(TableNames::kRequisitionTable);
    const QueryResult rows =
        db.query(QStringLiteral("SELECT \"id\",") + requestedColumn + QLatin1Char(',') + issuedColumn +
                 QLatin1Char(',') + kindColumn(QStringLiteral("Цена"), kindId) + QLatin1Char(',') + sumColumn +
                 QStringLiteral(" FROM ") + table + QStringLiteral(" ORDER BY rowid"));
    const QString update = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + requestedColumn +
                           QStringLiteral("=?1,") + issuedColumn + QStringLiteral("=?2,") + sumColumn +
                           QStringLiteral("=?3 WHERE id=?4");
    for (const QStringList &row : rows.rows) {
        const QString id = row.at(0);
        // A product missing from any section keeps its own.
        const auto found = requested.constFind(id);
        const QString newRequested = found != requested.constEnd() ? CellNumbers::write(found.value()) : row.at(1);
        // The issued quantity is a copy of the requested text.
        const QString newSum = CellNumbers::write(CellNumbers::read(newRequested) * CellNumbers::read(row.at(3)));
        if (newRequested != row.at(1) || newRequested != row.at(2) || newSum != row.at(4))
            db.exec(update, {newRequested, newRequested, newSum, id});
    }
    t.commit();
}

RequisitionSums Calculations::computeRequisitionSums(const QString &kindId, const QString &id)
{
    Database &db = m_session.db();
    Transaction t(db);
    const QString sumColumn = kindColumn(QStringLiteral("Сумма"), kindId);
    const QString table = sqlName(TableNames::kRequisitionTable);
    QString select = QStringLiteral("SELECT \"id\",") + kindColumn(QStringLiteral("Затребовано"), kindId) +
                     QLatin1Char(',') + kindColumn(QStringLiteral("Цена"), kindId) + QLatin1Char(',') + sumColumn +
                     QStringLiteral(" FROM ") + table;
    QStringList params;
    if (!id.isEmpty()) {
        select += QStringLiteral(" WHERE id=?1");
        params << id;
    }
    RequisitionSums result;
    const QueryResult rows = db.query(select, params);
    for (const QStringList &row : rows.rows) {
        const QString sum = CellNumbers::write(CellNumbers::read(row.at(1)) * CellNumbers::read(row.at(2)));
        if (sum != row.at(3))
            db.exec(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sumColumn +
                        QStringLiteral("=?1 WHERE id=?2"),
                    {sum, row.at(0)});
        result.sum.insert(row.at(0), sum);
    }
    result.total = total(TableNames::kRequisitionTable, TableNames::kindColumn(QStringLiteral("Сумма"), kindId));
    t.commit();
    return result;
}

QString Calculations::total(const QString &table, const QString &column, TotalOver over)
{
    QString sql = QStringLiteral("SELECT ") + sqlName(column) + QStringLiteral(" FROM ") + sqlName(table);
    QStringList params;
    if (over == TotalOver::ChosenDishes) {
        sql += QStringLiteral(" WHERE \"Выбор\"=?1");
        params << QStringLiteral("1");
    }
    const QueryResult rows = m_session.db().query(sql + QStringLiteral(" ORDER BY rowid"), params);
    double sum = 0;
    for (const QStringList &row : rows.rows)
        sum += CellNumbers::read(row.at(0));
    const int decimals = m_session.state().moneyDecimals;
    return NumberText::displayNumber(NumberText::roundText(CellNumbers::write(sum), decimals), decimals);
}
