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

TextsById Calculations::pricesWithMarkup(const QString &id_r)
{
    const QueryResult rows = m_session.db().query(
        QStringLiteral("SELECT \"id\",") + kindColumn(QStringLiteral("Цена"), id_r) + QLatin1Char(',') +
        kindColumn(QStringLiteral("Наценка"), id_r) + QStringLiteral(" FROM ") + sqlName(TableNames::kNakladnaya));
    TextsById prices;
    prices.reserve(rows.rows.size());
    for (const QStringList &row : rows.rows) {
        const double price = CellNumbers::read(row.at(1));
        const double markup = CellNumbers::read(row.at(2));
        prices.insert(row.at(0), CellNumbers::write(price + price * markup / 100));
    }
    return prices;
}

void Calculations::RaschetCenSNac(const QString &r, const QString &pr, const QString &id_r)
{
    Transaction t(m_session.db());
    SectionSheet sheet(m_session.db());
    sheet.load(r, pr, SectionSheet::Dishes::None);
    sheet.cenSNac(pricesWithMarkup(id_r));
    sheet.save();
    t.commit();
}

TextsById Calculations::RaschetCenBlud(const QString &r, const QString &pr, const QString &dishId)
{
    // On its own, what showing a section refreshes: no step to undo. Inside
    // a command it is part of the command's step.
    Transaction t(m_session.db(), Transaction::Record::No);
    SectionSheet sheet(m_session.db());
    sheet.load(r, pr, dishId.isEmpty() ? SectionSheet::Dishes::All : SectionSheet::Dishes::One, dishId);
    sheet.cenBlud();
    sheet.save();
    t.commit();
    TextsById prices;
    for (const QString &id : sheet.dishIds())
        if (dishId.isEmpty() || id == dishId)
            prices.insert(id, sheet.dishPrice(id));
    return prices;
}

TextsById Calculations::RaschetKolGram(const QString &r, const QString &pr, const QString &id_bl, const QString &id)
{
    Transaction t(m_session.db());
    SectionSheet sheet(m_session.db());
    sheet.load(r, pr, id_bl.isEmpty() ? SectionSheet::Dishes::All : SectionSheet::Dishes::One, id_bl);
    sheet.kolGram(id);
    sheet.save();
    t.commit();
    if (id_bl.isEmpty())
        return {};
    TextsById weights = sheet.weightsAll(id_bl);
    if (!id.isEmpty()) {
        const QString weight = weights.value(id);
        weights.clear();
        if (!weight.isNull())
            weights.insert(id, weight);
    }
    return weights;
}

GramFigures Calculations::RaschetGramSumObs(const QString &r, const QString &pr)
{
    Transaction t(m_session.db());
    SectionSheet sheet(m_session.db());
    sheet.load(r, pr, SectionSheet::Dishes::Chosen);
    sheet.gramSumObs();
    sheet.save();
    t.commit();
    return {sheet.quantities(), sheet.sums()};
}

TextsById Calculations::RaschetSumObs_v_Gram(const QString &r, const QString &pr)
{
    Transaction t(m_session.db());
    SectionSheet sheet(m_session.db());
    sheet.load(r, pr, SectionSheet::Dishes::None);
    sheet.sumObs();
    sheet.save();
    t.commit();
    return sheet.sums();
}

void Calculations::RaschetZatrebovanoSumm(const QString &r, const QString &id_r)
{
    Database &db = m_session.db();
    // On its own, what showing the requisition refreshes: no step to undo.
    Transaction t(db, Transaction::Record::No);
    if (m_session.sections(r).isEmpty())
        return;
    const KindRequisition::Quantities requested = KindRequisition::stored(db, r);
    const QString requestedColumn = kindColumn(QStringLiteral("Затребовано"), id_r);
    const QString issuedColumn = kindColumn(QStringLiteral("Отпущено"), id_r);
    const QString sumColumn = kindColumn(QStringLiteral("Сумма"), id_r);
    const QString table = sqlName(TableNames::kNakladnaya);
    const QueryResult rows =
        db.query(QStringLiteral("SELECT \"id\",") + requestedColumn + QLatin1Char(',') + issuedColumn +
                 QLatin1Char(',') + kindColumn(QStringLiteral("Цена"), id_r) + QLatin1Char(',') + sumColumn +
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

NaklSums Calculations::RaschetSumNakl(const QString &id_r, const QString &id)
{
    Database &db = m_session.db();
    Transaction t(db);
    const QString sumColumn = kindColumn(QStringLiteral("Сумма"), id_r);
    const QString table = sqlName(TableNames::kNakladnaya);
    QString select = QStringLiteral("SELECT \"id\",") + kindColumn(QStringLiteral("Затребовано"), id_r) +
                     QLatin1Char(',') + kindColumn(QStringLiteral("Цена"), id_r) + QLatin1Char(',') + sumColumn +
                     QStringLiteral(" FROM ") + table;
    QStringList params;
    if (!id.isEmpty()) {
        select += QStringLiteral(" WHERE id=?1");
        params << id;
    }
    NaklSums result;
    const QueryResult rows = db.query(select, params);
    for (const QStringList &row : rows.rows) {
        const QString sum = CellNumbers::write(CellNumbers::read(row.at(1)) * CellNumbers::read(row.at(2)));
        if (sum != row.at(3))
            db.exec(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sumColumn +
                        QStringLiteral("=?1 WHERE id=?2"),
                    {sum, row.at(0)});
        result.sum.insert(row.at(0), sum);
    }
    result.itogo = Itogo(TableNames::kNakladnaya, TableNames::kindColumn(QStringLiteral("Сумма"), id_r), 0);
    t.commit();
    return result;
}

QString Calculations::Itogo(const QString &tbl, const QString &sltb, int blud_itogo)
{
    QString sql = QStringLiteral("SELECT ") + sqlName(sltb) + QStringLiteral(" FROM ") + sqlName(tbl);
    QStringList params;
    if (blud_itogo == 1) {
        sql += QStringLiteral(" WHERE \"Выбор\"=?1");
        params << QStringLiteral("1");
    }
    const QueryResult rows = m_session.db().query(sql + QStringLiteral(" ORDER BY rowid"), params);
    double sum = 0;
    for (const QStringList &row : rows.rows)
        sum += CellNumbers::read(row.at(0));
    const int toch = m_session.state().toch_deng;
    return NumberText::displayNumber(NumberText::roundText(CellNumbers::write(sum), toch), toch);
}
