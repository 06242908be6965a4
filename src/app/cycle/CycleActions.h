#pragma once

#include <QObject>

class MainWindow;
class QMenu;

// "День цикла" (Img10, day mode): its two submenus list the cycle days when
// they open — "Сохранить как день цикла" every number 1–14, the kept ones
// marked, "Заполнить из дня цикла" the kept ones. The work is the core's
// CycleDays; after filling, the canteen page shows the new choice.
class CycleActions : public QObject
{
    Q_OBJECT
public:
    CycleActions(MainWindow &window, QObject *parent = nullptr);

    void fillSaveMenu();
    void fillApplyMenu();
    void save(int number);
    void apply(int number);

private:
    QMenu *submenu(const char *objectName) const;
    MainWindow &m_window;
};
