#pragma once

#include "app/WindowServices.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <memory>

class CanteenPage;
class CycleActions;
class DayMenuActions;
class FirstStepsGuide;
class HelpActions;
class HistoryActions;
class OrganizationActions;
class OverlayDialogue;
class SecretStore;
class SettingsPage;
class SiteMenuActions;
class TabBar;
struct Panels;

// The one window of the menu editor. It owns the session on the start folder
// and composes the tab bar, the canteen page, the settings page
// and the panels laid over them; it opens bases, switches the pages,
// locks the window during long work (setAreasEnabled()) and runs the delayed
// recalculation of a freshly opened base.
class MainWindow : public QMainWindow, public WindowServices
{
    Q_OBJECT
public:
    static const QString kCaption; // "Ведорин v 2.0.2 (60523)"
    enum Page { CanteenTab = 0, SettingsTab = 1 };

    // `secrets` keeps the server password; without one it lives in memory
    // (the tests' case).
    explicit MainWindow(const QString &startFolder, SecretStore *secrets = nullptr, QWidget *parent = nullptr);
    ~MainWindow() override;

    // WindowServices.
    Session &session() override { return *m_session; }
    void setAreasEnabled(bool stat) override;
    void showWaitPanel(bool reg) override;
    void showMessage(const QString &s) override;
    QString askQuestion(const QString &s) override;

    // Opens the general base (empty `day`) or the day base of the date text
    // `day` and refills the window from it.
    void openBase(const QString &day);
    // Refills the window from the base the session has just opened.
    void refillFromBase() override;

    TabBar *mainTabs() const { return m_tabs; }
    CanteenPage *canteenPage() const override { return m_canteen; }
    SettingsPage *settingsPage() const override { return m_settings; }
    // Shown in the canteen page's place while the base has no kind of menu.
    FirstStepsGuide *firstStepsGuide() const override { return m_guide; }
    void showOrganizationInCaption(const QString &name) override;
    Panels &panels() override { return *m_panels; }
    OverlayDialogue &dialogue() const { return *m_dialogue; }
    QTimer &recalculationTimer() { return m_recalculationTimer; }
    // "Отменить" and "Вернуть".
    HistoryActions *historyActions() const { return m_history; }
    // F1 and "Справка".
    HelpActions *helpActions() const { return m_help; }

    // "Столовая" and "Настройки".
    void openCanteenPage();
    void openSettingsPage();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildTabBar();
    // Ctrl+Tab / Ctrl+PgDn (`step` 1) and Ctrl+Shift+Tab / Ctrl+PgUp (-1):
    // the next or previous of the pages "Требование-накладная", "База блюд"
    // and "Настройки", round.
    void addPageKeys();
    void stepPage(int step);
    bool isLockedArea(const QWidget *widget) const;
    // The widget that had the focus when setAreasEnabled locked the window, or,
    // when it is gone, the first control of its nearest group still shown.
    QWidget *focusToRestore() const;
    void recalculatePending();
    void takeDailyBackup();
    void openMakerPage();
    // After an undo or redo: the pages show the base as it is now.
    void showBaseAgain();

    std::unique_ptr<Panels> m_panels;
    std::unique_ptr<OverlayDialogue> m_dialogue;
    std::unique_ptr<Session> m_session;
    QWidget *m_root = nullptr;
    TabBar *m_tabs;
    CanteenPage *m_canteen;
    SettingsPage *m_settings;
    FirstStepsGuide *m_guide;
    DayMenuActions *m_dayMenus;
    SiteMenuActions *m_siteMenu;
    CycleActions *m_cycle;
    HistoryActions *m_history;
    HelpActions *m_help;
    OrganizationActions *m_organization;
    QTimer m_recalculationTimer;
    bool m_locked = false;
    QPointer<QWidget> m_focusBeforeLock;
};
