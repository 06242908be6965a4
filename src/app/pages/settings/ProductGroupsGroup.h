#pragma once

#include <QGroupBox>

class QComboBox;
class QLabel;
class QToolButton;
class WindowServices;

// "Группа СанПиН": for the product chosen in its product box, the group of
// the daily food sets it counts in on the ration control sheet, each change
// stored at once in the open base. A group only suggested by the product's
// name is marked in the product box (italic, the tip «по названию») and by the
// label «По названию» until the user confirms it (the tick button) or chooses
// another.
class ProductGroupsGroup : public QGroupBox
{
    Q_OBJECT
public:
    ProductGroupsGroup(WindowServices &window, QWidget *parent = nullptr);

    QComboBox *productBox; // product (its id as the item's data)
    QComboBox *groupBox;   // "без группы", then the groups
    QLabel *groupLabel;    // "Группа", or "По названию" for a suggestion
    QToolButton *confirm;  // stores the suggested group as the user's

    // Refills the product box from the open base and shows the first product's group.
    void reload();
    // The tip of a product whose group is only suggested by its name.
    static QString suggestedTip();

private:
    void markItem(int index, bool fromName);
    void showProduct();
    void store();
    WindowServices &m_window;
};
