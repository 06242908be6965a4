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

    // Mas_chbx_Change: dish `id` chosen ("1") or not ("0").
    ChoiceResult setChosen(const QString &r, const QString &pr, const QString &id, bool chosen);
    // ViborBlud: every dish of the section set to `znach` ("0" or "1").
    ChoiceResult ViborBlud(const QString &r, const QString &pr, const QString &znach);
    // "Отменить выбор блюд": no dish of any section of kind `r` stays chosen,
    // then the section totals and the requisition are recomputed.
    void cancelKindChoice(const QString &r);

    // Itogo of "Цена 1 п" over the chosen dishes of the section.
    QString dayCost(const QString &r, const QString &pr);

private:
    Session &m_session;
};
