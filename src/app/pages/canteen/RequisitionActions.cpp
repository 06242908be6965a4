/*
 * Connects the requisition menu, the grammage menu's rounding entry and the unused-products panel
 * to the core's product, recalculation and dish-choice commands. Most menu commands go through
 * runCommand, which hides the cell editor, runs the work inside runLocked and reloads the
 * requisition only when the work returns true. The unused-products panel shows a list chosen by
 * the current kind and sort order. Its rows are deleted one at a time or all at once, and the
 * panel hides once its list is done.
 */
#include "app/pages/canteen/RequisitionActions.h"

#include "app/WindowServices.h"
#include "app/grids/GramModel.h"
#include "app/grids/GridView.h"
#include "app/grids/NameListModel.h"
#include "app/grids/RequisitionModel.h"
#include "app/pages/CanteenPage.h"
#include "app/pages/canteen/CellEditor.h"
#include "app/pages/canteen/DishBaseArea.h"
#include "app/pages/canteen/RequisitionArea.h"
#include "app/panels/NameDialogPanel.h"
#include "app/panels/Panels.h"
#include "app/panels/UnusedProductsPanel.h"
#include "app/widgets/PopupMenu.h"
#include "core/Session.h"
#include "core/calc/Products.h"
#include "core/calc/Recalculation.h"
#include "core/dishes/DishChoice.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

RequisitionActions::RequisitionActions(CanteenPage &page) : QObject(&page), m_page(page)
{
    // The model is owned by this object and handed to the unused-products panel.
    m_unusedModel = new NameListModel(page.window().session().state(), this, 350);
    page.window().panels().unusedProducts->setModel(m_unusedModel);
    connectControls();
}

void RequisitionActions::connectControls()
{
    // Each row names a menu, the entry's visible text and its handler: seven entries of the
    // requisition menu and one of the grammage menu.
    const struct
    {
        PopupMenu *menu;
        const char *entry;
        void (RequisitionActions::*handler)();
    } entries[] = {
        {m_page.requisition->requisitionMenu, "Добавить", &RequisitionActions::addProduct},
        {m_page.requisition->requisitionMenu, "Удалить", &RequisitionActions::deleteProduct},
        {m_page.requisition->requisitionMenu, "Неиспользуемые продукты", &RequisitionActions::showUnusedProducts},
        {m_page.requisition->requisitionMenu, "Отменить выбор блюд", &RequisitionActions::unchooseDishes},
        {m_page.requisition->requisitionMenu, "Пересчитать базу", &RequisitionActions::recalculateBase},
        {m_page.requisition->requisitionMenu, "Убрать наценку", &RequisitionActions::removeMarkup},
        {m_page.requisition->requisitionMenu, "Счёт по порядку", &RequisitionActions::countInOrder},
        {m_page.dishBase->gramMenu, "Целое кол-во продуктов", &RequisitionActions::roundRequisitionQuantities},
    };
    for (const auto &e : entries)
        connect(e.menu->entry(QString::fromUtf8(e.entry)), &QAction::triggered, this, e.handler);
    UnusedProductsPanel *unused = m_page.window().panels().unusedProducts;
    connect(unused->deleteSelected, &QPushButton::clicked, this, &RequisitionActions::deleteSelectedProducts);
    connect(unused->deleteAll, &QPushButton::clicked, this, &RequisitionActions::deleteAllProducts);
    connect(unused, &OverlayPanel::closeClicked, this, &RequisitionActions::closeUnusedProducts);
}

void RequisitionActions::addProduct()
{
    m_page.cellEditor->hide();
    WindowServices &window = m_page.window();
    // The callback's result goes back to the name dialog: true only when addProduct returned a
    // non-empty id, and only then is the page reloaded.
    window.panels().nameDialog->askName(QStringLiteral("Новый продукт"), QString(),
                                        [this, &window](const QString &name) {
                                            bool added = false;
                                            window.run([&] {
                                                added = !Products(window.session()).addProduct(name).isEmpty();
                                                if (added)
                                                    m_page.loadArea();
                                            });
                                            return added;
                                        });
}

void RequisitionActions::deleteProduct()
{
    RequisitionModel *requisition = m_page.requisitionModel;
    const int row = m_page.requisition->requisitionGrid->selectedRow();
    // Without a selected row nothing is deleted and no message appears.
    if (row < 0)
        return;
    const QString id = requisition->rawText(row, RequisitionModel::Id);
    const QString name = requisition->rawText(row, RequisitionModel::Name);
    Session &session = m_page.window().session();
    runCommand([&] { return Products(session).deleteProduct(ProductGrid::Requisition, name, id, 0); });
}

void RequisitionActions::showUnusedProducts()
{
    // With an empty requisition nothing happens and no message is shown.
    if (m_page.requisitionModel->rowCount() == 0)
        return;
    WindowServices &window = m_page.window();
    m_page.runLocked([&] {
        const QVector<ProductRef> unused =
            Products(window.session()).unusedProducts(window.session().state().kindId, m_page.requisitionSort());
        // An empty result leaves the panel closed.
        if (!unused.isEmpty())
            window.panels().unusedProducts->showProducts(unused);
    });
}

void RequisitionActions::deleteSelectedProducts()
{
    WindowServices &window = m_page.window();
    UnusedProductsPanel *panel = window.panels().unusedProducts;
    const int row = panel->selectedRow();
    if (row < 0) {
        window.showMessage(QStringLiteral("Укажите продукт"));
        return;
    }
    // The product is copied out before removeRow, which changes the panel's list.
    const ProductRef product = panel->products().at(row);
    window.run([&] {
        if (Products(window.session()).deleteProduct(ProductGrid::Unused, product.name, product.id, 0))
            m_page.reloadRequisition();
    });
    // The row leaves the list whatever the answer was.
    panel->removeRow(row);
    // Once the last row is gone, the panel closes with "Готово".
    if (panel->products().isEmpty()) {
        panel->hide();
        window.showMessage(QStringLiteral("Готово"));
    }
}

void RequisitionActions::deleteAllProducts()
{
    WindowServices &window = m_page.window();
    UnusedProductsPanel *panel = window.panels().unusedProducts;
    window.run([&] {
        // On failure the panel stays open with its list intact.
        if (!Products(window.session()).deleteProducts(panel->products()))
            return;
        panel->hide();
        m_page.reloadRequisition();
    });
}

void RequisitionActions::closeUnusedProducts()
{
    m_page.window().panels().unusedProducts->hide();
    m_page.unlockUnlessHeld();
}

void RequisitionActions::runCommand(const std::function<bool()> &work, bool needsRows)
{
    // needsRows lets a command silently refuse an empty requisition; unchooseDishes and
    // recalculateBase pass false, so they run anyway.
    if (needsRows && m_page.requisitionModel->rowCount() == 0)
        return;
    m_page.cellEditor->hide();
    m_page.runLocked([&] {
        if (work())
            m_page.reloadRequisition();
    });
}

void RequisitionActions::unchooseDishes()
{
    Session &session = m_page.window().session();
    runCommand(
        [&] {
            DishChoice(session).cancelKindChoice(session.state().kind);
            // The result is always true, so the requisition reloads after the kind's choice is
            // cancelled.
            return true;
        },
        false);
}

void RequisitionActions::recalculateBase()
{
    Session &session = m_page.window().session();
    // An empty requisition gets its own message from the command.
    runCommand([&] { return Recalculation(session).recalculateBase(session.state().kind); }, false);
}

void RequisitionActions::removeMarkup()
{
    Session &session = m_page.window().session();
    runCommand([&] { return Recalculation(session).removeMarkup(session.state().kind); });
}

void RequisitionActions::countInOrder()
{
    Session &session = m_page.window().session();
    runCommand(
        [&] { return Recalculation(session).numberInOrder(session.state().kindId, m_page.requisitionSort()) > 0; });
}

void RequisitionActions::roundRequisitionQuantities()
{
    GramModel *gram = m_page.gramModel;
    const int row = m_page.dishBase->gramGrid->selectedRow();
    // A grammage row must be selected; the product id comes from that row, the dish from the
    // session state, and the portions from the field's raw text.
    if (row < 0)
        return;
    Session &session = m_page.window().session();
    const WorkingState &state = session.state();
    DishBaseArea *area = m_page.dishBase;
    m_page.runLocked([&] {
        const WholeQuantityResult r = Recalculation(session).roundToWholeQuantity(
            state.kind, state.section, state.dishId, gram->rawText(row, GramModel::Id), area->portionsField->text());
        // Nothing is shown when the rounding was not done.
        if (!r.done)
            return;
        // The day's cost is recomputed only for a chosen dish; otherwise an empty cost string is
        // passed.
        const QString dayCost = r.dishChosen ? DishChoice(session).dayCost(state.kind, state.section) : QString();
        m_page.showWeightChange(row, {r.weightOne, r.weightAll, r.dishPrice, r.dishChosen, r.quantity, r.sum, dayCost});
    });
}
