/*
 * Lays out the meal calendar's fields, the holiday list and the state line, and moves data between
 * them and MealCalendar. reload reads CalendarRules, fills each field with a default where nothing
 * is set, and composes the state line. storeStart and storeHoliday send the fields through the
 * window's run and call reload only when the core reports them stored, so the fields then show
 * what was kept. m_menuShown holds the menu date that reload put in its field, so storeStart can
 * tell whether the user changed it.
 */
#include "app/pages/settings/MealCalendarGroup.h"

#include "app/WindowServices.h"
#include "app/widgets/DateField.h"
#include "core/Session.h"
#include "core/calendar/MealCalendar.h"
#include "core/store/Paths.h"
#include "core/store/StoreError.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

namespace {
// The list's row handler splits a picked row on this same " – " separator, so the two must stay
// alike.
QString rangeText(const CalendarRules::Range &r)
{
    return Paths::dateText(r.from) + QStringLiteral(" – ") + Paths::dateText(r.to);
}
} // namespace

MealCalendarGroup::MealCalendarGroup(WindowServices &window, QWidget *parent)
    : QGroupBox(QStringLiteral("Календарь питания"), parent), m_window(window)
{
    setObjectName(QStringLiteral("GroupBoxKalendar"));
    calendarStartField = DateField::make(QStringLiteral("DateEditKalStart"), this);
    calendarWeekBox = new QComboBox(this);
    calendarWeekBox->setObjectName(QStringLiteral("ComboBoxKalNedelya"));
    // Index 0 is a five-day week and index 1 a six-day one; reload and storeStart map week 6 to
    // index 1 and everything else to index 0.
    calendarWeekBox->addItems({QStringLiteral("5 дней"), QStringLiteral("6 дней")});
    cycleLengthSpin = new QSpinBox(this);
    cycleLengthSpin->setObjectName(QStringLiteral("SpinKalCikl"));
    // The spin box allows 1 to 30, and reload shows 10 when the stored length is not positive.
    cycleLengthSpin->setRange(1, 30);
    cycleLengthSpin->setSuffix(QStringLiteral(" дн."));
    calendarMenuDateField = DateField::make(QStringLiteral("DateEditKalMenu"), this);
    calendarMenuDateField->setToolTip(QStringLiteral("Дата начала действия типового меню (файлы tm папки food)"));
    calendarSaveButton = new QPushButton(QStringLiteral("Записать"), this);
    calendarSaveButton->setObjectName(QStringLiteral("ButtonKalZapis"));
    holidayList = new QListWidget(this);
    holidayList->setObjectName(QStringLiteral("ListKanikuly"));
    holidayFromField = DateField::make(QStringLiteral("DateEditKanS"), this);
    holidayToField = DateField::make(QStringLiteral("DateEditKanPo"), this);
    holidayAddButton = new QPushButton(QStringLiteral("Добавить"), this);
    holidayAddButton->setObjectName(QStringLiteral("ButtonKanDob"));
    holidayDeleteButton = new QPushButton(QStringLiteral("Удалить"), this);
    holidayDeleteButton->setObjectName(QStringLiteral("ButtonKanUdal"));
    calendarStateLabel = new QLabel(this);
    calendarStateLabel->setObjectName(QStringLiteral("LabelKalSost"));
    calendarStateLabel->setWordWrap(true);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 8);
    grid->setVerticalSpacing(4);
    grid->addWidget(new QLabel(QStringLiteral("Первый день цикла"), this), 0, 0);
    grid->addWidget(calendarStartField, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Неделя"), this), 0, 2);
    grid->addWidget(calendarWeekBox, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Длина цикла"), this), 1, 0);
    grid->addWidget(cycleLengthSpin, 1, 1);
    grid->addWidget(calendarSaveButton, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Меню с"), this), 2, 0);
    grid->addWidget(calendarMenuDateField, 2, 1);
    // The holidays' heading stands over their date fields, beside the menu's date.
    grid->addWidget(new QLabel(QStringLiteral("Каникулы и праздники"), this), 2, 2, 1, 2);
    grid->addWidget(holidayList, 3, 0, 3, 2);
    grid->addWidget(holidayFromField, 3, 2, 1, 2);
    grid->addWidget(holidayToField, 4, 2, 1, 2);
    grid->addWidget(holidayAddButton, 5, 2);
    grid->addWidget(holidayDeleteButton, 5, 3);
    grid->addWidget(calendarStateLabel, 6, 0, 1, 4);
    grid->setColumnStretch(1, 1);

    connect(calendarSaveButton, &QPushButton::clicked, this, &MealCalendarGroup::storeStart);
    connect(holidayAddButton, &QPushButton::clicked, this, [this] { storeHoliday(false); });
    connect(holidayDeleteButton, &QPushButton::clicked, this, [this] { storeHoliday(true); });
    // A holiday picked in the list comes into the fields, ready to be deleted.
    connect(holidayList, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 comes when the list is cleared; a text that does not split into exactly two dates
        // leaves the fields untouched.
        const QStringList ends = row < 0 ? QStringList() : holidayList->item(row)->text().split(QStringLiteral(" – "));
        if (ends.size() != 2)
            return;
        holidayFromField->setDate(Paths::dateFromText(ends.at(0)));
        holidayToField->setDate(Paths::dateFromText(ends.at(1)));
    });
}

void MealCalendarGroup::reload()
{
    // If reading throws, these default rules stay, so the fields below still get their fallback
    // values.
    CalendarRules rules;
    QString state;
    // A day base opens even when the general base cannot be read just now.
    try {
        MealCalendar calendar(m_window.session());
        rules = calendar.read();
        const QDate today = QDate::currentDate();
        // Here the page itself is where the calendar is set: no pointing elsewhere.
        state = rules.isSet() ? calendar.cycleProblem()
                              : QStringLiteral("Календарь питания не задан: задайте первый день цикла.");
        // No problem with the cycle leads to the day: a cycle day of 3 gives "Сегодня — день цикла
        // 3.", while 0 or less lets dayProblem explain why today has none.
        if (state.isEmpty())
            state = rules.cycleDay(today) > 0 ? QStringLiteral("Сегодня — день цикла %1.").arg(rules.cycleDay(today))
                                              : rules.dayProblem(today);
    } catch (const StoreError &e) {
        // The error's message goes into the state line, and the fields are still filled from the
        // default rules.
        state = e.message();
    }
    // Blocked so that clearing and refilling the list does not run the row handler and overwrite
    // the holiday date fields.
    const QSignalBlocker quiet(holidayList);
    calendarStartField->setDate(rules.start.isValid() ? rules.start : QDate::currentDate());
    calendarWeekBox->setCurrentIndex(rules.week == 6 ? 1 : 0);
    cycleLengthSpin->setValue(rules.length > 0 ? rules.length : 10);
    // With no calendar set, the menu date shown equals the start field, so saving without touching
    // it sends no menuFrom.
    m_menuShown = rules.isSet() ? rules.menuStart() : calendarStartField->date();
    calendarMenuDateField->setDate(m_menuShown);
    holidayList->clear();
    for (const CalendarRules::Range &r : rules.holidays)
        holidayList->addItem(rangeText(r));
    calendarStateLabel->setText(state);
}

void MealCalendarGroup::storeStart()
{
    bool stored = false;
    m_window.run([&] {
        MealCalendar::Change change;
        change.start = calendarStartField->date();
        // Index 1 stores a six-day week; any other index stores five days.
        change.week = calendarWeekBox->currentIndex() == 1 ? 6 : 5;
        change.length = cycleLengthSpin->value();
        // A menu date left as shown stays as kept: by default it follows the first day.
        if (calendarMenuDateField->date() != m_menuShown)
            change.menuFrom = calendarMenuDateField->date();
        stored = MealCalendar(m_window.session()).change(change);
    });
    if (stored)
        reload();
}

void MealCalendarGroup::storeHoliday(bool remove)
{
    bool stored = false;
    m_window.run([&] {
        // Both dates are sent as they stand, and remove selects deletion; whether the range is
        // accepted is the core's answer.
        stored = MealCalendar(m_window.session()).holiday(holidayFromField->date(), holidayToField->date(), remove);
    });
    if (stored)
        reload();
}
