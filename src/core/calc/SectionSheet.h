#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

class Database;

// One section's dishes and grammage rows read once into memory. The
// calculations run here in C++ on the decimal values of the stored texts,
// step by step as the single statements would, each result kept as the text
// the store holds for it; save() then writes back only the rows whose texts
// changed. Used by the calculations of one section and by the whole-base
// recalculation, which runs all its steps of a section on one sheet.
class SectionSheet
{
public:
    // Which dishes' grammage columns are read.
    enum class Dishes { None, All, Chosen, One };

    SectionSheet(Database &db, const QString &kind, const QString &section);

    // Reads the dish rows and the grammage rows with the columns of the dishes
    // asked for (`dishId` with Dishes::One). A dish id unknown to the dish table
    // reads no dish.
    void load(Dishes dishes, const QString &dishId = {});

    // "Цена с наценкой" of every product found in `byProductId`.
    void cenSNac(const QHash<QString, QString> &byProductId);
    // "Цена 1 п" of every loaded dish: the sum over all products of price with
    // markup × weight of one portion; "Доп" keeps the last dish's products.
    void cenBlud();
    // Weight of all portions of every loaded dish, of product `productId` only
    // when it is not empty.
    void kolGram(const QString &productId = {});
    // "Кол-во продуктов" from the loaded chosen dishes, then "Сумма".
    void gramSumObs();
    // "Сумма" = "Кол-во продуктов" × "Цена с наценкой".
    void sumObs();

    // Writes the changed texts back. Runs inside the caller's transaction.
    void save();

    // Results as stored texts.
    QStringList dishIds() const;
    QString dishPrice(const QString &dishId) const;
    QHash<QString, QString> weightsAll(const QString &dishId) const;
    QHash<QString, QString> quantities() const;
    QHash<QString, QString> sums() const;

private:
    // The stored texts of a column; their values are read from the texts the
    // first time a step needs them (many columns are only ever overwritten).
    struct Column
    {
        QString name;
        QVector<QString> text;
        mutable QVector<double> value;
        mutable bool parsed = false;
        bool written = false;
    };
    struct Dish
    {
        QString id;
        QString chosen;
        double portions = 0;
        QString price;
        bool priceChanged = false;
        int weightOne = -1; // column index of "_num_1", -1 when not loaded
        int weightAll = -1; // column index of "_num_2"
    };
    enum Fixed { PriceWithMarkup, Quantity, Sum, Scratch, FixedCount };

    static const QVector<double> &values(const Column &column);
    void setText(Column &column, int row, const QString &text);
    void setValue(Column &column, int row, double value);
    QHash<QString, QString> columnTexts(const Column &column) const;
    const Dish *findDish(const QString &dishId) const;

    Database &m_db;
    QString m_dishTable;
    QString m_gramTable;
    QVector<Dish> m_dishes;
    QVector<QString> m_productIds;
    QVector<Column> m_columns;
    QVector<bool> m_rowChanged;
};
