#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class Database;

using TMasRecord = QStringList;
using TMasRecord2 = QVector<QStringList>;

// The table access operations every module uses. Names are quoted, values bound.
class TableAccess
{
public:
    explicit TableAccess(Database &db) : m_db(db) {}

    Database &db() { return m_db; }

    // The column `pol` of every row of `tbl`, in table order; null as "".
    TMasRecord SpisRecord(const QString &pol, const QString &tbl);
    // Every row of a dish table, its twelve columns as texts.
    TMasRecord2 SpisBlud(const QString &tbl);
    // Columns `columns` of every row of `tbl`, in table order (null as "").
    // With `nonZero`, only the rows whose number text in that column reads as
    // a number other than 0.
    QVector<QStringList> readColumns(const QString &tbl, const QStringList &columns, const QString &nonZero = {});
    // Id of the first row whose `stlb` equals `nam`; empty on no match or error.
    QString ShitId(const QString &tbl, const QString &stlb, const QString &nam);
    // Cell `pole` of row `id`; chis = 1 normalises it as a number. Never fails:
    // any error gives "0" (chis = 1) or "".
    QString SchitDan(const QString &pole, const QString &tbl, int chis, const QString &id);
    void ZapisDan(const QString &tbl, const QString &stlb, const QString &dan, const QString &id);
    // ZapisDan into row `id`, adding the row first when the table lacks it.
    void writeOrInsert(const QString &tbl, const QString &stlb, const QString &dan, const QString &id);
    // Deletes the rows whose `column` equals `value`.
    void DelStrokTable(const QString &tbl, const QString &column, const QString &value);
    void DelTbl(const QString &nam);
    // New table `nam` with the columns, rows, ids and id counter of `obr`.
    void KopirTabl(const QString &nam, const QString &obr);
    int KolStrokTabl(const QString &nam);
    // Column names of a table, in table order.
    QStringList columns(const QString &tbl);
    void addTextColumn(const QString &tbl, const QString &column);
    void dropColumn(const QString &tbl, const QString &column);
    // Sets one column of every row.
    void setColumn(const QString &tbl, const QString &column, const QString &value);

private:
    Database &m_db;
};

// 1 if any of `values` equals `text` when both are lower-cased (Cyrillic included).
int PoiskPovtora(const QStringList &values, const QString &text);
// 1 if `s` holds a character outside digits, Latin and Cyrillic А–я letters,
// space and hyphen; the empty text gives 0.
int ZapretSimv(const QString &s);
