#include "CycleActions.h"

#include "MainWindow.h"
#include "cycle/CycleDays.h"
#include "pages/CanteenPage.h"
#include "pages/canteen/TopBar.h"
#include "widgets/PopupMenu.h"

#include <QMap>

CycleActions::CycleActions(MainWindow &window, QObject *parent) : QObject(parent), m_window(window)
{
    connect(submenu("MenuCycleSave"), &QMenu::aboutToShow, this, &CycleActions::fillSaveMenu);
    connect(submenu("MenuCycleApply"), &QMenu::aboutToShow, this, &CycleActions::fillApplyMenu);
}

QMenu *CycleActions::submenu(const char *objectName) const
{
    return m_window.canteenPage()->topBar->PMCycle->findChild<QMenu *>(QString::fromLatin1(objectName));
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

void CycleActions::fillApplyMenu()
{
    QList<CycleDays::Saved> kept;
    m_window.run([&] { kept = CycleDays(m_window.session()).saved(); });
    QMenu *menu = submenu("MenuCycleApply");
    menu->clear();
    if (kept.isEmpty())
        menu->addAction(QStringLiteral("Нет сохранённых дней"))->setEnabled(false);
    for (const CycleDays::Saved &day : kept) {
        const int n = day.number;
        connect(menu->addAction(QStringLiteral("День %1 (%2)").arg(n).arg(day.fromDay)), &QAction::triggered, this,
                [this, n] { apply(n); });
    }
}

void CycleActions::save(int number)
{
    m_window.canteenPage()->runLocked([&] { CycleDays(m_window.session()).save(number); });
}

void CycleActions::apply(int number)
{
    CanteenPage *page = m_window.canteenPage();
    bool done = false;
    page->runLocked([&] { done = CycleDays(m_window.session()).apply(number).outcome == CycleDays::Outcome::Done; },
                    true);
    if (done)
        page->Zagruz_tabl_stolov();
}
