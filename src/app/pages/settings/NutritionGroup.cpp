/*
 * Shows and stores, for each menu kind, its meal and age group from NutritionNorms through
 * KindMeals. reload refills the kind box from the session's kinds with signals blocked, then calls
 * showKind for the current kind. Changing the kind shows that kind's setting. A user choice in
 * either the meal box or the age box stores the values of both boxes together.
 */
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
    nutritionKindBox = new QComboBox(this);
    nutritionKindBox->setObjectName(QStringLiteral("ComboBoxPitVid"));
    mealBox = new QComboBox(this);
    mealBox->setObjectName(QStringLiteral("ComboBoxPriem"));
    // The meal and age boxes hold NutritionNorms texts, and showKind and store match items by
    // text, so the two sets of texts must agree.
    mealBox->addItems(NutritionNorms::mealTexts());
    ageGroupBox = new QComboBox(this);
    ageGroupBox->setObjectName(QStringLiteral("ComboBoxVozrast"));
    ageGroupBox->addItems(NutritionNorms::ageTexts());
    auto *form = new QFormLayout(this);
    form->setContentsMargins(10, 10, 10, 8);
    form->setVerticalSpacing(6);
    form->addRow(QStringLiteral("Вид меню"), nutritionKindBox);
    form->addRow(QStringLiteral("Приём пищи"), mealBox);
    form->addRow(QStringLiteral("Возраст"), ageGroupBox);
    // currentIndexChanged also fires on a change made in code, so reload blocks it while refilling
    // and then calls showKind itself.
    connect(nutritionKindBox, &QComboBox::currentIndexChanged, this, [this] { m_window.run([this] { showKind(); }); });
    // activated fires only on a user choice, so showKind setting the text stores nothing.
    connect(mealBox, &QComboBox::activated, this, &NutritionGroup::store);
    connect(ageGroupBox, &QComboBox::activated, this, &NutritionGroup::store);
}

void NutritionGroup::reload()
{
    {
        const QSignalBlocker quiet(nutritionKindBox);
        nutritionKindBox->clear();
        nutritionKindBox->addItems(m_window.session().kinds());
    }
    // With no kinds in the base the whole group is disabled.
    setEnabled(nutritionKindBox->count() > 0);
    showKind();
}

void NutritionGroup::showKind()
{
    const QString kind = nutritionKindBox->currentText();
    // A default setting is shown when there is no kind to read.
    KindMeals::Setting setting;
    if (!kind.isEmpty()) {
        Session &session = m_window.session();
        setting = KindMeals(session).of(MenuStructure(session).kindId(kind), kind);
    }
    mealBox->setCurrentText(QString::fromUtf8(NutritionNorms::share(setting.meal).text));
    ageGroupBox->setCurrentText(QString::fromUtf8(NutritionNorms::need(setting.age).text));
}

void NutritionGroup::store()
{
    const QString kind = nutritionKindBox->currentText();
    if (kind.isEmpty())
        return;
    KindMeals::Setting setting;
    // A text that is not recognised keeps the default setting's value for that part.
    setting.meal = NutritionNorms::mealFromText(mealBox->currentText()).value_or(setting.meal);
    setting.age = NutritionNorms::ageFromText(ageGroupBox->currentText()).value_or(setting.age);
    // Meal and age are written together, taken from whatever both boxes show now.
    const bool stored = m_window.run([&] {
        Session &session = m_window.session();
        KindMeals(session).store(MenuStructure(session).kindId(kind), setting);
    });
    if (!stored)
        m_window.run([this] { showKind(); }); // the boxes show what the base holds
}
