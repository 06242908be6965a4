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
            Img6Click();
        else if (n == 7)
            Img7Click();
    });
    connect(m_publication, &Publication::finished, this, [this](bool, const QString &text) {
        if (!text.isEmpty())
            m_page.window().Rct_SoobPokaz(text);
    });
}

PublishActions::~PublishActions() = default;

void PublishActions::Img6Click()
{
    if (!m_publication->confirmPublish())
        return;
    // The recalculated prices show on the page; the connection is made
    // without holding the window.
    m_page.runLocked([this] {
        m_publication->sendPublish();
        m_page.Zagruz_tabl_stolov();
    });
}

void PublishActions::Img7Click()
{
    if (m_publication->confirmWithdraw())
        m_page.runLocked([this] { m_publication->sendWithdraw(); });
}
