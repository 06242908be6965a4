#pragma once

#include <QWidget>

class ActionButtons;
class PopupMenu;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QRadioButton;

// The top bar of the canteen page (Rct_Top_menu, 88 high): the groups "Дата",
// "Меню", "Действия", "Сортировать", "Сортировать граммовку" side by side,
// and the mode label at the right. Controls carry the window's names.
class TopBar : public QWidget
{
    Q_OBJECT
public:
    explicit TopBar(QWidget *parent = nullptr);

    // "Дата" (GroupBox1): the main date field and its weekday label.
    QGroupBox *GroupBox1;
    QDateEdit *DateEdit1;
    QLabel *Label4;
    // "Меню": kind and section selectors.
    QGroupBox *GroupBoxMenu;
    QComboBox *ComboBoxRazdel;
    QComboBox *ComboBoxPodRazdel;
    // "Действия" (GroupBox2), the print button's menu and the menu of "День
    // цикла" with its two submenus "Сохранить как день цикла" and "Заполнить
    // из дня цикла" (filled with the cycle days when they open).
    ActionButtons *actions;
    PopupMenu *PMPrint;
    PopupMenu *PMCycle;
    // "Сортировать" (requisition) and "Сортировать граммовку".
    QGroupBox *GroupBSortNakl;
    QComboBox *ComboBSortNakl;
    QRadioButton *RBSortNakl1;
    QRadioButton *RBSortNakl2;
    QGroupBox *GroupBSortGram;
    QComboBox *ComboBSortGram;
    QRadioButton *RBSortGram1;
    QRadioButton *RBSortGram2;
    // "ОБЩАЯ\rБАЗА" or "РЕДАКТИРОВАНИЕ\rДНЯ".
    QLabel *LabelStatRedakt;

    // Which sort group the bar shows: at most one, the one of the grid in sight.
    enum class SortGroup { None, Requisition, Gram };
    void showSortGroup(SortGroup which);
    // The mode label for the general base (false) or a day base (true).
    void showMode(bool dayMode);
    // The date field is enabled only in general-base mode.
    void KnopPokaz(int reg, bool dayBaseExists);

private:
    QGroupBox *makeSortGroup(const QString &title, const QString &name, int width, const QStringList &items,
                             QComboBox *&box, QRadioButton *&up, QRadioButton *&down, const QString &boxName,
                             const QString &upName, const QString &downName);
};
