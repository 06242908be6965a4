#pragma once

#include <QString>
#include <functional>

class CanteenPage;
class FirstStepsGuide;
class Session;
class SettingsPage;
struct Panels;

// What the pages and panels need from the window: the session, the lock of
// the three areas and the three panels. The window implements it; pages get
// it by reference so they never need the window class itself.
class WindowServices
{
public:
    virtual ~WindowServices() = default;

    virtual Session &session() = 0;
    // The panels laid over the window (name dialog, unused products, drag hint …).
    virtual Panels &panels() = 0;
    // Enables (true) or locks (false) the tab bar, the settings page and the
    // canteen page together; the panels laid over the window stay usable.
    virtual void setAreasEnabled(bool stat) = 0;
    // Unlocks the window unless a panel that keeps it locked is still open
    // (Panels::lockHeld); what every end of a command or close of a panel does.
    void unlockUnlessHeld();
    // Shows (true) or hides (false) the wait panel with "Подождите".
    virtual void showWaitPanel(bool reg) = 0;
    // The message panel; returns at once.
    virtual void showMessage(const QString &s) = 0;
    // The question panel; returns "Да" or "Нет" once answered.
    virtual QString askQuestion(const QString &s) = 0;

    // Runs one user command. A failure of the engine or the file system (the
    // core has rolled its transaction back by then) hides the wait panel,
    // unlocks the window and shows the message, so the window stays usable.
    // Returns false when the command failed.
    bool run(const std::function<void()> &command);

    // The two pages, and the first steps shown in the canteen page's place
    // while the base has no kind of menu.
    virtual CanteenPage *canteenPage() const = 0;
    virtual SettingsPage *settingsPage() const = 0;
    virtual FirstStepsGuide *firstStepsGuide() const = 0;
    // Refills the window from the base the session has just opened.
    virtual void refillFromBase() = 0;
    // The window's caption with the organisation's name.
    virtual void showOrganizationInCaption(const QString &name) = 0;
    // A command that may take a while, run with the window locked and the
    // wait panel shown (CanteenPage::runLocked).
    bool runLocked(const std::function<void()> &work, bool wait = false);
    // Lays out the action buttons: 1 general-base mode, 2 day mode.
    void showActionButtons(int mode);
};
