#pragma once

#include <QDate>
#include <QGroupBox>

class QComboBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class WindowServices;

// "Календарь питания": the first day of the cycle, the working week, the
// cycle's length, the day the typical menu is valid from ("Меню с") and
// the holidays and vacations, kept in the general base
// whichever base is open. "Записать" stores all but the holidays; "Добавить" and
// "Удалить" a holiday. The line under them tells today's cycle day, or why
// the calendar cannot name one.
class MealCalendarGroup : public QGroupBox
{
    Q_OBJECT
public:
    MealCalendarGroup(WindowServices &window, QWidget *parent = nullptr);

    QDateEdit *calendarStartField;
    QComboBox *calendarWeekBox;
    QSpinBox *cycleLengthSpin;
    QDateEdit *calendarMenuDateField;
    QPushButton *calendarSaveButton;
    QListWidget *holidayList;
    QDateEdit *holidayFromField, *holidayToField;
    QPushButton *holidayAddButton, *holidayDeleteButton;
    QLabel *calendarStateLabel;

    // The stored calendar into the fields.
    void reload();

private:
    void storeStart();
    void storeHoliday(bool remove);
    WindowServices &m_window;
    QDate m_menuShown; // the menu date reload put in its field
};
