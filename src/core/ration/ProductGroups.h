#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

class Database;

// Which group of the daily food sets each product of a base belongs to, kept
// in the table GruppaSanPiN (row id = the product's id), made when a group is
// first stored; day menus copy it with the base. The group is a fact the user
// states; for a product without a stored row the name rules only suggest one
// (fromName), and every screen that uses it says so until the user confirms
// or changes it. Reading never changes the base.
class ProductGroups
{
public:
    static inline const QString kTable = QStringLiteral("GruppaSanPiN");

    struct Product
    {
        QString id;
        QString name;
        std::optional<int> group; // index into FoodSets::kFoodSets; none: no group
        bool fromName = false;    // suggested by the name, not stored: unconfirmed
    };

    explicit ProductGroups(Database &db) : m_db(db) {}

    // Every product of the base in table order with its group.
    QList<Product> all();
    // The groups stored in the base, by product name (what another base,
    // with other ids, can match); a stored "без группы" is nothing.
    QHash<QString, std::optional<int>> storedByName();
    // Stores the product's group (nothing: no group) in one transaction.
    void store(const QString &productId, std::optional<int> group);

private:
    Database &m_db;
};
