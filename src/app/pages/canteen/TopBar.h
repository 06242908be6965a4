#pragma once

#include <QWidget>

class ActionButtons;
class PopupMenu;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QRadioButton;

// The top bar of the canteen page (88 high): the groups "Дата",
// "Меню", "Действия", "Сортировать", "Сортировать граммовку" side by side,
// and the mode label at the right.
class TopBar : public QWidget
{
    Q_OBJECT
public:
    explicit TopBar(QWidget *parent = nullptr);

    // "Дата" (dateGroup): the main date field and its weekday label.
    QGroupBox *dateGroup;
    QDateEdit *dateField;
    QLabel *weekdayLabel;
    // "Меню": kind and section selectors.
    QGroupBox *menuGroup;
    QComboBox *kindBox;
    QComboBox *sectionBox;
    // "Действия" (GroupBox2), the print button's menu and the menu of "День
    // цикла" with its two submenus "Сохранить как день цикла" and "Заполнить
    // из дня цикла" (filled with the cycle days when they open).
    ActionButtons *actions;
    PopupMenu *printMenu;
    PopupMenu *cycleMenu;
    // "Сортировать" (requisition) and "Сортировать граммовку".
    QGroupBox *requisitionSortGroup;
    QComboBox *requisitionSortBox;
    QRadioButton *requisitionAscending;
    QRadioButton *requisitionDescending;
    QGroupBox *gramSortGroup;
    QComboBox *gramSortBox;
    QRadioButton *gramAscending;
    QRadioButton *gramDescending;
    // "ОБЩАЯ\rБАЗА" or "РЕДАКТИРОВАНИЕ\rДНЯ".
    QLabel *modeLabel;

    // Which sort group the bar shows: at most one, the one of the grid in sight.
    enum class SortGroup { None, Requisition, Gram };
    void showSortGroup(SortGroup which);
    // The mode label for the general base (false) or a day base (true).
    void showMode(bool dayMode);
    // The date field is enabled only in general-base mode.
    void showActionButtons(int reg, bool dayBaseExists);

private:
    QGroupBox *makeSortGroup(const QString &title, const QString &name, int width, const QStringList &items,
                             QComboBox *&box, QRadioButton *&up, QRadioButton *&down, const QString &boxName,
                             const QString &upName, const QString &downName);
};
