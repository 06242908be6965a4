#include "app/WindowServices.h"

#include "app/pages/CanteenPage.h"
#include "app/panels/Panels.h"
#include "core/store/StoreError.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScopeGuard>
#include <exception>

void WindowServices::unlockUnlessHeld()
{
    if (!panels().lockHeld())
        setAreasEnabled(true);
}

bool WindowServices::run(const std::function<void()> &command)
{
    QString failure;
    try {
        // The busy cursor while the command works; a question it asks shows
        // the arrow again (QuestionPanel).
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
        command();
        return true;
    } catch (const StoreError &e) {
        failure = e.message();
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    showWaitPanel(false);
    setAreasEnabled(true);
    showMessage(failure);
    return false;
}

bool WindowServices::runLocked(const std::function<void()> &work, bool wait)
{
    return canteenPage()->runLocked(work, wait);
}

void WindowServices::showActionButtons(int mode)
{
    canteenPage()->showActionButtons(mode);
}
