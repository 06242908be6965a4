#pragma once

#include "OverlayPanel.h"

class QPushButton;
class GridView;

// "Список неиспользуемых продуктов": the grid SGNeisp and the buttons
// "Удалить выделенное" and "Удалить всё"; a close picture. Its search and
// deletions belong to the product module.
class UnusedProductsPanel : public OverlayPanel
{
    Q_OBJECT
public:
    explicit UnusedProductsPanel(QWidget *parent);

    GridView *SGNeisp;
    QPushButton *deleteSelected;
    QPushButton *deleteAll;
};
