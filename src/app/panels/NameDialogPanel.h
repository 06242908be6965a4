#pragma once

#include "OverlayPanel.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The name dialog Rct_DobBludo: its heading (Label6) tells the mode; the name
// field EditDobBlud or the kind box ComboBoxCopyPodR; "Сохранить" (Button3)
// and "Отмена" (Button2). The hidden labels carry the mode's state from
// opening to saving; the openers and savers belong to the dish and menu modules.
class NameDialogPanel : public OverlayPanel
{
    Q_OBJECT
public:
    explicit NameDialogPanel(QWidget *parent);

    QLineEdit *EditDobBlud;
    QComboBox *ComboBoxCopyPodR;
    QPushButton *Button3;
    QPushButton *Button2;
    QLabel *Label23;
    QLabel *Label24;
    QLabel *Label57;
    QLabel *Label59;
    QLabel *Label60;
};
