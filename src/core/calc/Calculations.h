#pragma once

#include <QHash>
#include <QString>

class Session;

// Stored texts of one column by row id (product id or dish id): what a
// calculation wrote, for the window to show in the affected grid cells.
using TextsById = QHash<QString, QString>;

// Quantities and sums of a section's products after computeSectionTotals.
struct GramFigures
{
    TextsById quantity; // "Кол-во продуктов" by product id
    TextsById sum;      // "Сумма" by product id
};

// Which rows a column total adds up.
enum class TotalOver { AllRows, ChosenDishes };

// Requisition sums after computeRequisitionSums and the total under the grid.
struct RequisitionSums
{
    TextsById sum; // "Сумма_num_" + kind id by product id
    QString total; // the "Итого:" figure
};

// The cost and quantity calculations that tie prices, markups, weights,
// portions and chosen dishes together. Every operation names its kind,
// section and dish; each runs as one transaction (a savepoint inside a larger
// command) and computes on the decimal values of the stored texts, storing
// every result as the normalised text of its double. Results the window may
// show are returned; nothing here knows about grids.
class Calculations
{
public:
    explicit Calculations(Session &session) : m_session(session) {}

    // "Цена с наценкой" of every product of section `section` of kind `kind` from the
    // price and markup of kind id `kindId`: price + price × markup / 100.
    void computePricesWithMarkup(const QString &kind, const QString &section, const QString &kindId);
    // "Цена 1 п" of dish `dishId`, or of every dish of the section when it is
    // empty: the sum over all products of price with markup × weight of one
    // portion. Returns the new prices by dish id.
    TextsById computeDishPrices(const QString &kind, const QString &section, const QString &dishId = {});
    // Weights of all portions (one-portion weight × "Порций") of dish `dishId`,
    // or of every dish when it is empty; of product `id` only when it is not
    // empty. Returns dish `dishId`'s new weights by product id (nothing for
    // every dish).
    TextsById computeAllPortionsWeights(const QString &kind, const QString &section, const QString &dishId = {},
                                        const QString &id = {});
    // "Кол-во продуктов" of every product from the chosen dishes, then "Сумма".
    GramFigures computeSectionTotals(const QString &kind, const QString &section);
    // "Сумма" of every product from its stored quantity and price with markup.
    TextsById computeProductSums(const QString &kind, const QString &section);
    // Requested and issued quantities and requisition sums of kind `kind` (id
    // `kindId`) from the quantities of all its sections. A kind without sections
    // keeps its requisition columns as they are.
    void computeRequestedQuantities(const QString &kind, const QString &kindId);
    // Requisition sum (requested × price without markup) of product `id`, or
    // of every product when it is empty, for kind id `kindId`; with the total.
    RequisitionSums computeRequisitionSums(const QString &kindId, const QString &id = {});
    // The sum of a column of a table, rounded on its decimal value to the
    // money precision of the working state and formatted for display, zero shown.
    QString total(const QString &table, const QString &column, TotalOver over = TotalOver::AllRows);

    // Price with markup of every product for kind id `kindId`, as stored texts.
    TextsById pricesWithMarkup(const QString &kindId);

private:
    Session &m_session;
};
