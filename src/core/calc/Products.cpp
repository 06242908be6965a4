#include "core/calc/Products.h"

#include "core/Dialogue.h"
#include "core/Session.h"
#include "core/calc/CellNumbers.h"
#include "core/calc/ProgressEnd.h"
#include "core/calc/Recalculation.h"
#include "core/calc/RequisitionOrder.h"
#include "core/store/Database.h"
#include "core/store/SqlName.h"
#include "core/store/TableNames.h"
#include "core/store/Transaction.h"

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
    db.exec(QStringLiteral("INSERT INTO ") + sqlName(table) + QStringLiteral(" (") + names.join(QLatin1Char(',')) +
                QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
            values);
}

} // namespace

QString Products::addProduct(const QString &name)
{
    if (name.isEmpty()) {
        m_session.dialogue().message(QStringLiteral("Поле материальные ценности не может быть пустым"));
        return {};
    }
    Database &db = m_session.db();
    Transaction t(db, QStringLiteral("Новый продукт «%1»").arg(name));
    insertRow(db, TableNames::kRequisitionTable,
              {QStringLiteral("№"), QStringLiteral("Материальные ценности"), QStringLiteral("Единицы измерения"),
               QStringLiteral("Доп"), QStringLiteral("Доп2")},
              {QString(), name, QString(), QStringLiteral("0"), QStringLiteral("0")}, QString());
    const QString id = db.scalar(QStringLiteral("SELECT last_insert_rowid()"));
    addGramRow(TableNames::kGramTemplateTable, name, id);
    for (const QString &kind : m_session.kinds())
        for (const QString &section : m_session.sections(kind))
            addGramRow(TableNames::gramTable(kind, section), name, id);
    t.commit();
    return id;
}

void Products::addGramRow(const QString &table, const QString &name, const QString &id)
{
    insertRow(m_session.db(), table,
              {QStringLiteral("Продукт"), QStringLiteral("Цена с наценкой"), QStringLiteral("Кол-во продуктов"),
               QStringLiteral("Сумма"), QStringLiteral("Доп")},
              {name, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}, id);
}

void Products::deleteEverywhere(const QString &id)
{
    TableAccess &tables = m_session.tables();
    const QString column = QStringLiteral("id");
    tables.deleteRowsWhere(TableName{TableNames::kRequisitionTable}, ColumnName{column}, id);
    tables.deleteRowsWhere(TableName{TableNames::kGramTemplateTable}, ColumnName{column}, id);
    for (const QString &kind : m_session.kinds())
        for (const QString &section : m_session.sections(kind))
            tables.deleteRowsWhere(TableName{TableNames::gramTable(kind, section)}, ColumnName{column}, id);
}

bool Products::deleteProduct(ProductGrid sg, const QString &prod, const QString &id, int all)
{
    const QString tail =
        sg == ProductGrid::Requisition ? QStringLiteral(" и будет произведен перерасчет базы") : QString();
    if (all != 1 && !m_session.dialogue().ask(QStringLiteral("Удалить продукт \r") + prod + QStringLiteral("?") +
                                              QStringLiteral("\r") +
                                              QStringLiteral("Продукт будет удален из всех разделов") + tail))
        return false;
    Transaction t(m_session.db(), QStringLiteral("Удаление продукта «%1»").arg(prod));
    deleteEverywhere(id);
    if (sg == ProductGrid::Requisition)
        Recalculation(m_session).runSteps(QStringLiteral("010000"), QString());
    t.commit();
    return true;
}

bool Products::deleteProducts(const QVector<ProductRef> &products)
{
    if (!m_session.dialogue().ask(
            QStringLiteral("Удалить все найденные продукты?\rПродукты будут удалены из всех разделов")))
        return false;
    Transaction t(m_session.db(), QStringLiteral("Удаление неиспользуемых продуктов"));
    for (const ProductRef &product : products)
        deleteProduct(ProductGrid::Unused, product.name, product.id, 1);
    t.commit();
    m_session.dialogue().message(QStringLiteral("Готово"));
    return true;
}

QHash<QString, double> Products::usageTotals()
{
    Database &db = m_session.db();
    Dialogue &dialogue = m_session.dialogue();
    ProgressEnd progressEnd(dialogue);
    // Each product's one-portion weights summed over every dish of a section,
    // then over the sections, each partial sum kept as a stored text would be.
    QHash<QString, double> usage;
    for (const QString &kind : m_session.kinds()) {
        for (const QString &section : m_session.sections(kind)) {
            dialogue.progress(QStringLiteral("Поиск продуктов\rРаздел: ") + kind + QStringLiteral("\r") +
                              QStringLiteral("Подраздел: ") + section);
            QStringList columns = {sqlName(QStringLiteral("id"))};
            for (const QString &dishId : m_session.tables().columnValues(
                     TableName{TableNames::dishTable(kind, section)}, ColumnName{QStringLiteral("id")}))
                columns << sqlName(TableNames::dishColumn(dishId, 1));
            const QueryResult rows = db.query(QStringLiteral("SELECT ") + columns.join(QLatin1Char(',')) +
                                              QStringLiteral(" FROM ") + sqlName(TableNames::gramTable(kind, section)));
            for (const QStringList &row : rows.rows) {
                double inSection = 0;
                for (int c = 1; c < row.size(); ++c)
                    inSection = c == 1 ? CellNumbers::read(row.at(c)) : inSection + CellNumbers::read(row.at(c));
                double &total = usage[row.at(0)];
                total = CellNumbers::roundTrip(total + CellNumbers::roundTrip(inSection));
            }
        }
    }
    return usage;
}

QVector<ProductRef> Products::unusedProducts(const QString &kindId, const GridSort &sort)
{
    Database &db = m_session.db();
    Transaction t(db);
    const QHash<QString, double> usage = usageTotals();
    QVector<ProductRef> unused;
    for (const QStringList &row : requisitionInGridOrder(db, kindId, sort).rows)
        if (usage.value(row.at(0)) == 0)
            unused.append({row.at(0), row.at(1)});
    t.commit();
    if (unused.isEmpty())
        m_session.dialogue().message(QStringLiteral("Неиспользуемых продуктов не найдено"));
    return unused;
}
