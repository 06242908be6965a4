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
    m_unusedModel = new NameListModel(page.window().session().state(), this, 350);
    page.window().panels().unusedProducts->setModel(m_unusedModel);
    connectControls();
}

void RequisitionActions::connectControls()
{
    const struct
    {
        PopupMenu *menu;
        const char *entry;
        void (RequisitionActions::*handler)();
    } entries[] = {
        {m_page.requisition->PMNakl, "Добавить", &RequisitionActions::MenuItem7Click},
        {m_page.requisition->PMNakl, "Удалить", &RequisitionActions::MenuItem3Click},
        {m_page.requisition->PMNakl, "Неиспользуемые продукты", &RequisitionActions::MenuItem17Click},
        {m_page.requisition->PMNakl, "Отменить выбор блюд", &RequisitionActions::MenuItem14Click},
        {m_page.requisition->PMNakl, "Пересчитать базу", &RequisitionActions::MenuItem28Click},
        {m_page.requisition->PMNakl, "Убрать наценку", &RequisitionActions::MenuItem12Click},
        {m_page.requisition->PMNakl, "Счёт по порядку", &RequisitionActions::MenuItem13Click},
        {m_page.dishBase->PMGramBlud, "Целое кол-во продуктов", &RequisitionActions::MenuItem26Click},
    };
    for (const auto &e : entries)
        connect(e.menu->entry(QString::fromUtf8(e.entry)), &QAction::triggered, this, e.handler);
    UnusedProductsPanel *unused = m_page.window().panels().unusedProducts;
    connect(unused->deleteSelected, &QPushButton::clicked, this, &RequisitionActions::Button10Click);
    connect(unused->deleteAll, &QPushButton::clicked, this, &RequisitionActions::Button11Click);
    connect(unused, &OverlayPanel::closeClicked, this, &RequisitionActions::Image1Click);
}

void RequisitionActions::MenuItem7Click()
{
    m_page.cellEditor->hide();
    WindowServices &window = m_page.window();
    window.panels().nameDialog->askName(QStringLiteral("Новый продукт"), QString(),
                                        [this, &window](const QString &name) {
                                            bool added = false;
                                            window.run([&] {
                                                added = !Products(window.session()).addProduct(name).isEmpty();
                                                if (added)
                                                    m_page.Zagruz_tabl_stolov();
                                            });
                                            return added;
                                        });
}

void RequisitionActions::MenuItem3Click()
{
    RequisitionModel *nakl = m_page.requisitionModel;
    const int row = m_page.requisition->SGNakl->selectedRow();
    if (row < 0)
        return;
    const QString id = nakl->rawText(row, RequisitionModel::Id);
    const QString name = nakl->rawText(row, RequisitionModel::Name);
    Session &session = m_page.window().session();
    runCommand([&] { return Products(session).deleteProduct(ProductGrid::Requisition, name, id, 0); });
}

void RequisitionActions::MenuItem17Click()
{
    if (m_page.requisitionModel->rowCount() == 0)
        return;
    WindowServices &window = m_page.window();
    m_page.runLocked([&] {
        const QVector<ProductRef> unused =
            Products(window.session()).unusedProducts(window.session().state().kindId, m_page.naklSort());
        if (!unused.isEmpty())
            window.panels().unusedProducts->showProducts(unused);
    });
}

void RequisitionActions::Button10Click()
{
    WindowServices &window = m_page.window();
    UnusedProductsPanel *panel = window.panels().unusedProducts;
    const int row = panel->selectedRow();
    if (row < 0) {
        window.Rct_SoobPokaz(QStringLiteral("Укажите продукт"));
        return;
    }
    const ProductRef product = panel->products().at(row);
    window.run([&] {
        if (Products(window.session()).deleteProduct(ProductGrid::Unused, product.name, product.id, 0))
            m_page.reloadRequisition();
    });
    // The row leaves the list whatever the answer was.
    panel->removeRow(row);
    if (panel->products().isEmpty()) {
        panel->hide();
        window.Rct_SoobPokaz(QStringLiteral("Готово"));
    }
}

void RequisitionActions::Button11Click()
{
    WindowServices &window = m_page.window();
    UnusedProductsPanel *panel = window.panels().unusedProducts;
    window.run([&] {
        if (!Products(window.session()).deleteProducts(panel->products()))
            return;
        panel->hide();
        m_page.reloadRequisition();
    });
}

void RequisitionActions::Image1Click()
{
    m_page.window().panels().unusedProducts->hide();
    m_page.unlockUnlessHeld();
}

void RequisitionActions::runCommand(const std::function<bool()> &work, bool needsRows)
{
    if (needsRows && m_page.requisitionModel->rowCount() == 0)
        return;
    m_page.cellEditor->hide();
    m_page.runLocked([&] {
        if (work())
            m_page.reloadRequisition();
    });
}

void RequisitionActions::MenuItem14Click()
{
    Session &session = m_page.window().session();
    runCommand(
        [&] {
            DishChoice(session).cancelKindChoice(session.state().kind);
            return true;
        },
        false);
}

void RequisitionActions::MenuItem28Click()
{
    Session &session = m_page.window().session();
    // An empty requisition gets its own message from the command.
    runCommand([&] { return Recalculation(session).recalculateBase(session.state().kind); }, false);
}

void RequisitionActions::MenuItem12Click()
{
    Session &session = m_page.window().session();
    runCommand([&] { return Recalculation(session).removeMarkup(session.state().kind); });
}

void RequisitionActions::MenuItem13Click()
{
    Session &session = m_page.window().session();
    runCommand([&] { return Recalculation(session).numberInOrder(session.state().kindId, m_page.naklSort()) > 0; });
}

void RequisitionActions::MenuItem26Click()
{
    GramModel *gram = m_page.gramModel;
    const int row = m_page.dishBase->SGGramBlud->selectedRow();
    if (row < 0)
        return;
    Session &session = m_page.window().session();
    const WorkingState &state = session.state();
    DishBaseArea *area = m_page.dishBase;
    m_page.runLocked([&] {
        const WholeQuantityResult r = Recalculation(session).roundToWholeQuantity(
            state.kind, state.section, state.dishId, gram->rawText(row, GramModel::Id), area->Edit2->text());
        if (!r.done)
            return;
        const QString dayCost = r.dishChosen ? DishChoice(session).dayCost(state.kind, state.section) : QString();
        m_page.showWeightChange(row, {r.weightOne, r.weightAll, r.dishPrice, r.dishChosen, r.quantity, r.sum, dayCost});
    });
}
