#pragma once

class PopupMenu;
class QWidget;

// The popup menus of the window with their entries and pictures. Their
// handlers are connected by the modules that own the commands.
namespace ContextMenus {

// Kinds grid: "Переименовать", "Копировать", "Удалить".
PopupMenu *makeKindsMenu(QWidget *parent);
// Sections grid: the same three entries.
PopupMenu *makeSectionsMenu(QWidget *parent);
// Requisition grid and its in-grid editor.
PopupMenu *makeRequisitionMenu(QWidget *parent);
// Dish grid, with the submenu "Калькуляционная карточка".
PopupMenu *makeDishMenu(QWidget *parent);
// Grammage grid: "Целое кол-во продуктов".
PopupMenu *makeGramMenu(QWidget *parent);
// The print button's menu: "Открыть папку с ..." and "Печатать" (MenuItem21),
// whose entries the section list rebuilds.
PopupMenu *makePrintMenu(QWidget *parent);
// The menu of "День цикла": the submenus "Сохранить как день цикла" and
// "Заполнить из дня цикла", filled with the cycle days when they open.
PopupMenu *makeCycleMenu(QWidget *parent);

} // namespace ContextMenus
