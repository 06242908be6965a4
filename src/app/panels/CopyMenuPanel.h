#pragma once

#include "app/panels/OverlayPanel.h"

class QDateEdit;
class QPushButton;

// "Копировать меню ...": the source date "С даты ..." (sourceDateField), the target
// date "на дату ..." (targetDateField), "Выполнить" (runButton) and a close picture (object name "Image2").
class CopyMenuPanel : public OverlayPanel
{
    Q_OBJECT
public:
    explicit CopyMenuPanel(QWidget *parent);

    QDateEdit *sourceDateField;
    QDateEdit *targetDateField;
    QPushButton *runButton;

signals:
    void executeClicked();
};
