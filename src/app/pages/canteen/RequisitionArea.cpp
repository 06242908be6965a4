#include "app/pages/canteen/RequisitionArea.h"

#include "app/grids/GridView.h"
#include "app/pages/canteen/RequisitionHeading.h"
#include "app/widgets/ContextMenus.h"
#include "app/widgets/PopupMenu.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace {
constexpr int kGridWidth = 951;
constexpr int kLeft = 10;
} // namespace

RequisitionArea::RequisitionArea(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Rct_Treb_nakl"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kLeft, 6, 0, 0);
    column->setSpacing(0);

    heading = new RequisitionHeading(this);
    heading->setFixedWidth(kGridWidth);
    requisitionGrid = new GridView(GridView::Scrolling::VerticalOnly, this);
    requisitionGrid->setObjectName(QStringLiteral("SGNakl"));
    requisitionGrid->setFixedWidth(kGridWidth);

    auto *footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("requisitionFooter"));
    footer->setFixedSize(kGridWidth, 25);
    auto *count = new QLabel(QStringLiteral("Всего наименований:"), footer);
    count->setGeometry(5, 0, 215, 25); // right-aligned: ends 5 before the count at 225
    count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    countLabel = new QLabel(QStringLiteral("0"), footer);
    countLabel->setObjectName(QStringLiteral("LabVsego"));
    countLabel->setGeometry(225, 0, 100, 25);
    auto *total = new QLabel(QStringLiteral("Итого:"), footer);
    total->setGeometry(559, 0, 95, 25);
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totalLabel = new QLabel(QStringLiteral("0"), footer);
    totalLabel->setObjectName(QStringLiteral("LabItogo"));
    totalLabel->setGeometry(659, 0, 150, 25);
    for (QLabel *l : {countLabel, totalLabel})
        l->setProperty("figure", true);

    column->addWidget(heading, 0, Qt::AlignLeft);
    column->addWidget(requisitionGrid, 1, Qt::AlignLeft);
    column->addWidget(footer, 0, Qt::AlignLeft);

    cellEdit = new QLineEdit(this);
    cellEdit->setObjectName(QStringLiteral("EditNaklRedakt"));
    cellEdit->hide();

    requisitionMenu = ContextMenus::makeRequisitionMenu(this);
    requisitionMenu->attachTo(requisitionGrid);
    requisitionMenu->attachTo(cellEdit);
    // Scrolling the grid takes the in-grid editor away from its cell.
    connect(requisitionGrid, &GridView::scrolled, cellEdit, &QWidget::hide);
}
