#pragma once

#include <QLabel>

// "Перетаскивание блюда": the hint bar shown while a dish is dragged, white
// on light blue, 215 × 25.
class DragHintPanel : public QLabel
{
    Q_OBJECT
public:
    explicit DragHintPanel(QWidget *parent);
};
