#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <span>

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

    explicit SectionSheet(Database &db) : m_db(db) {}

    // Reads section `section` of kind `kind`: the dish rows and the grammage
    // rows with the columns of the dishes asked for (`dishId` with
    // Dishes::One). A dish id unknown to the dish table reads no dish. Loading
    // again, another section too, reuses the memory of the last load.
    void load(const QString &kind, const QString &section, Dishes dishes, const QString &dishId = {});

    // "Цена с наценкой" of every product found in `byProductId`.
    void setPricesWithMarkup(const QHash<QString, QString> &byProductId);
    // "Цена 1 п" of every loaded dish: the sum over all products of price with
    // markup × weight of one portion; "Доп" keeps the last dish's products.
    void computeDishPrices();
    // Weight of all portions of every loaded dish, of product `productId` only
    // when it is not empty.
    void computeAllPortionsWeights(const QString &productId = {});
    // "Кол-во продуктов" from the loaded chosen dishes, then "Сумма".
    void computeTotals();
    // "Сумма" = "Кол-во продуктов" × "Цена с наценкой".
    void computeSums();

    // Writes the changed texts back. Runs inside the caller's transaction.
    void save();

    // Results as stored texts.
    QStringList dishIds() const;
    QString dishPrice(const QString &dishId) const;
    QHash<QString, QString> weightsAll(const QString &dishId) const;
    QHash<QString, QString> quantities() const;
    QHash<QString, QString> sums() const;

private:
    // Where a cell's UTF-8 text lies in the section's text buffer.
    struct Text
    {
        quint32 offset = 0;
        quint32 size = 0;
    };
    // A loaded grammage column. Its values are read from the texts the first
    // time a step needs them (many columns are only ever overwritten).
    struct Column
    {
        QString name;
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

    void loadDishes();
    void loadCells();
    void readRow(std::span<const QByteArrayView> cells);
    Text keep(QByteArrayView utf8);
    QByteArrayView bytes(Text text) const;
    // Cell `row` of loaded column `column`; column -1 is the row's product id.
    Text &cell(int column, int row) { return m_cells[row * (m_columns.size() + 1) + column + 1]; }
    const Text &cell(int column, int row) const { return m_cells.at(row * (m_columns.size() + 1) + column + 1); }
    std::span<const double> values(int column) const;
    void setText(int column, int row, QByteArrayView utf8);
    void setValue(int column, int row, double value);
    QHash<QString, QString> columnTexts(int column) const;
    const Dish *findDish(const QString &dishId) const;

    Database &m_db;
    QString m_dishTable;
    QString m_gramTable;
    QVector<Dish> m_dishes;
    QVector<QString> m_productIds;
    QVector<Column> m_columns;
    // Every cell, row by row: the product id, then the loaded columns. A
    // section holds some hundred thousand cells, too many for a string each:
    // their UTF-8 texts lie one after another in m_texts, where texts written
    // over stay behind until the next load.
    QVector<Text> m_cells;
    QByteArray m_texts;
    // The values of the parsed columns, column after column.
    mutable QVector<double> m_values;
    QVector<bool> m_rowChanged;
};
