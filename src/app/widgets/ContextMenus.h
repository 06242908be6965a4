#pragma once

class PopupMenu;
class QWidget;

// The popup menus of the window with their entries and pictures. Their
// handlers are connected by the modules that own the commands.
namespace ContextMenus {

// Kinds grid: "Переименовать", "Копировать", "Удалить".
PopupMenu *makePMRazd(QWidget *parent);
// Sections grid: the same three entries.
PopupMenu *makePMPodRazd(QWidget *parent);
// Requisition grid and its in-grid editor.
PopupMenu *makePMNakl(QWidget *parent);
// Dish grid, with the submenu "Калькуляционная карточка".
PopupMenu *makePMBludSpis(QWidget *parent);
// Grammage grid: "Целое кол-во продуктов".
PopupMenu *makePMGramBlud(QWidget *parent);
// The print button's menu: "Открыть папку с ..." and "Печатать" (MenuItem21),
// whose entries the section list rebuilds.
PopupMenu *makePMPrint(QWidget *parent);
// The menu of "День цикла": the submenus "Сохранить как день цикла" and
// "Заполнить из дня цикла", filled with the cycle days when they open.
PopupMenu *makePMCycle(QWidget *parent);

} // namespace ContextMenus
