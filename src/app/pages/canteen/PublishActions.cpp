/*
 * Routes action buttons 6 and 7 to publishing and withdrawing the day through a Publication that
 * it owns as a child. Each command asks Publication for confirmation first and sends only after a
 * yes, inside the page's runLocked.
 */
#include "app/pages/canteen/PublishActions.h"

#include "app/WindowServices.h"
#include "app/pages/CanteenPage.h"
#include "app/pages/canteen/TopBar.h"
#include "app/widgets/ActionButtons.h"
#include "core/Session.h"
#include "core/publish/Publication.h"

PublishActions::PublishActions(CanteenPage &page)
    : QObject(&page), m_page(page), m_publication(new Publication(page.window().session(), this))
{
    connect(m_page.topBar->actions, &ActionButtons::clicked, this, [this](int n) {
        if (n == 6)
            publishDay();
        else if (n == 7)
            withdrawDay();
    });
    // The success flag is ignored; only a non-empty text makes a message appear.
    connect(m_publication, &Publication::finished, this, [this](bool, const QString &text) {
        if (!text.isEmpty())
            m_page.window().showMessage(text);
    });
}

PublishActions::~PublishActions() = default;

void PublishActions::publishDay()
{
    if (!m_publication->confirmPublish())
        return;
    // The recalculated prices show on the page; the connection is made
    // without holding the window.
    m_page.runLocked([this] {
        m_publication->sendPublish();
        m_page.loadArea();
    });
}

void PublishActions::withdrawDay()
{
    if (m_publication->confirmWithdraw())
        m_page.runLocked([this] { m_publication->sendWithdraw(); });
}
