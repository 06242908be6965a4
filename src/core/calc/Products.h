#pragma once

#include "core/store/GridLoader.h"

#include <QHash>
#include <QString>
#include <QVector>

class Session;

// A product as a list shows it.
struct ProductRef
{
    QString id;
    QString name;
};

// Which grid a deletion came from: the requisition (the question says a
// recalculation follows, and it does) or the list of unused products.
enum class ProductGrid { Requisition, Unused };

// Products: one row in the requisition, in GB_obr and in every grammage table,
// always under one id. Adding, deleting and finding the unused ones; each
// command is one transaction.
class Products
{
public:
    explicit Products(Session &session) : m_session(session) {}

    // Adds the product to every product table in one transaction and returns
    // its id; an empty name is refused with its message (empty result).
    QString addProduct(const QString &name);
    // The grammage row of product `id` named `name` in table `table`.
    void addGramRow(const QString &table, const QString &name, const QString &id);

    // Deletes product `id` (named `prod` in the question) from the requisition,
    // GB_obr and every grammage table. all = 0 asks first; all = 1 does not.
    // From the requisition the dish prices of every kind are then recomputed
    // ("010000"), in the same transaction. Returns whether it was deleted.
    bool deleteProduct(ProductGrid sg, const QString &prod, const QString &id, int all);
    // "Удалить всё" of the unused list: asks once, then deletes every product
    // of `products` in one transaction and says "Готово". Returns whether it did.
    bool deleteProducts(const QVector<ProductRef> &products);

    // The products that no dish of any section of any kind uses (every dish
    // counts, chosen or not), in the order the requisition grid shows them
    // (kind id `kindId`, sort `sort`). Says "Неиспользуемых продуктов не
    // найдено" when there is none.
    QVector<ProductRef> unusedProducts(const QString &kindId, const GridSort &sort);

private:
    void deleteEverywhere(const QString &id);
    // Each product's total one-portion weight over every dish of every section.
    QHash<QString, double> usageTotals();
    Session &m_session;
};
