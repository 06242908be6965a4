#pragma once

#include "core/calc/Calculations.h"

#include <QString>

class Session;

// What choosing changed, for the window to show.
struct ChoiceResult
{
    QString dayCost;    // the day's cost of the section, formatted with the money precision
    GramFigures totals; // the section's product quantities and sums
};

// Choosing dishes for the day: one dish, all dishes of a section, or
// cancelling the choice for a whole kind. Each command is one transaction.
class DishChoice
{
public:
    explicit DishChoice(Session &session) : m_session(session) {}

    // Dish `id` chosen ("1") or not ("0").
    ChoiceResult setChosen(const QString &kind, const QString &section, const QString &id, bool chosen);
    // Every dish of the section set to `value` ("0" or "1").
    ChoiceResult chooseAllDishes(const QString &kind, const QString &section, const QString &value);
    // "Отменить выбор блюд": no dish of any section of kind `kind` stays chosen,
    // then the section totals and the requisition are recomputed.
    void cancelKindChoice(const QString &kind);

    // Itogo of "Цена 1 п" over the chosen dishes of the section.
    QString dayCost(const QString &kind, const QString &section);

private:
    Session &m_session;
};
