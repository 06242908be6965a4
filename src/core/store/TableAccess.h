#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>
#include <utility>

class Database;

// The name of a stored table. Built explicitly, so that a table and a column
// passed in each other's place do not compile.
struct TableName
{
    explicit TableName(QString name) : text(std::move(name)) {}
    QString text;
};

// The name of a column of a stored table.
struct ColumnName
{
    explicit ColumnName(QString name) : text(std::move(name)) {}
    QString text;
};

// The table access operations every module uses. Names are quoted, values bound.
// Every operation takes the table first, then the column, then the row id, then the value.
class TableAccess
{
public:
    explicit TableAccess(Database &db) : m_db(db) {}

    Database &db() { return m_db; }

    // The column of every row of the table, in table order; null as "".
    QStringList columnValues(const TableName &table, const ColumnName &column);
    // Every row of a dish table, its twelve columns as texts.
    QVector<QStringList> dishRows(const TableName &table);
    // Columns `columns` of every row of the table, in table order (null as "").
    // With `nonZero`, only the rows whose number text in that column reads as
    // a number other than 0.
    QVector<QStringList> readColumns(const TableName &table, const QStringList &columns);
    QVector<QStringList> readColumns(const TableName &table, const QStringList &columns, const ColumnName &nonZero);
    // Id of the first row whose column equals `value`; empty on no match or error.
    QString findId(const TableName &table, const ColumnName &column, const QString &value);
    // One cell of row `rowId`. Never fails: any error gives "".
    QString readCell(const TableName &table, const ColumnName &column, const QString &rowId);
    // One cell normalised as a number. Never fails: any error gives "0".
    QString readNumber(const TableName &table, const ColumnName &column, const QString &rowId);
    void writeCell(const TableName &table, const ColumnName &column, const QString &rowId, const QString &value);
    // writeCell into row `rowId`, adding the row first when the table lacks it.
    void writeOrInsert(const TableName &table, const ColumnName &column, const QString &rowId, const QString &value);
    // Deletes the rows whose column equals `value`.
    void deleteRowsWhere(const TableName &table, const ColumnName &column, const QString &value);
    void dropTable(const TableName &table);
    // New table `copy` with the columns, rows, ids and id counter of `source`.
    void copyTable(const TableName &source, const TableName &copy);
    int rowCount(const TableName &table);
    // Column names of a table, in table order.
    QStringList columns(const TableName &table);
    void addTextColumn(const TableName &table, const ColumnName &column);
    void dropColumn(const TableName &table, const ColumnName &column);
    // Sets one column of every row.
    void setColumn(const TableName &table, const ColumnName &column, const QString &value);

private:
    QVector<QStringList> select(const TableName &table, const QStringList &columns, const QString &filter);
    // The cell, or nothing when the id, table or column is not there.
    std::optional<QString> storedCell(const TableName &table, const ColumnName &column, const QString &rowId);

    Database &m_db;
};

// Whether any of `values` equals `text` when both are lower-cased (Cyrillic included).
bool containsIgnoringCase(const QStringList &values, const QString &text);
// Whether `s` holds a character outside digits, Latin and Cyrillic А–я letters,
// space and hyphen; the empty text holds none.
bool hasForbiddenCharacter(const QString &s);
