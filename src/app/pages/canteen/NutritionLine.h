#pragma once

#include <QWidget>

class QLabel;
struct KindNutrition;

// The line under the dish list beside the day's cost: what one portion of
// each chosen dish of the kind gives (ккал, Б, Ж, У) and the share of the
// daily need of energy and of each nutrient, each green inside the meal's
// band and red outside it, with the band in its tooltip.
class NutritionLine : public QWidget
{
    Q_OBJECT
public:
    explicit NutritionLine(QWidget *parent = nullptr);

    QLabel *nutritionTotalsLabel;    // the totals
    QLabel *energyShareLabel;        // the energy's share of the daily need; "нет блюд" when nothing is chosen
    QLabel *proteinsShareLabel;      // "Б 10,5 %"
    QLabel *fatsShareLabel;          // "Ж 9,2 %"
    QLabel *carbohydratesShareLabel; // "У 15,6 %"

    void showNutrition(const KindNutrition &n);
    // A base without kinds says so.
    void showNoKinds();
    void clear();

private:
    QLabel *shareLabel(const char *objectName);
};
