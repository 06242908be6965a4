/*
 * Works out which page of the user's guide belongs to the place the user is at in the main window,
 * and returns its file name. pageFor asks in a fixed order, and the first answer wins: a visible
 * copy-menu, unused-products or signature-copy panel, then the selected settings tab, then the
 * visible first-steps guide, then the canteen page. On the settings tab the focused widget and its
 * parents are matched against named groups. The canteen answer depends on day mode and the
 * selected area tab, and it always gives a page.
 */
#include "app/help/GuidePlace.h"

#include "app/MainWindow.h"
#include "app/pages/CanteenPage.h"
#include "app/pages/FirstStepsGuide.h"
#include "app/pages/SettingsPage.h"
#include "app/panels/CopyMenuPanel.h"
#include "app/panels/Panels.h"
#include "app/panels/SignatureCopyPanel.h"
#include "app/panels/UnusedProductsPanel.h"
#include "app/widgets/TabBar.h"
#include "core/Session.h"

#include <QApplication>

namespace {
// The settings page's groups that have a page of their own, by their names.
struct GroupPage
{
    const char *group;
    const char *page;
};
// Holds group object names matched against the focused widget and each of its parents. Several
// groups share one page, and a name missing from the table falls through to the general settings
// page.
const GroupPage kSettingsGroups[] = {
    {"GroupBoxRazd", "first-start.html"},   {"GroupBoxPodRazd", "first-start.html"},
    {"CheckBoxSet2", "server.html"},        {"Rct_GB4", "server.html"},
    {"GroupBoxPitanie", "ration.html"},     {"GroupBoxGruppa", "ration.html"},
    {"GroupBoxSite", "food-folder.html"},   {"GroupBoxMetki", "food-folder.html"},
    {"GroupBoxFindex", "food-folder.html"}, {"GroupBoxKalendar", "cycle.html"},
};
} // namespace

QString GuidePlace::pageFor(MainWindow &window)
{
    const QString panel = panelPage(window);
    if (!panel.isEmpty())
        return panel;
    // The settings tab is checked before the first-steps guide, so the guide's visibility makes no
    // difference while settings are shown.
    if (window.mainTabs()->selected() == MainWindow::SettingsTab)
        return settingsPage(window);
    if (window.firstStepsGuide()->isVisible())
        return QStringLiteral("first-start.html");
    return canteenPage(window);
}

QString GuidePlace::panelPage(MainWindow &window)
{
    // The message and question panels say nothing of their own: the place
    // beneath them does.
    const Panels &panels = window.panels();
    if (panels.copyMenu->isVisible())
        return QStringLiteral("day.html");
    if (panels.unusedProducts->isVisible())
        return QStringLiteral("products.html");
    if (panels.signatureCopy->isVisible())
        return QStringLiteral("settings.html");
    return QString();
}

QString GuidePlace::settingsPage(const MainWindow &window)
{
    // The walk stops at the settings page itself, or at null when nothing has the focus. For
    // example, focus in a field inside GroupBoxKalendar reaches that group as a parent and gives
    // "cycle.html". The innermost named ancestor wins.
    for (const QWidget *w = QApplication::focusWidget(); w && w != window.settingsPage(); w = w->parentWidget())
        for (const GroupPage &group : kSettingsGroups)
            if (w->objectName() == QLatin1String(group.group))
                return QString::fromLatin1(group.page);
    return QStringLiteral("settings.html");
}

QString GuidePlace::canteenPage(MainWindow &window)
{
    // A day being edited is the day's road, whichever tab shows it.
    if (window.session().state().isDayMode())
        return QStringLiteral("day.html");
    // Outside day mode the area tab decides: the dish-base tab gives the dish card's page, and the
    // requisition tab gives the products page.
    return window.canteenPage()->areaTabBar->selected() == CanteenPage::DishBaseTab ? QStringLiteral("dish-card.html")
                                                                                    : QStringLiteral("products.html");
}
