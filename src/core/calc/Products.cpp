#include "Products.h"

#include "Dialogue.h"
#include "Session.h"
#include "store/Database.h"
#include "store/SqlName.h"
#include "store/TableNames.h"
#include "store/Transaction.h"

namespace {

// INSERT of one row: `fixed` columns with their values, every other column but
// id set to "0"; `id` given explicitly when not empty.
void insertRow(Database &db, const QString &table, const QStringList &fixedColumns, const QStringList &fixedValues,
               const QString &id)
{
    QStringList names;
    QStringList marks;
    QStringList values;
    auto add = [&](const QString &column, const QString &value) {
        names << sqlName(column);
        values << value;
        marks << QStringLiteral("?%1").arg(values.size());
    };
    if (!id.isEmpty())
        add(QStringLiteral("id"), id);
    for (int i = 0; i < fixedColumns.size(); ++i)
        add(fixedColumns.at(i), fixedValues.at(i));
    for (const QString &column : db.columns(table))
        if (column != QLatin1String("id") && !fixedColumns.contains(column))
            add(column, QStringLiteral("0"));
    db.exec(QStringLiteral("INSERT INTO ") + sqlName(table) + QStringLiteral(" (") + names.join(QLatin1Char(','))
                + QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
            values);
}

} // namespace

QString Products::DobPoduct(const QString &name)
{
    if (name.isEmpty()) {
        m_session.dialogue().message(QStringLiteral("Поле материальные ценности не может быть пустым"));
        return {};
    }
    Database &db = m_session.db();
    Transaction t(db);
    insertRow(db, TableNames::kNakladnaya,
              {QStringLiteral("№"), QStringLiteral("Материальные ценности"), QStringLiteral("Единицы измерения"),
               QStringLiteral("Доп"), QStringLiteral("Доп2")},
              {QString(), name, QString(), QStringLiteral("0"), QStringLiteral("0")}, QString());
    const QString id = db.scalar(QStringLiteral("SELECT last_insert_rowid()"));
    Dob(TableNames::kGbObr, name, id);
    for (const QString &kind : m_session.kinds())
        for (const QString &section : m_session.sections(kind))
            Dob(TableNames::gramTable(kind, section), name, id);
    t.commit();
    return id;
}

void Products::Dob(const QString &nm, const QString &dan, const QString &id)
{
    insertRow(m_session.db(), nm,
              {QStringLiteral("Продукт"), QStringLiteral("Цена с наценкой"), QStringLiteral("Кол-во продуктов"),
               QStringLiteral("Сумма"), QStringLiteral("Доп")},
              {dan, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}, id);
}
