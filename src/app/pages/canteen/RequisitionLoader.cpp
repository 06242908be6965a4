#include "app/pages/canteen/RequisitionLoader.h"

#include "app/WindowServices.h"
#include "app/grids/GridView.h"
#include "app/grids/RequisitionModel.h"
#include "app/pages/CanteenPage.h"
#include "app/pages/canteen/DishBaseArea.h"
#include "app/pages/canteen/RequisitionArea.h"
#include "app/pages/canteen/RequisitionHeading.h"
#include "app/pages/canteen/SortControls.h"
#include "app/pages/canteen/TopBar.h"
#include "core/Session.h"
#include "core/calc/Calculations.h"
#include "core/store/GridLoader.h"
#include "core/store/TableNames.h"

#include <QGroupBox>
#include <QLabel>

RequisitionLoader::RequisitionLoader(CanteenPage &page, SortControls &sort) : QObject(&page), m_page(page), m_sort(sort)
{
    // The column widths are set on every reload.
    connect(m_page.requisitionModel, &QAbstractItemModel::modelReset, this, &RequisitionLoader::alignHeadings);
}

void RequisitionLoader::alignHeadings()
{
    QList<int> widths;
    for (int c = 1; c < m_page.requisitionModel->columnCount() && widths.size() < 9; ++c)
        widths << m_page.requisition->requisitionGrid->columnWidth(c);
    m_page.requisition->heading->alignTo(widths);
}

void RequisitionLoader::clear()
{
    m_page.requisitionModel->clear();
    m_page.requisition->countLabel->clear();
    m_page.requisition->totalLabel->clear();
}

void RequisitionLoader::load()
{
    m_page.requisition->show();
    m_page.dishBase->hide();
    clear();
    Session &session = m_page.window().session();
    Calculations(session).computeRequestedQuantities(session.state().kind, session.state().kindId);
    m_page.topBar->showSortGroup(TopBar::SortGroup::Requisition);
    m_sort.showStored(true);
}

void RequisitionLoader::reload()
{
    Session &session = m_page.window().session();
    if (session.state().kindId.isEmpty())
        return;
    clear();
    RequisitionModel *model = m_page.requisitionModel;
    model->setRows(GridLoader(session.db(), session.state()).requisition(m_sort.requisitionSort()));
    m_page.requisition->countLabel->setText(QString::number(model->rowCount()));
    m_page.requisition->totalLabel->setText(Calculations(session).total(
        TableNames::kRequisitionTable, TableNames::kindColumn(QStringLiteral("Сумма"), session.state().kindId)));
}
