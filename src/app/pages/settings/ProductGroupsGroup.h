#pragma once

#include <QGroupBox>

class QComboBox;
class WindowServices;

// "Группа СанПиН": for the product chosen in its product box, the group of
// the daily food sets it counts in on the ration control sheet, each change
// stored at once in the open base.
class ProductGroupsGroup : public QGroupBox
{
    Q_OBJECT
public:
    ProductGroupsGroup(WindowServices &window, QWidget *parent = nullptr);

    QComboBox *ComboBoxProdukt; // product (its id as the item's data)
    QComboBox *ComboBoxGruppa;  // "без группы", then the groups

    // Refills the product box from the open base and shows the first product's group.
    void reload();

private:
    void showProduct();
    void store();
    WindowServices &m_window;
};
