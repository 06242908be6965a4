/*
 * The main window lays the tab bar, the canteen page, the first-steps guide and the settings page
 * in one column over a root widget, with overlay panels on top, and owns the session they all
 * read. The action objects it creates get the window itself and act on its pages and session.
 * Start-up sets the dates, shows the organisation, opens the base and takes the daily backup. A
 * base that still needs a recalculation locks the areas and starts a one-second single-shot timer,
 * whose handler recalculates, reloads the area and unlocks. Every lock and unlock goes through
 * setAreasEnabled, which puts the keyboard focus back where it was.
 */
#include "app/MainWindow.h"

#include "app/Icons.h"
#include "app/WindowPlacement.h"
#include "app/cycle/CycleActions.h"
#include "app/daymenus/DayMenuActions.h"
#include "app/food/FoodFolderActions.h"
#include "app/help/HelpActions.h"
#include "app/history/HistoryActions.h"
#include "app/organization/OrganizationActions.h"
#include "app/pages/CanteenPage.h"
#include "app/pages/FirstStepsGuide.h"
#include "app/pages/SettingsPage.h"
#include "app/pages/canteen/TopBar.h"
#include "app/pages/settings/SignaturesGroup.h"
#include "app/panels/NameDialogPanel.h"
#include "app/panels/OverlayDialogue.h"
#include "app/panels/Panels.h"
#include "app/panels/QuestionPanel.h"
#include "app/ration/RationActions.h"
#include "app/website/SiteMenuActions.h"
#include "app/widgets/ScrollingPage.h"
#include "app/widgets/TabBar.h"
#include "core/Session.h"
#include "core/bases/Backups.h"
#include "core/calc/Recalculation.h"
#include "core/settings/Organization.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

// showOrganizationInCaption appends " - " and the organisation's name to this.
const QString MainWindow::kCaption = QStringLiteral("Ведорин v 2.0.2 (60523)");

namespace {
// The same minimum is set in the constructor after the starting size of 1150 by 753.
const QSize kMinimumSize(1150, 600);

// An empty string when the resource cannot be opened, and the window then keeps its default look.
QString windowStyleSheet()
{
    QFile file(QStringLiteral(":/style/window.qss"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
} // namespace

MainWindow::MainWindow(const QString &startFolder, SecretStore *secrets, QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    // This has to come before windowStyleSheet below, because registering the resources is what
    // makes ":/style/window.qss" readable.
    Icons::registerResources();
    m_root = new QWidget(this);
    m_root->setObjectName(QStringLiteral("windowRoot"));
    setCentralWidget(m_root);
    setStyleSheet(windowStyleSheet());
    resize(1150, 753);
    setMinimumSize(kMinimumSize);

    // Panels lie over the root; each panel raises itself when it pops up.
    m_panels = std::make_unique<Panels>(m_root);
    // The dialogue locks the areas while it is busy and unlocks them again through this callback.
    m_dialogue = std::make_unique<OverlayDialogue>(*m_panels, [this](bool stat) { setAreasEnabled(stat); });
    // Unlocking from the name dialog goes through unlockUnlessHeld rather than straight to
    // setAreasEnabled(true).
    m_panels->nameDialog->setEnableAreas([this](bool stat) { stat ? unlockUnlessHeld() : setAreasEnabled(false); });
    // The session reports through the dialogue, so the dialogue has to exist first.
    m_session = std::make_unique<Session>(startFolder, *m_dialogue);
    // Without a secret store the session is given none, and no wait notice is shown. While the
    // store is awaited its notice appears as progress, and an empty string clears it.
    if (secrets) {
        m_session->setSecretStore(*secrets);
        secrets->setWaitNotice([this](bool waiting) {
            m_dialogue->progress(waiting ? QStringLiteral("Ждём хранилище паролей…") : QString());
        });
    }

    // The tab bar has to exist before the column layout below adds it as the first row.
    buildTabBar();
    m_canteen = new CanteenPage(*this, m_root);
    m_settings = new SettingsPage(*this, m_root);
    m_settings->hide();
    m_settings->attachPanels(m_panels->nameDialog, m_panels->signatureCopy);
    m_guide = new FirstStepsGuide(m_root);
    m_guide->hide();
    // The guide shows only while the canteen lists no kind at all.
    connect(m_canteen, &CanteenPage::kindsListed, m_guide, [this](bool any) { m_guide->setHidden(any); });
    connect(m_guide->openSettings, &QPushButton::clicked, this, &MainWindow::openSettingsPage);
    auto *column = new QVBoxLayout(m_root);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_tabs);
    column->addWidget(m_canteen, 1);
    column->addWidget(m_guide, 1);
    column->addWidget(new ScrollingPage(m_settings, m_root), 1);

    addPageKeys();
    m_dayMenus = new DayMenuActions(*this, this);
    m_siteMenu = new SiteMenuActions(*this, this);
    m_cycle = new CycleActions(*this, this);
    new RationActions(*this, this);
    new FoodFolderActions(*this, this);
    // This is single-shot, so one call to start() gives one recalculation, one second later.
    // refillFromBase starts it.
    m_recalculationTimer.setObjectName(QStringLiteral("Timer2"));
    m_recalculationTimer.setSingleShot(true);
    m_recalculationTimer.setInterval(1000);
    connect(&m_recalculationTimer, &QTimer::timeout, this, &MainWindow::recalculatePending);

    const QString address = Organization::makerAddress(m_session->paths());
    // Without a maker's address the footer stays empty.
    if (!address.isEmpty())
        m_settings->makerAddressLabel->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(address.toHtmlEscaped()));
    connect(m_settings, &SettingsPage::linkActivated, this, &MainWindow::openMakerPage);

    // Start-up: dates, the general-base buttons, the organisation, the base.
    m_dayMenus->setStartDates();
    m_organization = new OrganizationActions(*this, this);
    m_organization->showOrganization();
    // An empty day is passed at start-up. takeDailyBackup comes after this because it checks that
    // the base is open.
    openBase(QString());
    takeDailyBackup();
}

// The session is held by a member pointer and goes only after this body has run. Deleting the root
// first removes the pages while the session they read still exists.
MainWindow::~MainWindow()
{
    // The pages' models read the session's state until they go.
    delete m_root;
}

void MainWindow::buildTabBar()
{
    m_tabs = new TabBar(25, m_root);
    m_tabs->setObjectName(QStringLiteral("Rct_Osn_menu"));
    m_tabs->addTab(QStringLiteral("Столовая"), 100, QStringLiteral("Rct_Tab_1"));
    m_tabs->addTab(QStringLiteral("Настройки"), 100, QStringLiteral("Rct_Tab_5"));
    // Undo and redo serve every page: at the right of the tab bar.
    m_history = new HistoryActions(*this, m_root, m_tabs);
    connect(m_history, &HistoryActions::baseChanged, this, &MainWindow::showBaseAgain);
    m_tabs->addTrailingWidget(m_history->undoButton());
    m_tabs->addTrailingWidget(m_history->redoButton());
    m_help = new HelpActions(*this, m_tabs);
    m_tabs->addTrailingWidget(m_help->button());
    auto *logo = new QToolButton(m_tabs);
    logo->setObjectName(QStringLiteral("Image7"));
    logo->setIcon(Icons::get(QStringLiteral("logo")));
    logo->setIconSize(QSize(150, 25));
    logo->setFixedSize(150, 25);
    logo->setAutoRaise(true);
    logo->setCursor(Qt::PointingHandCursor);
    logo->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_tabs->addTrailingWidget(logo);
    connect(logo, &QToolButton::clicked, this, &MainWindow::openMakerPage);
    // Any tab other than the canteen's opens the settings page.
    connect(m_tabs, &TabBar::tabClicked, this, [this](int tab) {
        if (tab == CanteenTab)
            openCanteenPage();
        else
            openSettingsPage();
    });
}

// There are two actions, forward and back, each with several key sequences. Shift+Tab can arrive
// as Backtab, so both forms are listed. WindowShortcut lets the keys work from any widget in the
// window.
void MainWindow::addPageKeys()
{
    const struct
    {
        int step;
        QList<QKeySequence> keys;
    } moves[] = {{1, {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)}},
                 {-1,
                  {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)}}};
    for (const auto &move : moves) {
        auto *action = new QAction(this);
        action->setShortcuts(move.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, [this, step = move.step] { stepPage(step); });
    }
}

// This steps through a ring of pages. With the areas shown the ring is {Requisition, DishBase,
// Settings}: from DishBase a step of 1 gives (1+1+3)%3=2, Settings. From Requisition a step of -1
// gives (0-1+3)%3=2, also Settings.
void MainWindow::stepPage(int step)
{
    // While the areas are locked the keys do nothing.
    if (!m_tabs->isEnabled())
        return;
    // Settings takes the value after DishBase, so all three pages fit in one list.
    enum { Requisition = CanteenPage::RequisitionTab, DishBase = CanteenPage::DishBaseTab, Settings };
    TabBar *areaTabs = m_canteen->areaTabBar;
    // The canteen's two areas are pages of their own while it shows them.
    const bool areas = !m_session->state().section.isEmpty() && areaTabs->isVisibleTo(m_canteen);
    const QList<int> pages = areas ? QList<int>{Requisition, DishBase, Settings} : QList<int>{Requisition, Settings};
    const int current = m_tabs->selected() == SettingsTab ? Settings : areas ? areaTabs->selected() : Requisition;
    // pages.size() is added so that the left side of % stays non-negative on a backward step.
    const int target = pages.at((pages.indexOf(current) + step + pages.size()) % pages.size());
    QWidget *tab = m_tabs->tab(SettingsTab);
    // There are three cases: going to settings, coming back from settings (choosing the area
    // first, then showing the canteen), or switching areas inside the canteen.
    if (target == Settings) {
        openSettingsPage();
    } else if (m_tabs->selected() == SettingsTab) {
        if (areas)
            areaTabs->setSelected(target);
        openCanteenPage();
        tab = areas ? areaTabs->tab(target) : m_tabs->tab(CanteenTab);
    } else {
        m_canteen->switchArea(target);
        tab = areaTabs->tab(target);
    }
    // The tab of the page just reached takes the focus, so the keyboard user can go on from there.
    if (tab->isVisible() && tab->isEnabled())
        tab->setFocus(Qt::TabFocusReason);
}

void MainWindow::setAreasEnabled(bool stat)
{
    // Locking takes the focus from the areas; unlocking gives it back to the
    // widget that had it, so the keyboard goes on where it was.
    if (!stat && !m_locked) {
        QWidget *focus = focusWidget();
        m_focusBeforeLock = isLockedArea(focus) ? focus : nullptr;
    }
    m_locked = !stat;
    m_tabs->setEnabled(stat);
    m_settings->setEnabled(stat);
    m_canteen->setEnabled(stat);
    m_guide->setEnabled(stat);
    if (!stat)
        return;
    QWidget *restore = focusToRestore();
    m_focusBeforeLock = nullptr;
    if (restore)
        restore->setFocus(Qt::OtherFocusReason);
}

// A null widget falls through to false.
bool MainWindow::isLockedArea(const QWidget *widget) const
{
    for (const QWidget *area : {static_cast<QWidget *>(m_tabs), static_cast<QWidget *>(m_settings),
                                static_cast<QWidget *>(m_canteen), static_cast<QWidget *>(m_guide)})
        if (widget && (widget == area || area->isAncestorOf(widget)))
            return true;
    return false;
}

// This walks up from the remembered widget towards the root and returns the first visible, enabled
// widget that takes tab focus. For a visible ancestor whose own child has gone, it returns the
// first focusable widget inside it in the focus chain. It returns null when nothing qualifies.
QWidget *MainWindow::focusToRestore() const
{
    const auto takesFocus = [](const QWidget *w) {
        return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
    };
    for (QWidget *w = m_focusBeforeLock; w && w != m_root; w = w->parentWidget()) {
        if (takesFocus(w))
            return w;
        if (!w->isVisible())
            continue;
        // A group still shown whose control went (a button of the other mode):
        // its first control that takes the focus.
        for (QWidget *c = w->nextInFocusChain(); c != w; c = c->nextInFocusChain())
            if (w->isAncestorOf(c) && takesFocus(c))
                return c;
    }
    return nullptr;
}

void MainWindow::showWaitPanel(bool reg)
{
    m_dialogue->showWaitPanel(reg);
}

void MainWindow::showMessage(const QString &s)
{
    m_dialogue->showMessage(s);
}

QString MainWindow::askQuestion(const QString &s)
{
    return m_dialogue->askQuestion(s);
}

void MainWindow::showOrganizationInCaption(const QString &name)
{
    setWindowTitle(kCaption + QStringLiteral(" - ") + name);
}

void MainWindow::openBase(const QString &day)
{
    // The timer is stopped first, so that a recalculation pending for the previous base cannot
    // fire on this one.
    m_recalculationTimer.stop();
    const bool opened = run([this, &day] {
        m_session->openBase(day);
        refillFromBase();
    });
    // When opening fails the canteen and the guide are hidden and the settings page is left as it
    // was.
    if (!opened) {
        m_canteen->hide(); // nothing to show without a base
        m_guide->hide();
    }
}

void MainWindow::takeDailyBackup()
{
    // Years of the canteen's work: a copy of the general base once a day.
    if (m_session->db().isOpen())
        run([this] { Backups(*m_session).takeDaily(); });
}

void MainWindow::refillFromBase()
{
    Session &s = *m_session;
    m_canteen->topBar->showMode(s.state().isDayMode());
    m_settings->showSettings(s.settings());
    m_canteen->reset();
    m_settings->hide();
    m_canteen->fillKindSelector();
    m_settings->fillKindBox(m_settings->signatures->signatureKindBox);
    // The recalculation is not run here but one second later from the timer, after control is back
    // in the event loop. The areas stay locked until then.
    if (s.pendingRecalculation()) {
        setAreasEnabled(false);
        m_recalculationTimer.start();
    }
}

void MainWindow::recalculatePending()
{
    run([this] {
        m_recalculationTimer.stop();
        // "111101" is the same step string that opening a base uses.
        Recalculation(*m_session).runSteps(QStringLiteral("111101"), QString());
        m_canteen->loadArea();
        showWaitPanel(false);
        unlockUnlessHeld();
    });
}

void MainWindow::openCanteenPage()
{
    if (m_tabs->selected() == CanteenTab)
        return;
    m_tabs->setSelected(CanteenTab);
    // A password typed on the settings page is handed on before that page is left.
    m_settings->flushPassword();
    m_settings->clearGrids();
    m_canteen->show();
    m_settings->hide();
    run([this] {
        // With no kinds this returns before structureChanged is reset, so a later visit still sees
        // the flag.
        if (m_session->kinds().isEmpty()) {
            m_canteen->fillKindSelector();
            return;
        }
        // A structure changed on the settings page forces a full recalculation before the area
        // loads.
        if (m_session->state().structureChanged == 1) {
            m_canteen->fillKindSelector();
            setAreasEnabled(false);
            Recalculation(*m_session).runSteps(QStringLiteral("111101"), QString());
            showWaitPanel(false);
            unlockUnlessHeld();
        }
        m_session->state().structureChanged = 0;
        m_canteen->loadArea();
    });
}

void MainWindow::openSettingsPage()
{
    if (m_tabs->selected() == SettingsTab)
        return;
    // The flag is cleared on entering the settings page, so only changes made there set it again
    // for openCanteenPage.
    m_session->state().structureChanged = 0;
    m_canteen->hide();
    m_guide->hide();
    m_settings->show();
    m_tabs->setSelected(SettingsTab);
    m_canteen->clearGrids();
    run([this] { m_settings->reloadKinds(); });
}

// This is connected to the history's baseChanged signal. It reloads the settings, then whichever
// page is showing.
void MainWindow::showBaseAgain()
{
    run([this] {
        m_settings->showSettings(m_session->settings());
        m_settings->fillKindBox(m_settings->signatures->signatureKindBox);
        if (m_tabs->selected() == SettingsTab)
            m_settings->reloadKinds();
        else
            m_canteen->showBaseAgain();
    });
}

void MainWindow::openMakerPage()
{
    const QString address = Organization::makerAddress(m_session->paths());
    if (!address.isEmpty())
        QDesktopServices::openUrl(QUrl(address));
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The window is not closed now. Once the asking operation has returned, close() runs again
    // from the event loop and finds no question open.
    if (m_dialogue->questionOpen()) {
        // The asking operation gets "Нет" and ends; the window closes once
        // control is back in the main event loop.
        m_dialogue->answerNoFromNowOn();
        event->ignore();
        QTimer::singleShot(0, this, [this] { close(); });
        return;
    }
    m_recalculationTimer.stop();
    // The window's placement is saved before the close goes on.
    WindowPlacement::save(this);
    // A password typed and not yet handed to the store goes there now.
    m_session->serverPassword().flush(*m_dialogue);
    QMainWindow::closeEvent(event);
}
