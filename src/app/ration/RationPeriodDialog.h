#pragma once

#include "core/ration/RationSettings.h"

#include <QDialog>
#include <QMap>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

// "Ведомость контроля за рационом": the period and the age group of the
// sheet, and the canteen's choices it is judged by: the allowed deviation and
// each meal's share of the day.
class RationPeriodDialog : public QDialog
{
    Q_OBJECT
public:
    // The period ends on `lastDay` and starts two weeks before it.
    RationPeriodDialog(const QDate &lastDay, const RationSettings::Choice &choice, QWidget *parent = nullptr);

    // The choice as typed, or the first field that is no percent (as
    // "label «text»") in `wrong`.
    std::optional<RationSettings::Choice> typedChoice(QString *wrong) const;

    QDateEdit *from;
    QDateEdit *to;
    QComboBox *age;
    QLineEdit *allowance;
    QMap<NutritionNorms::Meal, QLineEdit *> shares;
    QPushButton *make;
};
