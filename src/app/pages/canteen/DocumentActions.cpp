/*
 * Wires the top bar's day-documents button and the three calculation-card entries of the dish menu
 * to the core's DayDocuments and CalculationCards. Each command runs inside the page's runLocked.
 * Cards are filed under the date in the top bar's date box, while the day documents take the
 * session state's dayDate instead.
 */
#include "app/pages/canteen/DocumentActions.h"

#include "app/WindowServices.h"
#include "app/grids/DishListModel.h"
#include "app/grids/GridView.h"
#include "app/pages/CanteenPage.h"
#include "app/pages/canteen/DishBaseArea.h"
#include "app/pages/canteen/TopBar.h"
#include "app/widgets/ActionButtons.h"
#include "app/widgets/PopupMenu.h"
#include "core/Session.h"
#include "core/documents/CalculationCards.h"
#include "core/documents/DayDocuments.h"
#include "core/store/Paths.h"

#include <QDateEdit>

DocumentActions::DocumentActions(CanteenPage &page) : QObject(&page), m_page(page)
{
    // Button 4 of the shared action row is the only number handled here; the other numbers are
    // handled by the other action classes that connect to the same signal.
    connect(m_page.topBar->actions, &ActionButtons::clicked, this, [this](int n) {
        if (n == 4)
            makeDayDocuments();
    });
    // The entries are found by their visible text, so these strings must match the texts the dish
    // menu was built with.
    PopupMenu *menu = m_page.dishBase->dishMenu;
    connect(menu->entry(QStringLiteral("Выделенного блюда")), &QAction::triggered, this,
            &DocumentActions::writeSelectedCard);
    connect(menu->entry(QStringLiteral("Всех отмеченных")), &QAction::triggered, this,
            &DocumentActions::writeChosenCards);
    connect(menu->entry(QStringLiteral("Всех блюд")), &QAction::triggered, this, &DocumentActions::writeAllCards);
}

QString DocumentActions::dateText() const
{
    return Paths::dateText(m_page.topBar->dateField->date());
}

void DocumentActions::makeDayDocuments()
{
    Session &session = m_page.window().session();
    const QString day = session.state().dayDate;
    DayDocuments documents(session);
    // A refusal returns before anything is locked or written.
    if (!documents.confirm(day))
        return;
    // The recalculated figures show on the page the user returns to.
    m_page.runLocked([&] {
        documents.write(day);
        m_page.reloadKeepingDish();
    });
}

void DocumentActions::writeSelectedCard()
{
    // With no selected row the id stays empty, and it is still passed on to writeCard.
    const int row = m_page.dishBase->dishGrid->selectedRow();
    const QString id = row < 0 ? QString() : m_page.dishModel->rawText(row, DishListModel::Id);
    m_page.runLocked([&] { CalculationCards(m_page.window().session()).writeCard(dateText(), id); });
}

void DocumentActions::writeChosenCards()
{
    // Which dishes count as chosen is left to the core; this only supplies the date box's date.
    m_page.runLocked([&] { CalculationCards(m_page.window().session()).writeChosenCards(dateText()); });
}

void DocumentActions::writeAllCards()
{
    m_page.runLocked([&] { CalculationCards(m_page.window().session()).writeAllCards(dateText()); });
}
