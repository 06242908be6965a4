#include "RationPeriodDialog.h"

#include "nutrition/NutritionNorms.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>

namespace {
QDateEdit *dateBox(const QDate &date, QWidget *parent)
{
    auto *box = new QDateEdit(date, parent);
    box->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    box->setCalendarPopup(true);
    return box;
}
} // namespace

RationPeriodDialog::RationPeriodDialog(const QDate &lastDay, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RationPeriodDialog"));
    setWindowTitle(QStringLiteral("Ведомость контроля за рационом"));
    from = dateBox(lastDay.addDays(-13), this);
    from->setObjectName(QStringLiteral("DateRationFrom"));
    to = dateBox(lastDay, this);
    to->setObjectName(QStringLiteral("DateRationTo"));
    age = new QComboBox(this);
    age->setObjectName(QStringLiteral("ComboRationAge"));
    age->addItems(NutritionNorms::ageTexts());
    auto *buttons = new QDialogButtonBox(this);
    make = buttons->addButton(QStringLiteral("Составить"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("С"), from);
    form->addRow(QStringLiteral("По"), to);
    form->addRow(QStringLiteral("Возраст"), age);
    form->addRow(buttons);
}
