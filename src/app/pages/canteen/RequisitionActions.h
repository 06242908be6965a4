#pragma once

#include <QObject>
#include <functional>

class CanteenPage;
class NameListModel;

// The commands of the requisition grid's menu (PMNakl): products added
// through the name dialog and deleted with their question, the unused
// products found and deleted from their panel, cancelling the kind's choice
// of dishes and the bulk commands "Пересчитать базу", "Убрать наценку" and
// "Счёт по порядку"; and "Целое кол-во продуктов" of the grammage grid's
// menu (PMGramBlud). Each runs as one command with the window locked.
class RequisitionActions : public QObject
{
    Q_OBJECT
public:
    explicit RequisitionActions(CanteenPage &page);

    void MenuItem7Click();  // "Добавить"
    void MenuItem3Click();  // "Удалить"
    void MenuItem17Click(); // "Неиспользуемые продукты"
    void Button10Click();   // "Удалить выделенное"
    void Button11Click();   // "Удалить всё"
    void Image1Click();     // the unused list's close picture
    void MenuItem14Click(); // "Отменить выбор блюд"
    void MenuItem28Click(); // "Пересчитать базу"
    void MenuItem12Click(); // "Убрать наценку"
    void MenuItem13Click(); // "Счёт по порядку"
    void MenuItem26Click(); // "Целое кол-во продуктов"

private:
    void connectControls();
    // What the requisition's commands share: the editor taken away, `work`
    // run as one locked command (only on a grid with rows when `needsRows`),
    // the grid reloaded when `work` says it changed something.
    void runCommand(const std::function<bool()> &work, bool needsRows = true);

    CanteenPage &m_page;
    NameListModel *m_unusedModel;
};
