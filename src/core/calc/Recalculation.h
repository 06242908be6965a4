#pragma once

#include "core/store/GridLoader.h"

#include <QString>

class Session;

// What a whole-base recalculation did that the window must show.
struct RecalculationResult
{
    bool requisitionRecomputed = false; // step 6 ran: reload the requisition grid
};

// The outcome of "Целое кол-во продуктов" for the window's cells.
struct WholeQuantityResult
{
    bool done = false;
    QString weightOne; // the product's new one-portion weight
    QString weightAll; // its weight of all portions, the whole number T
    QString dishPrice; // the dish's new "Цена 1 п"
    bool dishChosen = false;
    QString quantity; // the product's "Кол-во продуктов" (when the dish is chosen)
    QString sum;      // the product's "Сумма" (when the dish is chosen)
};

// The whole-base recalculation and the bulk commands built on it. Each
// command is one transaction: an engine error rolls all of it back (the
// pending-recalculation flag included) and reaches the caller as StoreError.
// Progress goes through the session's dialogue; the window locks itself while
// a command runs.
class Recalculation
{
public:
    explicit Recalculation(Session &session) : m_session(session) {}

    // `steps` is six flags ("1" on, anything else off) for the
    // steps "Цена с наценкой", "Цена блюда", "Вес нескольких порций", "Общие
    // количество подуктов и сумму", "Общая сумма блюд" (run for every section
    // of kind `onlyKind`, or of every kind when it is empty) and
    // "Затребовано и сумма в накладной" (once, for `currentKind`, or the
    // session's current kind when that is empty). Always clears the
    // pending-recalculation flag.
    RecalculationResult runSteps(const QString &steps, const QString &onlyKind, const QString &currentKind = {});

    // Steps 1–5 for one section only, inside the caller's transaction: a new
    // or copied section gets its kind's prices with markup at once.
    void recalcSection(const QString &kind, const QString &section);

    // "Пересчитать базу": refuses an empty requisition, asks, then runs
    // "111101" for all kinds. Returns whether it ran.
    bool recalculateBase(const QString &currentKind);
    // "Убрать наценку": every product's markup for kind `kind` becomes "0", then
    // "110010" for that kind. False (nothing done) on an empty requisition.
    bool removeMarkup(const QString &kind);
    // "Счёт по порядку": numbers the products 1, 2, … into "№" in the order the
    // requisition grid shows them (kind id `kindId`, sort `sort`). Returns how
    // many were numbered.
    int numberInOrder(const QString &kindId, const GridSort &sort);
    // "Целое кол-во продуктов" for product `productId` of dish `dishId` in
    // section `section` of kind `kind`, with the portions as typed in the portions box.
    // Says why through the dialogue when it refuses.
    WholeQuantityResult roundToWholeQuantity(const QString &kind, const QString &section, const QString &dishId,
                                             const QString &productId, const QString &portionsText);

private:
    Session &m_session;
};
