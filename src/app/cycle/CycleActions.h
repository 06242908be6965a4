#pragma once

#include <QObject>

class WindowServices;
class QMenu;

// "День цикла" (Img10, day mode): its submenus list the cycle days when they
// open — "Сохранить как день цикла" every number 1–30, the kept ones marked,
// "Заполнить из дня цикла" and "Удалить день цикла" the kept ones with the
// day they came from and their number of dishes (the dishes in the tooltip).
// The work is the core's CycleDays; after filling, the canteen page shows the
// new choice.
class CycleActions : public QObject
{
    Q_OBJECT
public:
    CycleActions(WindowServices &window, QObject *parent = nullptr);

    void fillSaveMenu();
    void fillApplyMenu();
    void fillDeleteMenu();
    void save(int number);
    void apply(int number);
    void remove(int number);

private:
    void fillKeptMenu(const char *objectName, void (CycleActions::*act)(int));
    QMenu *submenu(const char *objectName) const;
    WindowServices &m_window;
};
