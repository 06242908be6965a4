#include "app/cycle/CycleActions.h"

#include "app/WindowServices.h"
#include "app/pages/CanteenPage.h"
#include "app/pages/canteen/TopBar.h"
#include "app/widgets/PopupMenu.h"
#include "core/cycle/CycleDays.h"

#include <QMap>

CycleActions::CycleActions(WindowServices &window, QObject *parent) : QObject(parent), m_window(window)
{
    connect(submenu("MenuCycleSave"), &QMenu::aboutToShow, this, &CycleActions::fillSaveMenu);
    connect(submenu("MenuCycleApply"), &QMenu::aboutToShow, this, &CycleActions::fillApplyMenu);
    connect(submenu("MenuCycleDelete"), &QMenu::aboutToShow, this, &CycleActions::fillDeleteMenu);
}

QMenu *CycleActions::submenu(const char *objectName) const
{
    return m_window.canteenPage()->topBar->cycleMenu->findChild<QMenu *>(QString::fromLatin1(objectName));
}

void CycleActions::fillSaveMenu()
{
    QMap<int, QString> kept;
    m_window.run([&] {
        for (const CycleDays::Saved &day : CycleDays(m_window.session()).saved())
            kept[day.number] = day.fromDay;
    });
    QMenu *menu = submenu("MenuCycleSave");
    menu->clear();
    for (int n = CycleDays::kFirst; n <= CycleDays::kLast; ++n) {
        QString text = QStringLiteral("День %1").arg(n);
        if (kept.contains(n))
            text += QStringLiteral(" (сохранён: %1)").arg(kept.value(n));
        connect(menu->addAction(text), &QAction::triggered, this, [this, n] { save(n); });
    }
}

void CycleActions::fillKeptMenu(const char *objectName, void (CycleActions::*act)(int))
{
    QList<CycleDays::Saved> kept;
    m_window.run([&] { kept = CycleDays(m_window.session()).saved(); });
    QMenu *menu = submenu(objectName);
    menu->clear();
    if (kept.isEmpty())
        menu->addAction(QStringLiteral("Нет сохранённых дней"))->setEnabled(false);
    for (const CycleDays::Saved &day : kept) {
        const int n = day.number;
        const QString text = QStringLiteral("День %1 (%2, блюд: %3)").arg(n).arg(day.fromDay).arg(day.dishes.size());
        QAction *action = menu->addAction(text);
        action->setToolTip(day.dishes.join(QLatin1Char('\n')));
        connect(action, &QAction::triggered, this, [this, n, act] { (this->*act)(n); });
    }
    menu->setToolTipsVisible(true);
}

void CycleActions::fillApplyMenu()
{
    fillKeptMenu("MenuCycleApply", &CycleActions::apply);
}

void CycleActions::fillDeleteMenu()
{
    fillKeptMenu("MenuCycleDelete", &CycleActions::remove);
}

void CycleActions::save(int number)
{
    m_window.runLocked([&] { CycleDays(m_window.session()).save(number); });
}

void CycleActions::apply(int number)
{
    CanteenPage *page = m_window.canteenPage();
    bool done = false;
    page->runLocked([&] { done = CycleDays(m_window.session()).apply(number).outcome == CycleDays::Outcome::Done; },
                    true);
    if (done)
        page->loadArea();
}

void CycleActions::remove(int number)
{
    m_window.runLocked([&] { CycleDays(m_window.session()).remove(number); });
}
