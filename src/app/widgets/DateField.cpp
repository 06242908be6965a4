#include "app/widgets/DateField.h"

#include <QCalendarWidget>
#include <QDateEdit>

namespace DateField {

QDateEdit *make(const QString &objectName, QWidget *parent)
{
    auto *edit = new QDateEdit(parent);
    edit->setObjectName(objectName);
    edit->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit->setCalendarPopup(true);
    edit->calendarWidget()->setLocale(edit->locale());
    edit->calendarWidget()->setFirstDayOfWeek(Qt::Monday);
    edit->setDate(QDate::currentDate());
    return edit;
}

} // namespace DateField
