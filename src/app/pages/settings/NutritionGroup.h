#pragma once

#include <QGroupBox>

class QComboBox;
class WindowServices;

// "Нормы питания": for the kind chosen in its kind box, which meal it is and
// the age group, each change stored at once for that kind in the open base.
class NutritionGroup : public QGroupBox
{
    Q_OBJECT
public:
    NutritionGroup(WindowServices &window, QWidget *parent = nullptr);

    QComboBox *nutritionKindBox; // kind
    QComboBox *mealBox;          // meal
    QComboBox *ageGroupBox;      // age group

    // Refills the kind box from the open base and shows the first kind's setting.
    void reload();

private:
    void showKind();
    void store();
    WindowServices &m_window;
};
