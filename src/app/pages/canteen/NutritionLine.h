#pragma once

#include <QWidget>

class QLabel;
struct KindNutrition;

// The line under the dish list beside the day's cost: what one portion of
// each chosen dish of the kind gives (ккал, Б, Ж, У) and the energy's share
// of the daily need, green inside the meal's band and red outside it, with
// the band in the tooltip.
class NutritionLine : public QWidget
{
    Q_OBJECT
public:
    explicit NutritionLine(QWidget *parent = nullptr);

    QLabel *LabelPishch; // the totals
    QLabel *LabelDolya;  // the share of the daily need

    void showNutrition(const KindNutrition &n);
    void clear();
};
