/*
 * Builds a two-row widget, with the totals label on top and the four share labels in a row below,
 * and fills them from a KindNutrition. Each share label takes its text from
 * NutritionCheck::figure, its colour from colourOf and its tooltip from bandHint. With no dishes
 * chosen, only the energy label stays visible, and it reads "нет блюд". clear empties the text and
 * tooltip of all five labels, and showNoKinds clears them before writing its message into the
 * totals label.
 */
#include "app/pages/canteen/NutritionLine.h"

#include "core/nutrition/NutritionCheck.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Unjudged figures get the first colour whatever their value; judged figures are green inside this
// nutrient's band and red outside it.
QString colourOf(const KindNutrition &n, Nutrient figure)
{
    if (!n.judged())
        return QStringLiteral("#0B3A66");
    return n.insideBand(figure) ? QStringLiteral("#2E7D32") : QStringLiteral("#C62828");
}
} // namespace

NutritionLine::NutritionLine(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("nutritionLine"));
    nutritionTotalsLabel = new QLabel(this);
    nutritionTotalsLabel->setObjectName(QStringLiteral("LabelPishch"));
    energyShareLabel = shareLabel("LabelDolya");
    proteinsShareLabel = shareLabel("LabelDolyaB");
    fatsShareLabel = shareLabel("LabelDolyaZh");
    // All four share labels are made the same way and differ only in object name.
    carbohydratesShareLabel = shareLabel("LabelDolyaU");
    // The figures on one line and their shares of the norm under them: on
    // one line together they are wider than the dish list.
    auto *lines = new QVBoxLayout(this);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    lines->addWidget(nutritionTotalsLabel);
    auto *shares = new QHBoxLayout;
    shares->setSpacing(8);
    for (QLabel *label : {energyShareLabel, proteinsShareLabel, fatsShareLabel, carbohydratesShareLabel})
        shares->addWidget(label);
    shares->addStretch(1);
    lines->addLayout(shares);
}

QLabel *NutritionLine::shareLabel(const char *objectName)
{
    auto *label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setProperty("figure", true);
    return label;
}

void NutritionLine::showNutrition(const KindNutrition &n)
{
    using F = NutritionCheck;
    nutritionTotalsLabel->setText(
        QStringLiteral("%1 ккал · Б %2 · Ж %3 · У %4")
            .arg(F::figure(n.calories), F::figure(n.proteins), F::figure(n.fats), F::figure(n.carbohydrates)));
    nutritionTotalsLabel->setToolTip(
        QStringLiteral("На одну порцию каждого выбранного блюда вида меню «%1»").arg(n.kind));
    // Each row ties a label to its nutrient and to the letter put before its percentage; energy
    // gets no letter, so it reads like "10,5 %" while proteins read "Б 10,5 %".
    const struct
    {
        QLabel *label;
        Nutrient figure;
        QString prefix;
    } shares[] = {{energyShareLabel, Nutrient::Calories, QString()},
                  {proteinsShareLabel, Nutrient::Proteins, QStringLiteral("Б ")},
                  {fatsShareLabel, Nutrient::Fats, QStringLiteral("Ж ")},
                  {carbohydratesShareLabel, Nutrient::Carbohydrates, QStringLiteral("У ")}};
    for (const auto &s : shares) {
        s.label->setText(s.prefix + F::figure(n.share(s.figure)) + QStringLiteral(" %"));
        // setStyleSheet replaces the label's whole style sheet on every call, so a colour from an
        // earlier call never lingers.
        s.label->setStyleSheet(QStringLiteral("color:%1;").arg(colourOf(n, s.figure)));
        s.label->setToolTip(n.bandHint(s.figure));
        // While no dish is chosen every share label is hidden here; the block below brings the
        // energy label back with its own text.
        s.label->setVisible(n.dishes > 0);
    }
    if (n.dishes == 0) {
        // Nothing chosen is no shortfall: there is nothing to judge yet.
        energyShareLabel->setText(QStringLiteral("нет блюд"));
        energyShareLabel->setVisible(true);
    }
}

void NutritionLine::showNoKinds()
{
    // The share labels stay empty, so only the totals label says anything.
    clear();
    nutritionTotalsLabel->setText(QStringLiteral("В базе нет видов меню"));
}

void NutritionLine::clear()
{
    for (QLabel *label :
         {nutritionTotalsLabel, energyShareLabel, proteinsShareLabel, fatsShareLabel, carbohydratesShareLabel}) {
        label->clear();
        label->setToolTip(QString());
    }
}
