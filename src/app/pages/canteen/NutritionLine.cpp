#include "NutritionLine.h"

#include "nutrition/NutritionCheck.h"

#include <QHBoxLayout>
#include <QLabel>

NutritionLine::NutritionLine(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("nutritionLine"));
    LabelPishch = new QLabel(this);
    LabelPishch->setObjectName(QStringLiteral("LabelPishch"));
    LabelDolya = new QLabel(this);
    LabelDolya->setObjectName(QStringLiteral("LabelDolya"));
    LabelDolya->setProperty("figure", true);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(LabelPishch);
    row->addWidget(LabelDolya);
    row->addStretch(1);
}

void NutritionLine::showNutrition(const KindNutrition &n)
{
    using F = NutritionCheck;
    LabelPishch->setText(
        QStringLiteral("%1 ккал · Б %2 · Ж %3 · У %4")
            .arg(F::figure(n.calories), F::figure(n.proteins), F::figure(n.fats), F::figure(n.carbohydrates)));
    LabelDolya->setText(F::figure(n.caloriesShare()) + QStringLiteral(" %"));
    const QString colour = !n.checked()     ? QStringLiteral("#0B3A66")
                           : n.insideBand() ? QStringLiteral("#2E7D32")
                                            : QStringLiteral("#C62828");
    LabelDolya->setStyleSheet(QStringLiteral("color:%1;").arg(colour));
    const QString hint = n.bandHint();
    LabelPishch->setToolTip(QStringLiteral("На одну порцию каждого выбранного блюда вида меню «%1»").arg(n.kind));
    LabelDolya->setToolTip(hint);
}

void NutritionLine::clear()
{
    LabelPishch->clear();
    LabelDolya->clear();
    LabelDolya->setToolTip(QString());
}
