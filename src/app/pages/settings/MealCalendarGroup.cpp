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
QString rangeText(const CalendarRules::Range &r)
{
    return Paths::dateText(r.from) + QStringLiteral(" – ") + Paths::dateText(r.to);
}
} // namespace

MealCalendarGroup::MealCalendarGroup(WindowServices &window, QWidget *parent)
    : QGroupBox(QStringLiteral("Календарь питания"), parent), m_window(window)
{
    setObjectName(QStringLiteral("GroupBoxKalendar"));
    DateEditKalStart = DateField::make(QStringLiteral("DateEditKalStart"), this);
    ComboBoxKalNedelya = new QComboBox(this);
    ComboBoxKalNedelya->setObjectName(QStringLiteral("ComboBoxKalNedelya"));
    ComboBoxKalNedelya->addItems({QStringLiteral("5 дней"), QStringLiteral("6 дней")});
    SpinKalCikl = new QSpinBox(this);
    SpinKalCikl->setObjectName(QStringLiteral("SpinKalCikl"));
    SpinKalCikl->setRange(1, 30);
    SpinKalCikl->setSuffix(QStringLiteral(" дн."));
    DateEditKalMenu = DateField::make(QStringLiteral("DateEditKalMenu"), this);
    DateEditKalMenu->setToolTip(QStringLiteral("Дата начала действия типового меню (файлы tm папки food)"));
    ButtonKalZapis = new QPushButton(QStringLiteral("Записать"), this);
    ButtonKalZapis->setObjectName(QStringLiteral("ButtonKalZapis"));
    ListKanikuly = new QListWidget(this);
    ListKanikuly->setObjectName(QStringLiteral("ListKanikuly"));
    DateEditKanS = DateField::make(QStringLiteral("DateEditKanS"), this);
    DateEditKanPo = DateField::make(QStringLiteral("DateEditKanPo"), this);
    ButtonKanDob = new QPushButton(QStringLiteral("Добавить"), this);
    ButtonKanDob->setObjectName(QStringLiteral("ButtonKanDob"));
    ButtonKanUdal = new QPushButton(QStringLiteral("Удалить"), this);
    ButtonKanUdal->setObjectName(QStringLiteral("ButtonKanUdal"));
    LabelKalSost = new QLabel(this);
    LabelKalSost->setObjectName(QStringLiteral("LabelKalSost"));
    LabelKalSost->setWordWrap(true);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 8);
    grid->setVerticalSpacing(4);
    grid->addWidget(new QLabel(QStringLiteral("Первый день цикла"), this), 0, 0);
    grid->addWidget(DateEditKalStart, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Неделя"), this), 0, 2);
    grid->addWidget(ComboBoxKalNedelya, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Длина цикла"), this), 1, 0);
    grid->addWidget(SpinKalCikl, 1, 1);
    grid->addWidget(ButtonKalZapis, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Меню с"), this), 2, 0);
    grid->addWidget(DateEditKalMenu, 2, 1);
    // The holidays' heading stands over their date fields, beside the menu's date.
    grid->addWidget(new QLabel(QStringLiteral("Каникулы и праздники"), this), 2, 2, 1, 2);
    grid->addWidget(ListKanikuly, 3, 0, 3, 2);
    grid->addWidget(DateEditKanS, 3, 2, 1, 2);
    grid->addWidget(DateEditKanPo, 4, 2, 1, 2);
    grid->addWidget(ButtonKanDob, 5, 2);
    grid->addWidget(ButtonKanUdal, 5, 3);
    grid->addWidget(LabelKalSost, 6, 0, 1, 4);
    grid->setColumnStretch(1, 1);

    connect(ButtonKalZapis, &QPushButton::clicked, this, &MealCalendarGroup::storeStart);
    connect(ButtonKanDob, &QPushButton::clicked, this, [this] { storeHoliday(false); });
    connect(ButtonKanUdal, &QPushButton::clicked, this, [this] { storeHoliday(true); });
    // A holiday picked in the list comes into the fields, ready to be deleted.
    connect(ListKanikuly, &QListWidget::currentRowChanged, this, [this](int row) {
        const QStringList ends = row < 0 ? QStringList() : ListKanikuly->item(row)->text().split(QStringLiteral(" – "));
        if (ends.size() != 2)
            return;
        DateEditKanS->setDate(Paths::dateFromText(ends.at(0)));
        DateEditKanPo->setDate(Paths::dateFromText(ends.at(1)));
    });
}

void MealCalendarGroup::reload()
{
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
        if (state.isEmpty())
            state = rules.cycleDay(today) > 0 ? QStringLiteral("Сегодня — день цикла %1.").arg(rules.cycleDay(today))
                                              : rules.dayProblem(today);
    } catch (const StoreError &e) {
        state = e.message();
    }
    const QSignalBlocker quiet(ListKanikuly);
    DateEditKalStart->setDate(rules.start.isValid() ? rules.start : QDate::currentDate());
    ComboBoxKalNedelya->setCurrentIndex(rules.week == 6 ? 1 : 0);
    SpinKalCikl->setValue(rules.length > 0 ? rules.length : 10);
    m_menuShown = rules.isSet() ? rules.menuStart() : DateEditKalStart->date();
    DateEditKalMenu->setDate(m_menuShown);
    ListKanikuly->clear();
    for (const CalendarRules::Range &r : rules.holidays)
        ListKanikuly->addItem(rangeText(r));
    LabelKalSost->setText(state);
}

void MealCalendarGroup::storeStart()
{
    bool stored = false;
    m_window.run([&] {
        MealCalendar::Change change;
        change.start = DateEditKalStart->date();
        change.week = ComboBoxKalNedelya->currentIndex() == 1 ? 6 : 5;
        change.length = SpinKalCikl->value();
        // A menu date left as shown stays as kept: by default it follows the first day.
        if (DateEditKalMenu->date() != m_menuShown)
            change.menuFrom = DateEditKalMenu->date();
        stored = MealCalendar(m_window.session()).change(change);
    });
    if (stored)
        reload();
}

void MealCalendarGroup::storeHoliday(bool remove)
{
    bool stored = false;
    m_window.run([&] {
        stored = MealCalendar(m_window.session()).holiday(DateEditKanS->date(), DateEditKanPo->date(), remove);
    });
    if (stored)
        reload();
}
