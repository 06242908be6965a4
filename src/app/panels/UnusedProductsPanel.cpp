#include "UnusedProductsPanel.h"

#include <QHBoxLayout>
#include "grids/GridView.h"

#include <QPushButton>
#include <QVBoxLayout>

UnusedProductsPanel::UnusedProductsPanel(QWidget *parent)
    : OverlayPanel(QStringLiteral("Rct_NeispolzProd"), QStringLiteral("Список неиспользуемых продуктов"),
                   QSize(377, 366), parent)
{
    addClosePicture(QStringLiteral("closeNeispolzProd"));
    SGNeisp = new GridView(GridView::Scrolling::VerticalOnly, this);
    SGNeisp->setObjectName(QStringLiteral("SGNeisp"));
    deleteSelected = new QPushButton(QStringLiteral("Удалить выделенное"), this);
    deleteSelected->setObjectName(QStringLiteral("ButtonNeispDelSel"));
    deleteAll = new QPushButton(QStringLiteral("Удалить всё"), this);
    deleteAll->setObjectName(QStringLiteral("ButtonNeispDelAll"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(deleteSelected);
    buttons->addWidget(deleteAll);
    body()->addWidget(SGNeisp, 1);
    body()->addLayout(buttons);
}
