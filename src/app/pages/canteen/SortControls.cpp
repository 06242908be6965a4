#include "app/pages/canteen/SortControls.h"

#include "app/WindowServices.h"
#include "app/pages/CanteenPage.h"
#include "app/pages/canteen/TopBar.h"
#include "core/Session.h"
#include "core/settings/SettingsEditor.h"
#include "core/store/GridLoader.h"

#include <QComboBox>
#include <QRadioButton>

namespace {
const QString kNone = QStringLiteral("Нет");

// The order a sort box and its two direction buttons show.
GridSort sortShown(const QComboBox *box, const QRadioButton *up, const QRadioButton *down)
{
    GridSort sort;
    sort.item = box->currentText();
    sort.direction = down->isChecked() ? SortDirection::Descending
                     : up->isChecked() ? SortDirection::Ascending
                                       : SortDirection::None;
    return sort;
}
} // namespace

SortControls::SortControls(CanteenPage &page) : QObject(&page), m_page(page)
{
    connectRequisitionBox();
    connectUserChanges();
}

GridSort SortControls::requisitionSort() const
{
    const TopBar *bar = m_page.topBar;
    return sortShown(bar->ComboBSortNakl, bar->RBSortNakl1, bar->RBSortNakl2);
}

GridSort SortControls::gramSort() const
{
    const TopBar *bar = m_page.topBar;
    return sortShown(bar->ComboBSortGram, bar->RBSortGram1, bar->RBSortGram2);
}

void SortControls::connectRequisitionBox()
{
    TopBar *bar = m_page.topBar;
    connect(bar->ComboBSortNakl, &QComboBox::currentIndexChanged, this, [this, bar](int index) {
        if (index < 0)
            return;
        const bool sorted = bar->ComboBSortNakl->currentText() != kNone;
        bar->RBSortNakl1->setEnabled(sorted);
        bar->RBSortNakl2->setEnabled(sorted);
        m_page.window().run([this, bar] {
            const QString item = bar->ComboBSortNakl->currentText();
            SettingsEditor(m_page.window().session()).setSortItem(SortGrid::Requisition, item);
            m_page.reloadRequisition();
        });
    });
}

void SortControls::showStored(bool requisitionGrid)
{
    TopBar *bar = m_page.topBar;
    TableAccess &tables = m_page.window().session().tables();
    WorkingState &state = m_page.window().session().state();
    const QString set2 = QStringLiteral("set_2");
    QComboBox *box = requisitionGrid ? bar->ComboBSortNakl : bar->ComboBSortGram;
    QRadioButton *up = requisitionGrid ? bar->RBSortNakl1 : bar->RBSortGram1;
    QRadioButton *down = requisitionGrid ? bar->RBSortNakl2 : bar->RBSortGram2;
    const QString direction = readSetting(tables, set2, requisitionGrid ? 2 : 4);
    // A stored item that is no item of the box (an old or damaged base) sorts
    // by id, so the grid is still filled.
    int item = box->findText(readSetting(tables, set2, requisitionGrid ? 1 : 3));
    if (item < 0)
        item = box->findText(kNone);

    state.fillingControls = 1;
    if (direction == QStringLiteral("1"))
        up->setChecked(true);
    else if (direction == QStringLiteral("2"))
        down->setChecked(true);
    const bool sorted = box->itemText(item) != kNone;
    up->setEnabled(sorted);
    down->setEnabled(sorted);
    if (requisitionGrid) {
        state.fillingControls = 0;
        // Selecting the stored item afresh reloads the requisition grid.
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(-1);
    }
    box->setCurrentIndex(item);
    state.fillingControls = 0;
}

void SortControls::connectUserChanges()
{
    TopBar *bar = m_page.topBar;
    connect(bar->ComboBSortGram, &QComboBox::currentIndexChanged, this, [this, bar](int index) {
        if (index < 0 || m_page.window().session().state().fillingControls == 1)
            return;
        const QString item = bar->ComboBSortGram->currentText();
        bar->RBSortGram1->setEnabled(SettingsEditor::directionsEnabled(item));
        bar->RBSortGram2->setEnabled(SettingsEditor::directionsEnabled(item));
        m_page.window().run([this, &item] {
            if (SettingsEditor(m_page.window().session()).setSortItem(SortGrid::Gram, item))
                m_page.reloadGram();
        });
    });
    const struct
    {
        QRadioButton *button;
        SortGrid grid;
        SortDirection direction;
    } buttons[] = {{bar->RBSortNakl1, SortGrid::Requisition, SortDirection::Ascending},
                   {bar->RBSortNakl2, SortGrid::Requisition, SortDirection::Descending},
                   {bar->RBSortGram1, SortGrid::Gram, SortDirection::Ascending},
                   {bar->RBSortGram2, SortGrid::Gram, SortDirection::Descending}};
    for (const auto &b : buttons)
        connect(b.button, &QRadioButton::toggled, this, [this, grid = b.grid, direction = b.direction](bool on) {
            if (!on || m_page.window().session().state().fillingControls == 1)
                return;
            m_page.window().run([this, grid, direction] {
                if (!SettingsEditor(m_page.window().session()).setSortDirection(grid, direction))
                    return;
                if (grid == SortGrid::Requisition)
                    m_page.reloadRequisition();
                else
                    m_page.reloadGram();
            });
        });
}
