#include "app/WindowServices.h"

#include "app/panels/Panels.h"
#include "core/store/StoreError.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScopeGuard>
#include <exception>

void WindowServices::unlockUnlessHeld()
{
    if (!panels().lockHeld())
        FormEnable(true);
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
    Rct_inf_Pokaz(false);
    FormEnable(true);
    Rct_SoobPokaz(failure);
    return false;
}
