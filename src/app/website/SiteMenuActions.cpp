#include "app/website/SiteMenuActions.h"

#include "app/WindowServices.h"
#include "app/pages/CanteenPage.h"
#include "app/pages/canteen/TopBar.h"
#include "app/widgets/ActionButtons.h"
#include "core/website/SiteMenuFile.h"

#include <QDir>

SiteMenuActions::SiteMenuActions(WindowServices &window, QObject *parent) : QObject(parent), m_window(window)
{
    connect(m_window.canteenPage()->topBar->actions, &ActionButtons::clicked, this, [this](int n) {
        if (n == 9)
            writeSiteMenuFile();
    });
}

void SiteMenuActions::writeSiteMenuFile()
{
    QStringList paths;
    QString warning;
    m_window.runLocked([&] {
        SiteMenuFile file(m_window.session());
        paths = file.write();
        warning = file.warning();
    });
    if (paths.isEmpty())
        return;
    QStringList shown;
    for (const QString &path : paths)
        shown << QDir::toNativeSeparators(path);
    QString text = (paths.size() == 1 ? QStringLiteral("Файл для сайта записан:\n")
                                      : QStringLiteral("Файлы для сайта записаны:\n")) +
                   shown.join(QLatin1Char('\n'));
    if (!warning.isEmpty())
        text += QStringLiteral("\n\n") + warning;
    m_window.showMessage(text);
}
