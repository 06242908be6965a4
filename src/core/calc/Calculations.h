#pragma once

#include <QHash>
#include <QString>

class Session;

// Stored texts of one column by row id (product id or dish id): what a
// calculation wrote, for the window to show in the affected grid cells.
using TextsById = QHash<QString, QString>;

// Quantities and sums of a section's products after RaschetGramSumObs.
struct GramFigures
{
    TextsById quantity; // "Кол-во продуктов" by product id
    TextsById sum;      // "Сумма" by product id
};

// Requisition sums after RaschetSumNakl and the total under the grid.
struct NaklSums
{
    TextsById sum; // "Сумма_num_" + kind id by product id
    QString itogo; // the "Итого:" figure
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

    // "Цена с наценкой" of every product of section `pr` of kind `r` from the
    // price and markup of kind id `id_r`: price + price × markup / 100.
    void RaschetCenSNac(const QString &r, const QString &pr, const QString &id_r);
    // "Цена 1 п" of dish `dishId`, or of every dish of the section when it is
    // empty: the sum over all products of price with markup × weight of one
    // portion. Returns the new prices by dish id.
    TextsById RaschetCenBlud(const QString &r, const QString &pr, const QString &dishId = {});
    // Weights of all portions (one-portion weight × "Порций") of dish `id_bl`,
    // or of every dish when it is empty; of product `id` only when it is not
    // empty. Returns dish `id_bl`'s new weights by product id (nothing for
    // every dish).
    TextsById RaschetKolGram(const QString &r, const QString &pr, const QString &id_bl = {}, const QString &id = {});
    // "Кол-во продуктов" of every product from the chosen dishes, then "Сумма".
    GramFigures RaschetGramSumObs(const QString &r, const QString &pr);
    // "Сумма" of every product from its stored quantity and price with markup.
    TextsById RaschetSumObs_v_Gram(const QString &r, const QString &pr);
    // Requested and issued quantities and requisition sums of kind `r` (id
    // `id_r`) from the quantities of all its sections. A kind without sections
    // keeps its requisition columns as they are.
    void RaschetZatrebovanoSumm(const QString &r, const QString &id_r);
    // Requisition sum (requested × price without markup) of product `id`, or
    // of every product when it is empty, for kind id `id_r`; with the total.
    NaklSums RaschetSumNakl(const QString &id_r, const QString &id = {});
    // The sum of column `sltb` of table `tbl` (only the chosen dishes with
    // blud_itogo = 1), rounded on its decimal value to the money precision of
    // the working state and formatted for display, zero shown.
    QString Itogo(const QString &tbl, const QString &sltb, int blud_itogo);

    // Price with markup of every product for kind id `id_r`, as stored texts.
    TextsById pricesWithMarkup(const QString &id_r);

private:
    Session &m_session;
};
