#pragma once

#include "app/panels/OverlayPanel.h"

class QDateEdit;
class QPushButton;

// "Копировать меню ...": the source date "С даты ..." (DateEdit2), the target
// date "на дату ..." (DateEdit3), "Выполнить" (runButton) and a close picture (Image2).
class CopyMenuPanel : public OverlayPanel
{
    Q_OBJECT
public:
    explicit CopyMenuPanel(QWidget *parent);

    QDateEdit *DateEdit2;
    QDateEdit *DateEdit3;
    QPushButton *runButton;

signals:
    void executeClicked();
};
