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
    SGNakl = new GridView(GridView::Scrolling::VerticalOnly, this);
    SGNakl->setObjectName(QStringLiteral("SGNakl"));
    SGNakl->setFixedWidth(kGridWidth);

    auto *footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("requisitionFooter"));
    footer->setFixedSize(kGridWidth, 25);
    auto *count = new QLabel(QStringLiteral("Всего наименований:"), footer);
    count->setGeometry(5, 0, 215, 25); // right-aligned: ends 5 before the count at 225
    count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabVsego = new QLabel(QStringLiteral("0"), footer);
    LabVsego->setObjectName(QStringLiteral("LabVsego"));
    LabVsego->setGeometry(225, 0, 100, 25);
    auto *total = new QLabel(QStringLiteral("Итого:"), footer);
    total->setGeometry(559, 0, 95, 25);
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabItogo = new QLabel(QStringLiteral("0"), footer);
    LabItogo->setObjectName(QStringLiteral("LabItogo"));
    LabItogo->setGeometry(659, 0, 150, 25);
    for (QLabel *l : {LabVsego, LabItogo})
        l->setProperty("figure", true);

    column->addWidget(heading, 0, Qt::AlignLeft);
    column->addWidget(SGNakl, 1, Qt::AlignLeft);
    column->addWidget(footer, 0, Qt::AlignLeft);

    EditNaklRedakt = new QLineEdit(this);
    EditNaklRedakt->setObjectName(QStringLiteral("EditNaklRedakt"));
    EditNaklRedakt->hide();

    PMNakl = ContextMenus::makePMNakl(this);
    PMNakl->attachTo(SGNakl);
    PMNakl->attachTo(EditNaklRedakt);
    // Scrolling the grid takes the in-grid editor away from its cell.
    connect(SGNakl, &GridView::scrolled, EditNaklRedakt, &QWidget::hide);
}
