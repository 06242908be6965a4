#include "app/pages/settings/NutritionGroup.h"

#include "app/WindowServices.h"
#include "core/Session.h"
#include "core/menu/MenuStructure.h"
#include "core/nutrition/KindMeals.h"

#include <QComboBox>
#include <QFormLayout>

NutritionGroup::NutritionGroup(WindowServices &window, QWidget *parent)
    : QGroupBox(QStringLiteral("Нормы питания (СанПиН 2.3/2.4.3590-20)"), parent), m_window(window)
{
    setObjectName(QStringLiteral("GroupBoxPitanie"));
    ComboBoxPitVid = new QComboBox(this);
    ComboBoxPitVid->setObjectName(QStringLiteral("ComboBoxPitVid"));
    ComboBoxPriem = new QComboBox(this);
    ComboBoxPriem->setObjectName(QStringLiteral("ComboBoxPriem"));
    ComboBoxPriem->addItems(NutritionNorms::mealTexts());
    ComboBoxVozrast = new QComboBox(this);
    ComboBoxVozrast->setObjectName(QStringLiteral("ComboBoxVozrast"));
    ComboBoxVozrast->addItems(NutritionNorms::ageTexts());
    auto *form = new QFormLayout(this);
    form->setContentsMargins(10, 10, 10, 8);
    form->setVerticalSpacing(6);
    form->addRow(QStringLiteral("Вид меню"), ComboBoxPitVid);
    form->addRow(QStringLiteral("Приём пищи"), ComboBoxPriem);
    form->addRow(QStringLiteral("Возраст"), ComboBoxVozrast);
    connect(ComboBoxPitVid, &QComboBox::currentIndexChanged, this, [this] { m_window.run([this] { showKind(); }); });
    connect(ComboBoxPriem, &QComboBox::activated, this, &NutritionGroup::store);
    connect(ComboBoxVozrast, &QComboBox::activated, this, &NutritionGroup::store);
}

void NutritionGroup::reload()
{
    {
        const QSignalBlocker quiet(ComboBoxPitVid);
        ComboBoxPitVid->clear();
        ComboBoxPitVid->addItems(m_window.session().kinds());
    }
    setEnabled(ComboBoxPitVid->count() > 0);
    showKind();
}

void NutritionGroup::showKind()
{
    const QString kind = ComboBoxPitVid->currentText();
    KindMeals::Setting setting;
    if (!kind.isEmpty()) {
        Session &session = m_window.session();
        setting = KindMeals(session).of(MenuStructure(session).kindId(kind), kind);
    }
    ComboBoxPriem->setCurrentText(QString::fromUtf8(NutritionNorms::share(setting.meal).text));
    ComboBoxVozrast->setCurrentText(QString::fromUtf8(NutritionNorms::need(setting.age).text));
}

void NutritionGroup::store()
{
    const QString kind = ComboBoxPitVid->currentText();
    if (kind.isEmpty())
        return;
    KindMeals::Setting setting;
    setting.meal = NutritionNorms::mealFromText(ComboBoxPriem->currentText()).value_or(setting.meal);
    setting.age = NutritionNorms::ageFromText(ComboBoxVozrast->currentText()).value_or(setting.age);
    const bool stored = m_window.run([&] {
        Session &session = m_window.session();
        KindMeals(session).store(MenuStructure(session).kindId(kind), setting);
    });
    if (!stored)
        m_window.run([this] { showKind(); }); // the boxes show what the base holds
}
