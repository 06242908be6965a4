#pragma once

#include <QObject>
#include <functional>

class CanteenPage;
class NameListModel;

// The commands of the requisition grid's menu: products added
// through the name dialog and deleted with their question, the unused
// products found and deleted from their panel, cancelling the kind's choice
// of dishes and the bulk commands "Пересчитать базу", "Убрать наценку" and
// "Счёт по порядку"; and "Целое кол-во продуктов" of the grammage grid's
// menu. Each runs as one command with the window locked.
class RequisitionActions : public QObject
{
    Q_OBJECT
public:
    explicit RequisitionActions(CanteenPage &page);

    void addProduct();                 // "Добавить"
    void deleteProduct();              // "Удалить"
    void showUnusedProducts();         // "Неиспользуемые продукты"
    void deleteSelectedProducts();     // "Удалить выделенное"
    void deleteAllProducts();          // "Удалить всё"
    void closeUnusedProducts();        // the unused list's close picture
    void unchooseDishes();             // "Отменить выбор блюд"
    void recalculateBase();            // "Пересчитать базу"
    void removeMarkup();               // "Убрать наценку"
    void countInOrder();               // "Счёт по порядку"
    void roundRequisitionQuantities(); // "Целое кол-во продуктов"

private:
    void connectControls();
    // What the requisition's commands share: the editor taken away, `work`
    // run as one locked command (only on a grid with rows when `needsRows`),
    // the grid reloaded when `work` says it changed something.
    void runCommand(const std::function<bool()> &work, bool needsRows = true);

    CanteenPage &m_page;
    NameListModel *m_unusedModel;
};
