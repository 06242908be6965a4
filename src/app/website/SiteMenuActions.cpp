#include "SiteMenuActions.h"

#include "MainWindow.h"
#include "pages/CanteenPage.h"
#include "pages/canteen/TopBar.h"
#include "website/SiteMenuFile.h"
#include "widgets/ActionButtons.h"

#include <QDir>

SiteMenuActions::SiteMenuActions(MainWindow &window, QObject *parent) : QObject(parent), m_window(window)
{
    connect(m_window.canteenPage()->topBar->actions, &ActionButtons::clicked, this, [this](int n) {
        if (n == 9)
            Img9Click();
    });
}

void SiteMenuActions::Img9Click()
{
    QString path;
    QString warning;
    m_window.canteenPage()->runLocked([&] {
        SiteMenuFile file(m_window.session());
        path = file.write();
        warning = file.warning();
    });
    if (path.isEmpty())
        return;
    QString text = QStringLiteral("Файл для сайта записан:\n") + QDir::toNativeSeparators(path);
    if (!warning.isEmpty())
        text += QStringLiteral("\n\n") + warning;
    m_window.Rct_SoobPokaz(text);
}
