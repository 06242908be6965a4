#pragma once

#include "app/panels/OverlayPanel.h"
#include "core/calc/Products.h"

#include <QVector>

class GridModel;
class GridView;
class QPushButton;

// "Список неиспользуемых продуктов": the grid unusedGrid (the hidden id and the
// name, in the order of the requisition grid) and the buttons "Удалить
// выделенное" (Button10) and "Удалить всё" (Button11); a close picture
// (Image1). The deletions belong to the requisition's commands; the panel
// keeps the listed products and takes a row off when asked.
class UnusedProductsPanel : public OverlayPanel
{
    Q_OBJECT
public:
    explicit UnusedProductsPanel(QWidget *parent);

    GridView *unusedGrid;
    QPushButton *deleteSelected;
    QPushButton *deleteAll;

    // The model that shows the list (the window's, made once a base is open).
    void setModel(GridModel *model);
    // Fills the list and pops the panel up.
    void showProducts(const QVector<ProductRef> &products);
    const QVector<ProductRef> &products() const { return m_products; }
    // The selected row; -1 when none.
    int selectedRow() const;
    // Takes a row off the list; the rows under it move up and the same place stays selected.
    void removeRow(int row);

private:
    void fill();
    GridModel *m_model = nullptr;
    QVector<ProductRef> m_products;
};
