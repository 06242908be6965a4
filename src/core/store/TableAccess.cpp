/*
 * Reads and writes tables and columns whose names come from the data, each name quoted by sqlName
 * and each value bound as a parameter. Reads return rows in rowid order. storedCell and findId
 * turn engine errors into nothing found, and readCell and readNumber build on storedCell with
 * their own defaults. copyTable runs all its steps in one Transaction of its own. Two free helpers
 * test names: a list match that ignores case, and a check against a fixed set of allowed
 * characters.
 */
#include "core/store/TableAccess.h"

#include "core/store/Database.h"
#include "core/store/NumberText.h"
#include "core/store/SqlName.h"
#include "core/store/StoreError.h"
#include "core/store/TableNames.h"
#include "core/store/Transaction.h"

#include <optional>

QStringList TableAccess::columnValues(const TableName &table, const ColumnName &column)
{
    const QueryResult r = m_db.query(QStringLiteral("SELECT ") + sqlName(column.text) + QStringLiteral(" FROM ") +
                                     sqlName(table.text) + QStringLiteral(" ORDER BY rowid"));
    QStringList values;
    values.reserve(r.rows.size());
    for (const QStringList &row : r.rows)
        values << row.first();
    return values;
}

QVector<QStringList> TableAccess::select(const TableName &table, const QStringList &columns, const QString &filter)
{
    QStringList names;
    names.reserve(columns.size());
    for (const QString &c : columns)
        names << sqlName(c);
    // The filter is added as written, so it must be a whole clause starting with a space, as
    // readColumns builds it.
    return m_db
        .query(QStringLiteral("SELECT ") + names.join(QLatin1Char(',')) + QStringLiteral(" FROM ") +
               sqlName(table.text) + filter + QStringLiteral(" ORDER BY rowid"))
        .rows;
}

QVector<QStringList> TableAccess::readColumns(const TableName &table, const QStringList &columns)
{
    return select(table, columns, {});
}

QVector<QStringList> TableAccess::readColumns(const TableName &table, const QStringList &columns,
                                              const ColumnName &nonZero)
{
    // For example, nonZero "Сумма" adds ` WHERE num("Сумма") <> 0`, leaving out rows whose value
    // counts as zero.
    return select(table, columns, QStringLiteral(" WHERE num(") + sqlName(nonZero.text) + QStringLiteral(") <> 0"));
}

QVector<QStringList> TableAccess::dishRows(const TableName &table)
{
    return readColumns(table, TableNames::kDishColumns);
}

QString TableAccess::findId(const TableName &table, const ColumnName &column, const QString &value)
{
    try {
        // The first matching row by rowid wins; a failing query, for instance on a missing column,
        // gives empty text.
        return m_db.scalar(QStringLiteral("SELECT \"id\" FROM ") + sqlName(table.text) + QStringLiteral(" WHERE ") +
                               sqlName(column.text) + QStringLiteral(" = ?1 ORDER BY rowid LIMIT 1"),
                           {value});
    } catch (const StoreError &) {
        return {};
    }
}

std::optional<QString> TableAccess::storedCell(const TableName &table, const ColumnName &column, const QString &rowId)
{
    bool ok = false;
    // The id must be a whole number once trimmed: " 12 " is bound as "12", while "12a" returns
    // nothing without any query.
    const qlonglong id = rowId.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    try {
        return m_db.scalar(QStringLiteral("SELECT ") + sqlName(column.text) + QStringLiteral(" FROM ") +
                               sqlName(table.text) + QStringLiteral(" WHERE id = ?1"),
                           {QString::number(id)});
    } catch (const StoreError &) {
        return std::nullopt;
    }
}

QString TableAccess::readCell(const TableName &table, const ColumnName &column, const QString &rowId)
{
    // A missing or unreadable cell reads as empty text, the same as a cell that stores empty text.
    return storedCell(table, column, rowId).value_or(QString());
}

QString TableAccess::readNumber(const TableName &table, const ColumnName &column, const QString &rowId)
{
    const std::optional<QString> value = storedCell(table, column, rowId);
    // A missing or unreadable cell reads as "0"; anything else goes through
    // NumberText::normalized.
    return value ? NumberText::normalized(*value) : QStringLiteral("0");
}

void TableAccess::writeCell(const TableName &table, const ColumnName &column, const QString &rowId,
                            const QString &value)
{
    // A row id that matches no row changes nothing and raises no error.
    m_db.exec(QStringLiteral("UPDATE ") + sqlName(table.text) + QStringLiteral(" SET ") + sqlName(column.text) +
                  QStringLiteral("=?1 WHERE id=?2"),
              {value, rowId});
}

void TableAccess::writeOrInsert(const TableName &table, const ColumnName &column, const QString &rowId,
                                const QString &value)
{
    const QString name = sqlName(column.text);
    // An id that does not exist yet gets a new row holding only this column; an existing row has
    // just this column overwritten. The upsert needs "id" to be unique.
    m_db.exec(QStringLiteral("INSERT INTO ") + sqlName(table.text) + QStringLiteral(" (\"id\", ") + name +
                  QStringLiteral(") VALUES (?1, ?2) ON CONFLICT(\"id\") DO UPDATE SET ") + name +
                  QStringLiteral("=excluded.") + name,
              {rowId, value});
}

void TableAccess::deleteRowsWhere(const TableName &table, const ColumnName &column, const QString &value)
{
    // Every row whose column equals the value is removed, and none if no row matches.
    m_db.exec(QStringLiteral("DELETE FROM ") + sqlName(table.text) + QStringLiteral(" WHERE ") + sqlName(column.text) +
                  QStringLiteral("=?1"),
              {value});
}

void TableAccess::dropTable(const TableName &table)
{
    m_db.exec(QStringLiteral("DROP TABLE ") + sqlName(table.text));
}

void TableAccess::copyTable(const TableName &source, const TableName &copy)
{
    // Every step runs inside t, which is committed only after the last one.
    Transaction t(m_db);
    const QueryResult info =
        m_db.query(QStringLiteral("SELECT name, type FROM pragma_table_info(?1) ORDER BY cid"), {source.text});
    if (info.rows.isEmpty())
        throw StoreError(QStringLiteral("no such table: %1").arg(source.text));
    QStringList defs;
    QStringList names;
    for (const QStringList &col : info.rows) {
        names << sqlName(col.at(0));
        // A column named id always becomes INTEGER PRIMARY KEY AUTOINCREMENT; other columns keep
        // their declared type, or TEXT if they had none. Constraints and defaults are not carried
        // over.
        if (col.at(0) == QLatin1String("id"))
            defs << QStringLiteral("\"id\" INTEGER PRIMARY KEY AUTOINCREMENT");
        else
            defs << sqlName(col.at(0)) + QLatin1Char(' ') + (col.at(1).isEmpty() ? QStringLiteral("TEXT") : col.at(1));
    }
    m_db.exec(QStringLiteral("CREATE TABLE ") + sqlName(copy.text) + QStringLiteral(" (") +
              defs.join(QLatin1Char(',')) + QLatin1Char(')'));
    const QString list = names.join(QLatin1Char(','));
    // Ids are copied explicitly, so every row keeps its id.
    m_db.exec(QStringLiteral("INSERT INTO ") + sqlName(copy.text) + QStringLiteral(" (") + list +
              QStringLiteral(") SELECT ") + list + QStringLiteral(" FROM ") + sqlName(source.text) +
              QStringLiteral(" ORDER BY rowid"));
    // The copy continues numbering where the source would.
    const QString seq = m_db.scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name=?1"), {source.text});
    if (!seq.isEmpty()) {
        // The insert above may already have made a counter for the copy, so it is removed before
        // the source's value is written.
        m_db.exec(QStringLiteral("DELETE FROM sqlite_sequence WHERE name=?1"), {copy.text});
        m_db.exec(QStringLiteral("INSERT INTO sqlite_sequence(name, seq) VALUES(?1, ?2)"), {copy.text, seq});
    }
    t.commit();
}

int TableAccess::rowCount(const TableName &table)
{
    // An unreadable count gives 0.
    return m_db.scalar(QStringLiteral("SELECT count(*) FROM ") + sqlName(table.text)).toInt();
}

QStringList TableAccess::columns(const TableName &table)
{
    return m_db.columns(table.text);
}

void TableAccess::addTextColumn(const TableName &table, const ColumnName &column)
{
    m_db.exec(QStringLiteral("ALTER TABLE ") + sqlName(table.text) + QStringLiteral(" ADD COLUMN ") +
              sqlName(column.text) + QStringLiteral(" TEXT"));
}

void TableAccess::dropColumn(const TableName &table, const ColumnName &column)
{
    m_db.exec(QStringLiteral("ALTER TABLE ") + sqlName(table.text) + QStringLiteral(" DROP COLUMN ") +
              sqlName(column.text));
}

void TableAccess::setColumn(const TableName &table, const ColumnName &column, const QString &value)
{
    // No WHERE clause: every row of the table gets the value.
    m_db.exec(QStringLiteral("UPDATE ") + sqlName(table.text) + QStringLiteral(" SET ") + sqlName(column.text) +
                  QStringLiteral("=?1"),
              {value});
}

bool containsIgnoringCase(const QStringList &values, const QString &text)
{
    // Case is folded with toLower on both sides, so "Хлеб" matches "хлеб".
    const QString wanted = text.toLower();
    for (const QString &v : values)
        if (v.toLower() == wanted)
            return true;
    return false;
}

bool hasForbiddenCharacter(const QString &s)
{
    for (QChar c : s) {
        const char16_t u = c.unicode();
        // Allowed are ASCII digits and Latin letters, space, hyphen and U+0410 to U+044F, the
        // basic Cyrillic capitals and small letters, which leaves out Ё and ё. "Суп-2" passes;
        // "Щи_1" fails on the underscore. An empty string has nothing forbidden.
        const bool allowed = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == ' ' ||
                             u == '-' || (u >= 0x0410 && u <= 0x044F);
        if (!allowed)
            return true;
    }
    return false;
}
