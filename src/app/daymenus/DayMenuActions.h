#pragma once

#include "core/calendar/CalendarDay.h"

#include <QObject>

class MainWindow;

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
    DayMenuActions(MainWindow &window, QObject *parent = nullptr);

    // Start-up: the main date tomorrow, the clean-up date today, the weekday
    // label and the general-base buttons.
    void setStartDates();

    void Img1Click();
    void Img2Click();
    void Button9Click();
    void Image2Click();
    void Img3Click();
    void Img8Click();
    void Button12Click();
    void DateEdit1Change();

private:
    // The cycle day the meal calendar names for a new day, when the user
    // accepts it; 0 otherwise.
    int acceptCycleDay(const CalendarDay::Offer &offer);
    MainWindow &m_window;
};
