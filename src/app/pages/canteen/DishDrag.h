#pragma once

#include <QObject>

class CanteenPage;
class QMouseEvent;

// Reordering the dish list by dragging one dish onto another: the press
// takes the dish under the mouse, the drag hint "Перетаскивание блюда" with
// its name follows the mouse, and the release on another row exchanges the
// two dishes (everything but their ids, grammage columns included, in one
// transaction). Presses on the check boxes choose dishes and drag nothing.
class DishDrag : public QObject
{
    Q_OBJECT
public:
    explicit DishDrag(CanteenPage &page);

    bool dragging() const { return m_dragging; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A dish is pressed, dragged over the list and dropped onto another.
    void pressOnDish(QMouseEvent *event);
    void moveOverDishes(QMouseEvent *event);
    void dropOnDish(QMouseEvent *event);
    // The grid row under a viewport y, whatever the scroll position.
    int rowAt(int viewportY) const;
    void exchange(int y1, int y2);

    CanteenPage &m_page;
    bool m_dragging = false;
    int m_dragRow = -1;
};
