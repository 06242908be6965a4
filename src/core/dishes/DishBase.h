#pragma once

#include <QString>

class Session;

// Dishes of a section: the dish table rows and their two grammage columns.
class DishBase
{
public:
    explicit DishBase(Session &session) : m_session(session) {}

    static constexpr int kMaxDishes = 120;

    // Adds a dish to section `pr` of kind `r` with the new-dish values and its
    // two grammage columns at "0"; returns its id, or empty (with the reason
    // told through the dialogue) when refused. One transaction.
    QString addDish(const QString &r, const QString &pr, const QString &name);
    // The dish's two grammage columns, every row "0".
    void DobStolb(const QString &r, const QString &pr, const QString &dishId);

private:
    Session &m_session;
};
