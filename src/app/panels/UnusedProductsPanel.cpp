#include "app/panels/UnusedProductsPanel.h"

#include "app/grids/GridModel.h"
#include "app/grids/GridView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

UnusedProductsPanel::UnusedProductsPanel(QWidget *parent)
    : OverlayPanel(QStringLiteral("Rct_NeispolzProd"), QStringLiteral("Список неиспользуемых продуктов"),
                   QSize(377, 366), parent)
{
    addClosePicture(QStringLiteral("Image1"));
    unusedGrid = new GridView(GridView::Scrolling::VerticalOnly, this);
    unusedGrid->setObjectName(QStringLiteral("SGNeisp"));
    deleteSelected = new QPushButton(QStringLiteral("Удалить выделенное"), this);
    deleteSelected->setObjectName(QStringLiteral("Button10"));
    deleteAll = new QPushButton(QStringLiteral("Удалить всё"), this);
    deleteAll->setObjectName(QStringLiteral("Button11"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(deleteSelected);
    buttons->addWidget(deleteAll);
    body()->addWidget(unusedGrid, 1);
    body()->addLayout(buttons);
    // Nothing is deleted by a stray Enter: the keyboard starts in the list.
    setFocusTarget(unusedGrid);
}

void UnusedProductsPanel::setModel(GridModel *model)
{
    m_model = model;
    unusedGrid->setModel(model);
}

void UnusedProductsPanel::showProducts(const QVector<ProductRef> &products)
{
    m_products = products;
    fill();
    popUp();
}

int UnusedProductsPanel::selectedRow() const
{
    return unusedGrid->selectedRow();
}

void UnusedProductsPanel::removeRow(int row)
{
    if (row < 0 || row >= m_products.size())
        return;
    m_products.removeAt(row);
    fill();
    if (!m_products.isEmpty())
        unusedGrid->selectRow(qMin(row, int(m_products.size()) - 1));
}

void UnusedProductsPanel::fill()
{
    if (!m_model)
        return;
    QueryResult list;
    list.columns = {QStringLiteral("id"), QStringLiteral("Материальные ценности")};
    for (const ProductRef &p : std::as_const(m_products))
        list.rows.append({p.id, p.name});
    m_model->setRows(list);
}
