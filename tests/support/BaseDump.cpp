#include "BaseDump.h"

#include "core/store/Database.h"
#include "core/store/SqlName.h"

#include <QStringList>

std::string dumpTable(Database &db, const QString &table)
{
    // The columns are named in the statement: a cached "SELECT *" would not
    // see columns added or dropped since it was first prepared.
    QStringList names;
    for (const QStringList &row : db.query(QStringLiteral("SELECT name FROM pragma_table_info(?1)"), {table}).rows)
        names << sqlName(row.first());
    const QueryResult r = db.query(QStringLiteral("SELECT ") + names.join(QLatin1Char(',')) + QStringLiteral(" FROM ") +
                                   sqlName(table) + QStringLiteral(" ORDER BY rowid"));
    QString text = names.join(QLatin1Char('|')) + QLatin1Char('\n');
    for (const QStringList &row : r.rows)
        text += row.join(QLatin1Char('|')) + QLatin1Char('\n');
    return text.toStdString();
}

std::string dumpBase(Database &db)
{
    std::string text;
    const QueryResult tables =
        db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"));
    for (const QStringList &t : tables.rows)
        text += "== " + t.first().toStdString() + '\n' + dumpTable(db, t.first());
    return text;
}

QStringList tablesNamed(Database &db, const QString &part)
{
    QStringList names;
    const QueryResult tables =
        db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"));
    for (const QStringList &t : tables.rows)
        if (t.first().contains(part))
            names << t.first();
    return names;
}
