#pragma once

#include "core/calc/Calculations.h"

#include <QString>
#include <optional>

class Session;

// What storing a typed cell did, for the window to show.
struct CellEditResult
{
    bool stored = false; // a value was written (false: unchanged or refused)
    QString value;       // the stored text, when stored
    QString display;     // the cell's text after the edit
    bool dishChosen = false;
    QString dayCost; // the section's day cost, when a chosen dish's weight changed
    // Figures that followed the edit, as stored texts, for the cells that show them.
    QString requisitionSum;   // a price: the product's requisition sum
    QString requisitionTotal; // a price: the "Итого:" figure
    QString weightAll;        // a weight: the product's weight of all portions of the dish
    QString dishPrice;        // a weight: the dish's price of one portion
    QString quantity;         // a weight of a chosen dish: the product's section quantity
    QString sum;              // … and its section sum
};

// The typed values of the requisition and grammage grids: which cells take
// input, how each value is stored and which figures follow it. Each Enter is
// one transaction.
class CellEditing
{
public:
    explicit CellEditing(Session &session) : m_session(session) {}

    // Requisition columns that take input: "№", the name, the unit and the
    // current kind's price, stock-card number and markup.
    static bool isEditableRequisitionColumn(const QString &column);
    // Only the weight of one portion (grid column 3) takes input in the grammage grid.
    static bool isEditableGramColumn(int column) { return column == 3; }

    // Enter in the requisition: `column` of product `productId` of kind `kind`
    // (id `kindId`), the cell showing `oldText`, the editor holding `typed`.
    CellEditResult storeRequisitionCell(const QString &kind, const QString &kindId, const QString &productId,
                                        const QString &column, const QString &oldText, const QString &typed);
    // Enter in the grammage grid: the one-portion weight of product
    // `productId` in dish `dishId` of section `section` of kind `kind`.
    CellEditResult storeGramWeight(const QString &kind, const QString &section, const QString &dishId,
                                   const QString &productId, const QString &oldText, const QString &typed);

private:
    // The number a person typed, or nothing after saying why it is refused.
    std::optional<QString> readTyped(const QString &typed);
    void recomputeKindSections(const QString &kind, const QString &kindId);
    Session &m_session;
};
