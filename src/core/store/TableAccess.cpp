#include "core/store/TableAccess.h"

#include "core/store/Database.h"
#include "core/store/NumberText.h"
#include "core/store/SqlName.h"
#include "core/store/StoreError.h"
#include "core/store/TableNames.h"
#include "core/store/Transaction.h"

TMasRecord TableAccess::SpisRecord(const QString &pol, const QString &tbl)
{
    const QueryResult r = m_db.query(QStringLiteral("SELECT ") + sqlName(pol) + QStringLiteral(" FROM ") +
                                     sqlName(tbl) + QStringLiteral(" ORDER BY rowid"));
    TMasRecord values;
    values.reserve(r.rows.size());
    for (const QStringList &row : r.rows)
        values << row.first();
    return values;
}

QVector<QStringList> TableAccess::readColumns(const QString &tbl, const QStringList &columns, const QString &nonZero)
{
    QStringList names;
    names.reserve(columns.size());
    for (const QString &c : columns)
        names << sqlName(c);
    const QString filter =
        nonZero.isEmpty() ? QString() : QStringLiteral(" WHERE num(") + sqlName(nonZero) + QStringLiteral(") <> 0");
    return m_db
        .query(QStringLiteral("SELECT ") + names.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + sqlName(tbl) +
               filter + QStringLiteral(" ORDER BY rowid"))
        .rows;
}

TMasRecord2 TableAccess::SpisBlud(const QString &tbl)
{
    return readColumns(tbl, TableNames::kDishColumns);
}

QString TableAccess::ShitId(const QString &tbl, const QString &stlb, const QString &nam)
{
    try {
        return m_db.scalar(QStringLiteral("SELECT \"id\" FROM ") + sqlName(tbl) + QStringLiteral(" WHERE ") +
                               sqlName(stlb) + QStringLiteral(" = ?1 ORDER BY rowid LIMIT 1"),
                           {nam});
    } catch (const StoreError &) {
        return {};
    }
}

QString TableAccess::SchitDan(const QString &pole, const QString &tbl, int chis, const QString &id)
{
    const QString fallback = chis == 1 ? QStringLiteral("0") : QString();
    bool ok = false;
    const qlonglong rowId = id.trimmed().toLongLong(&ok);
    if (!ok)
        return fallback;
    try {
        const QString value = m_db.scalar(QStringLiteral("SELECT ") + sqlName(pole) + QStringLiteral(" FROM ") +
                                              sqlName(tbl) + QStringLiteral(" WHERE id = ?1"),
                                          {QString::number(rowId)});
        return chis == 1 ? NumberText::chislo(value) : value;
    } catch (const StoreError &) {
        return fallback;
    }
}

void TableAccess::ZapisDan(const QString &tbl, const QString &stlb, const QString &dan, const QString &id)
{
    m_db.exec(QStringLiteral("UPDATE ") + sqlName(tbl) + QStringLiteral(" SET ") + sqlName(stlb) +
                  QStringLiteral("=?1 WHERE id=?2"),
              {dan, id});
}

void TableAccess::writeOrInsert(const QString &tbl, const QString &stlb, const QString &dan, const QString &id)
{
    const QString column = sqlName(stlb);
    m_db.exec(QStringLiteral("INSERT INTO ") + sqlName(tbl) + QStringLiteral(" (\"id\", ") + column +
                  QStringLiteral(") VALUES (?1, ?2) ON CONFLICT(\"id\") DO UPDATE SET ") + column +
                  QStringLiteral("=excluded.") + column,
              {id, dan});
}

void TableAccess::DelStrokTable(const QString &tbl, const QString &column, const QString &value)
{
    m_db.exec(QStringLiteral("DELETE FROM ") + sqlName(tbl) + QStringLiteral(" WHERE ") + sqlName(column) +
                  QStringLiteral("=?1"),
              {value});
}

void TableAccess::DelTbl(const QString &nam)
{
    m_db.exec(QStringLiteral("DROP TABLE ") + sqlName(nam));
}

void TableAccess::KopirTabl(const QString &nam, const QString &obr)
{
    Transaction t(m_db);
    const QueryResult info =
        m_db.query(QStringLiteral("SELECT name, type FROM pragma_table_info(?1) ORDER BY cid"), {obr});
    if (info.rows.isEmpty())
        throw StoreError(QStringLiteral("no such table: %1").arg(obr));
    QStringList defs;
    QStringList names;
    for (const QStringList &col : info.rows) {
        names << sqlName(col.at(0));
        if (col.at(0) == QLatin1String("id"))
            defs << QStringLiteral("\"id\" INTEGER PRIMARY KEY AUTOINCREMENT");
        else
            defs << sqlName(col.at(0)) + QLatin1Char(' ') + (col.at(1).isEmpty() ? QStringLiteral("TEXT") : col.at(1));
    }
    m_db.exec(QStringLiteral("CREATE TABLE ") + sqlName(nam) + QStringLiteral(" (") + defs.join(QLatin1Char(',')) +
              QLatin1Char(')'));
    const QString list = names.join(QLatin1Char(','));
    m_db.exec(QStringLiteral("INSERT INTO ") + sqlName(nam) + QStringLiteral(" (") + list +
              QStringLiteral(") SELECT ") + list + QStringLiteral(" FROM ") + sqlName(obr) +
              QStringLiteral(" ORDER BY rowid"));
    // The copy continues numbering where the source would.
    const QString seq = m_db.scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name=?1"), {obr});
    if (!seq.isEmpty()) {
        m_db.exec(QStringLiteral("DELETE FROM sqlite_sequence WHERE name=?1"), {nam});
        m_db.exec(QStringLiteral("INSERT INTO sqlite_sequence(name, seq) VALUES(?1, ?2)"), {nam, seq});
    }
    t.commit();
}

int TableAccess::KolStrokTabl(const QString &nam)
{
    return m_db.scalar(QStringLiteral("SELECT count(*) FROM ") + sqlName(nam)).toInt();
}

QStringList TableAccess::columns(const QString &tbl)
{
    return m_db.columns(tbl);
}

void TableAccess::addTextColumn(const QString &tbl, const QString &column)
{
    m_db.exec(QStringLiteral("ALTER TABLE ") + sqlName(tbl) + QStringLiteral(" ADD COLUMN ") + sqlName(column) +
              QStringLiteral(" TEXT"));
}

void TableAccess::dropColumn(const QString &tbl, const QString &column)
{
    m_db.exec(QStringLiteral("ALTER TABLE ") + sqlName(tbl) + QStringLiteral(" DROP COLUMN ") + sqlName(column));
}

void TableAccess::setColumn(const QString &tbl, const QString &column, const QString &value)
{
    m_db.exec(QStringLiteral("UPDATE ") + sqlName(tbl) + QStringLiteral(" SET ") + sqlName(column) +
                  QStringLiteral("=?1"),
              {value});
}

int PoiskPovtora(const QStringList &values, const QString &text)
{
    const QString wanted = text.toLower();
    for (const QString &v : values)
        if (v.toLower() == wanted)
            return 1;
    return 0;
}

int ZapretSimv(const QString &s)
{
    for (QChar c : s) {
        const char16_t u = c.unicode();
        const bool allowed = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == ' ' ||
                             u == '-' || (u >= 0x0410 && u <= 0x044F);
        if (!allowed)
            return 1;
    }
    return 0;
}
