#pragma once

#include <QGroupBox>
#include <QList>

class QComboBox;
class QLineEdit;
class WindowServices;

// "Раздел «Питание» на сайте": the fields of the resource index
// (findex.xlsx) — the links for parents' control of the school's food —
// kept in the general base whichever base is open, each stored on every
// edit like the other fields; the food-waste level from its list.
class FoodIndexGroup : public QGroupBox
{
    Q_OBJECT
public:
    FoodIndexGroup(WindowServices &window, QWidget *parent = nullptr);

    // One field per row of the file's column C, in the file's order.
    QList<QLineEdit *> fields;
    QComboBox *wasteBox;

    void reload();

private:
    void store(const QString &key, const QString &value);
    WindowServices &m_window;
};
