/*
 * Writes the food folder for the year in the top bar's date field when action button kButton is
 * clicked. The core's FoodFolder does the writing inside the window's runLocked call. The window
 * then shows the folder's path, the names of the written files and any warning, and hands the
 * folder to openFolder.
 */
#include "app/food/FoodFolderActions.h"

#include "app/WindowServices.h"
#include "app/pages/CanteenPage.h"
#include "app/pages/canteen/TopBar.h"
#include "app/widgets/ActionButtons.h"
#include "core/food/FoodFolder.h"

#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

FoodFolderActions::FoodFolderActions(WindowServices &window, QObject *parent) : QObject(parent), m_window(window)
{
    // The default opener passes the folder to the desktop's file manager as a file URL. It is a
    // public member, so it can be replaced after construction.
    openFolder = [](const QString &folder) { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); };
    // The shared action-button bar reports each click by button number; only kButton starts the
    // write.
    connect(m_window.canteenPage()->topBar->actions, &ActionButtons::clicked, this, [this](int n) {
        if (n == kButton)
            writeFoodFolder();
    });
}

void FoodFolderActions::writeFoodFolder()
{
    const int year = m_window.canteenPage()->topBar->dateField->date().year();
    QString folder;
    QStringList written;
    QString warning;
    // The results are copied into locals so the message is built and shown after runLocked has
    // returned.
    m_window.runLocked([&] {
        FoodFolder food(m_window.session());
        folder = food.write(year, QString(), false, QDate::currentDate());
        written = food.written();
        warning = food.warning();
    });
    // An empty folder path from write ends here, with no message and no folder opened.
    if (folder.isEmpty())
        return;
    QStringList names;
    // Only file names are listed; for example, a path such as dir/a.xml is listed as a.xml.
    for (const QString &path : written)
        names << QFileInfo(path).fileName();
    QString text = QStringLiteral("Папка food записана:\n%1\n%2")
                       .arg(QDir::toNativeSeparators(folder), names.join(QStringLiteral(", ")));
    if (!warning.isEmpty())
        text += QStringLiteral("\n\n") + warning;
    m_window.showMessage(text);
    // A null openFolder skips opening the folder.
    if (openFolder)
        openFolder(folder);
}
