#pragma once

#include "core/calendar/CalendarDay.h"

#include <QObject>

class WindowServices;

// The window's side of day menus: the action buttons "Создать новое меню на
// день" (Img1), "Копировать меню указанного дня" (Img2), "Редактировать данные
// на указанный день" (Img3) and "Выйти из режима редактирования" (Img8), the
// copy panel, "Выполнить" of "Удалить старое меню" and the date fields. The
// work itself is the core's DayMenus; this class locks and lays out the window
// around it.
class DayMenuActions : public QObject
{
    Q_OBJECT
public:
    DayMenuActions(WindowServices &window, QObject *parent = nullptr);

    // Start-up: the main date tomorrow, the clean-up date today, the weekday
    // label and the general-base buttons.
    void setStartDates();

    void createDayMenu();
    void openCopyPanel();
    void copyDayMenu();
    void closeCopyPanel();
    void editDayMenu();
    void leaveDayMode();
    void purgeOldMenus();
    void mainDateChanged();

private:
    // The cycle day the meal calendar names for a new day, when the user
    // accepts it; 0 otherwise.
    int acceptCycleDay(const CalendarDay::Offer &offer);
    WindowServices &m_window;
};
