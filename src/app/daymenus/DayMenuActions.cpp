#include "app/daymenus/DayMenuActions.h"

#include "app/WindowServices.h"
#include "app/pages/CanteenPage.h"
#include "app/pages/SettingsPage.h"
#include "app/pages/canteen/TopBar.h"
#include "app/panels/CopyMenuPanel.h"
#include "app/panels/Panels.h"
#include "app/widgets/ActionButtons.h"
#include "core/Session.h"
#include "core/bases/DayMenus.h"
#include "core/calendar/CalendarDay.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

DayMenuActions::DayMenuActions(WindowServices &window, QObject *parent) : QObject(parent), m_window(window)
{
    TopBar *top = m_window.canteenPage()->topBar;
    connect(top->actions, &ActionButtons::clicked, this, [this](int n) {
        switch (n) {
        case 1:
            createDayMenu();
            break;
        case 2:
            openCopyPanel();
            break;
        case 3:
            editDayMenu();
            break;
        case 8:
            leaveDayMode();
            break;
        default:
            break;
        }
    });
    CopyMenuPanel *copy = m_window.panels().copyMenu;
    connect(copy, &CopyMenuPanel::executeClicked, this, &DayMenuActions::copyDayMenu);
    connect(copy, &CopyMenuPanel::closeClicked, this, &DayMenuActions::closeCopyPanel);
    connect(m_window.settingsPage()->purgeButton, &QPushButton::clicked, this, &DayMenuActions::purgeOldMenus);
    connect(top->dateField, &QDateEdit::dateChanged, this, &DayMenuActions::mainDateChanged);
}

void DayMenuActions::setStartDates()
{
    m_window.settingsPage()->purgeDateField->setDate(QDate::currentDate());
    QDateEdit *main = m_window.canteenPage()->topBar->dateField;
    const QSignalBlocker quiet(main);
    main->setDate(QDate::currentDate().addDays(1));
    mainDateChanged();
}

void DayMenuActions::mainDateChanged()
{
    TopBar *top = m_window.canteenPage()->topBar;
    top->weekdayLabel->setText(weekdayName(top->dateField->date()));
    // Only the main date decides the buttons, and only while the general base
    // is open: in day mode they stay the day's own.
    if (!m_window.session().state().isDayMode())
        m_window.showActionButtons(1);
}

void DayMenuActions::createDayMenu()
{
    const QDate date = m_window.canteenPage()->topBar->dateField->date();
    bool made = false;
    CalendarDay::Offer offer;
    if (!m_window.run([&] { offer = CalendarDay(m_window.session()).offer(date); })) {
        m_window.showActionButtons(1);
        return;
    }
    // The day is made already filled, or not at all: the question comes first.
    const int cycleDay = acceptCycleDay(offer);
    m_window.run([&] { made = DayMenus(m_window.session()).createMenu(date, cycleDay) == DayMenus::Outcome::Done; });
    m_window.showActionButtons(1);
    // Without a calendar nothing is offered: the day stays the copy it was.
    if (made && offer.number == 0 && offer.calendarSet)
        m_window.showMessage(QStringLiteral("Готово\n\n") + offer.problem);
}

int DayMenuActions::acceptCycleDay(const CalendarDay::Offer &offer)
{
    if (offer.number == 0)
        return 0;
    return m_window.askQuestion(QStringLiteral("По календарю: день цикла %1 — заполнить?").arg(offer.number)) ==
                   QStringLiteral("Да")
               ? offer.number
               : 0;
}

void DayMenuActions::openCopyPanel()
{
    CopyMenuPanel *copy = m_window.panels().copyMenu;
    copy->sourceDateField->setDate(QDate::currentDate());
    copy->targetDateField->setDate(QDate::currentDate());
    m_window.setAreasEnabled(false);
    copy->popUp();
}

void DayMenuActions::closeCopyPanel()
{
    m_window.panels().copyMenu->hide();
    m_window.unlockUnlessHeld();
}

void DayMenuActions::copyDayMenu()
{
    CopyMenuPanel *copy = m_window.panels().copyMenu;
    const QDate from = copy->sourceDateField->date();
    const QDate to = copy->targetDateField->date();
    DayMenus::Outcome outcome = DayMenus::Outcome::Refused;
    const bool ok =
        m_window.run([this, from, to, &outcome] { outcome = DayMenus(m_window.session()).copyMenu(from, to); });
    // "Готово" is on screen; its button unlocks the window once the panel is
    // gone. On every other outcome the panel stays open and keeps the lock.
    if (ok && outcome == DayMenus::Outcome::Done) {
        copy->hide();
        // The copy may have made the main date's day: its button shows at once.
        m_window.showActionButtons(m_window.session().state().isDayMode() ? 2 : 1);
    }
}

void DayMenuActions::editDayMenu()
{
    const QDate date = m_window.canteenPage()->topBar->dateField->date();
    const bool opened = m_window.run([this, date] {
        DayMenus(m_window.session()).editDay(date);
        m_window.refillFromBase();
        m_window.showActionButtons(2);
    });
    if (!opened && m_window.session().db().isOpen()) {
        // The day could not be opened and the general base is open again:
        // show it, keeping the message on screen.
        m_window.run([this] {
            m_window.refillFromBase();
            m_window.showActionButtons(1);
        });
        m_window.setAreasEnabled(false);
    }
}

void DayMenuActions::leaveDayMode()
{
    m_window.run([this] {
        DayMenus(m_window.session()).leaveEditing();
        m_window.refillFromBase();
        m_window.showActionButtons(1);
    });
}

void DayMenuActions::purgeOldMenus()
{
    const QDate before = m_window.settingsPage()->purgeDateField->date();
    m_window.run([this, before] { DayMenus(m_window.session()).deleteOldMenus(before); });
    m_window.showActionButtons(m_window.session().state().isDayMode() ? 2 : 1);
}
