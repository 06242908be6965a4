#include "app/pages/canteen/SortControls.h"

#include "app/WindowServices.h"
#include "app/pages/CanteenPage.h"
#include "app/pages/canteen/TopBar.h"
#include "core/Session.h"
#include "core/settings/SettingsEditor.h"
#include "core/store/GridLoader.h"

#include <QComboBox>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>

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
    return sortShown(bar->requisitionSortBox, bar->requisitionAscending, bar->requisitionDescending);
}

GridSort SortControls::gramSort() const
{
    const TopBar *bar = m_page.topBar;
    return sortShown(bar->gramSortBox, bar->gramAscending, bar->gramDescending);
}

void SortControls::connectRequisitionBox()
{
    TopBar *bar = m_page.topBar;
    connect(bar->requisitionSortBox, &QComboBox::currentIndexChanged, this, [this, bar](int index) {
        if (index < 0)
            return;
        const bool sorted = bar->requisitionSortBox->currentText() != kNone;
        bar->requisitionAscending->setEnabled(sorted);
        bar->requisitionDescending->setEnabled(sorted);
        m_page.window().run([this, bar] {
            const QString item = bar->requisitionSortBox->currentText();
            SettingsEditor(m_page.window().session()).setSortItem(SortGrid::Requisition, item);
            m_page.reloadRequisition();
        });
    });
}

void SortControls::showStored(bool requisitionGrid)
{
    TopBar *bar = m_page.topBar;
    TableAccess &tables = m_page.window().session().tables();
    const QString sortTable = QStringLiteral("set_2");
    QComboBox *box = requisitionGrid ? bar->requisitionSortBox : bar->gramSortBox;
    QRadioButton *up = requisitionGrid ? bar->requisitionAscending : bar->gramAscending;
    QRadioButton *down = requisitionGrid ? bar->requisitionDescending : bar->gramDescending;
    const QString direction = readSetting(tables, sortTable, requisitionGrid ? 2 : 4);
    // A stored item that is no item of the box (an old or damaged base) sorts
    // by id, so the grid is still filled.
    int item = box->findText(readSetting(tables, sortTable, requisitionGrid ? 1 : 3));
    if (item < 0)
        item = box->findText(kNone);

    {
        // What the base holds goes into the controls without being stored again.
        const QScopedValueRollback<bool> filling(m_fillingControls, true);
        if (direction == QStringLiteral("1"))
            up->setChecked(true);
        else if (direction == QStringLiteral("2"))
            down->setChecked(true);
        const bool sorted = box->itemText(item) != kNone;
        up->setEnabled(sorted);
        down->setEnabled(sorted);
        if (!requisitionGrid) {
            box->setCurrentIndex(item);
            return;
        }
    }
    // Selecting the stored item afresh reloads the requisition grid.
    {
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(-1);
    }
    box->setCurrentIndex(item);
}

void SortControls::connectUserChanges()
{
    TopBar *bar = m_page.topBar;
    connect(bar->gramSortBox, &QComboBox::currentIndexChanged, this, [this, bar](int index) {
        if (index < 0 || m_fillingControls)
            return;
        const QString item = bar->gramSortBox->currentText();
        bar->gramAscending->setEnabled(SettingsEditor::directionsEnabled(item));
        bar->gramDescending->setEnabled(SettingsEditor::directionsEnabled(item));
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
    } buttons[] = {{bar->requisitionAscending, SortGrid::Requisition, SortDirection::Ascending},
                   {bar->requisitionDescending, SortGrid::Requisition, SortDirection::Descending},
                   {bar->gramAscending, SortGrid::Gram, SortDirection::Ascending},
                   {bar->gramDescending, SortGrid::Gram, SortDirection::Descending}};
    for (const auto &b : buttons)
        connect(b.button, &QRadioButton::toggled, this, [this, grid = b.grid, direction = b.direction](bool on) {
            if (!on || m_fillingControls)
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
