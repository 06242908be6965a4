#include "app/ration/RationPeriodDialog.h"

#include "core/nutrition/NutritionNorms.h"
#include "core/ration/RationSheet.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {
QDateEdit *dateBox(const QDate &date, QWidget *parent)
{
    auto *box = new QDateEdit(date, parent);
    box->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    box->setCalendarPopup(true);
    return box;
}

QLineEdit *percentBox(double percent, const QString &name, QWidget *parent)
{
    auto *box = new QLineEdit(RationSheet::figure(percent, false), parent);
    box->setObjectName(name);
    return box;
}

QString mealText(NutritionNorms::Meal meal)
{
    return QString::fromUtf8(NutritionNorms::share(meal).text);
}
} // namespace

RationPeriodDialog::RationPeriodDialog(const QDate &lastDay, const RationSettings::Choice &choice, QWidget *parent)
    : QDialog(parent)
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
    // The program's own defaults until the canteen sets them.
    allowance = percentBox(choice.allowancePercent, QStringLiteral("EditRationAllowance"), this);
    form->addRow(QStringLiteral("Допустимое отклонение, ±%"), allowance);
    for (const NutritionNorms::Meal meal : RationSettings::meals()) {
        QLineEdit *box = percentBox(choice.mealPercent(meal), QStringLiteral("EditRationShare%1").arg(int(meal)), this);
        shares.insert(meal, box);
        form->addRow(QStringLiteral("Доля: %1, %").arg(mealText(meal)), box);
    }
    form->addRow(buttons);
}

std::optional<RationSettings::Choice> RationPeriodDialog::typedChoice(QString *wrong) const
{
    RationSettings::Choice choice;
    const std::optional<double> typedAllowance = RationSettings::parsePercent(allowance->text());
    if (!typedAllowance) {
        *wrong = QStringLiteral("допустимое отклонение «%1»").arg(allowance->text());
        return std::nullopt;
    }
    choice.allowancePercent = *typedAllowance;
    for (auto s = shares.cbegin(); s != shares.cend(); ++s) {
        const std::optional<double> percent = RationSettings::parsePercent(s.value()->text());
        if (!percent) {
            *wrong = QStringLiteral("доля приёма «%1» «%2»").arg(mealText(s.key()), s.value()->text());
            return std::nullopt;
        }
        choice.mealPercents.insert(s.key(), *percent);
    }
    return choice;
}
