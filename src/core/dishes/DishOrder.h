#pragma once

#include <QString>

class Session;

// Reordering the dish list: dragging one dish onto another exchanges their
// places, that is everything but their ids, grammage columns included.
class DishOrder
{
public:
    explicit DishOrder(Session &session) : m_session(session) {}

    // Exchanges dishes `id1` and `id2` of section `section` of kind `kind` in one transaction.
    void exchange(const QString &kind, const QString &section, const QString &id1, const QString &id2);

    // The dish grid row under a mouse y of the grid (rows 23 apart); the
    // division truncates toward zero, so a few pixels above row 0 are row 0.
    static int rowAt(double y);

private:
    Session &m_session;
};
