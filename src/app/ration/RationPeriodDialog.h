#pragma once

#include <QDialog>

class QComboBox;
class QDateEdit;
class QPushButton;

// "Ведомость контроля за рационом": the period and the age group of the sheet.
class RationPeriodDialog : public QDialog
{
    Q_OBJECT
public:
    // The period ends on `lastDay` and starts two weeks before it.
    RationPeriodDialog(const QDate &lastDay, QWidget *parent = nullptr);

    QDateEdit *from;
    QDateEdit *to;
    QComboBox *age;
    QPushButton *make;
};
