#include "core/store/Paths.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kGeneralDemo = QStringLiteral("dataDemo.bcs");
const QString kGeneral = QStringLiteral("data.bcs");
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");
} // namespace

Paths::Paths(const QString &startFolder)
{
    m_startFolder = QDir::cleanPath(QDir(startFolder).absolutePath());
    if (!m_startFolder.endsWith(QLatin1Char('/')))
        m_startFolder += QLatin1Char('/');
}

QString Paths::baseFolder() const
{
    return m_startFolder + QStringLiteral("base");
}

QString Paths::generalBase() const
{
    const QString demo = baseFolder() + QLatin1Char('/') + kGeneralDemo;
    return QFileInfo::exists(demo) ? demo : baseFolder() + QLatin1Char('/') + kGeneral;
}

QString Paths::dayFolder(const QString &dateText) const
{
    return baseFolder() + QLatin1Char('/') + dateText;
}

QString Paths::dayBase(const QString &dateText) const
{
    return m_startFolder + dayBaseRelative(dateText);
}

QString Paths::logoFile() const
{
    return m_startFolder + QStringLiteral("logo.jpg");
}

QString Paths::organizationFile() const
{
    return m_startFolder + QStringLiteral("vedorin.ini");
}

int Paths::fileExists(const QString &relative) const
{
    return QFileInfo(m_startFolder + relative).isFile() ? 1 : 0;
}

bool Paths::dayBaseExists(const QString &dateText) const
{
    return fileExists(dayBaseRelative(dateText)) == 1;
}

QString Paths::dateText(const QDate &date)
{
    return date.toString(kDateFormat);
}

QDate Paths::dateFromText(const QString &text)
{
    return QDate::fromString(text, kDateFormat);
}

QString Paths::dayBaseRelative(const QString &dateText)
{
    return QStringLiteral("base/") + dateText + QLatin1Char('/') + kGeneral;
}

QString weekdayName(const QDate &date)
{
    static const QString week[] = {QStringLiteral("Понедельник"), QStringLiteral("Вторник"), QStringLiteral("Среда"),
                                   QStringLiteral("Четверг"),     QStringLiteral("Пятница"), QStringLiteral("Суббота"),
                                   QStringLiteral("Воскресенье")};
    if (!date.isValid())
        return {};
    return week[date.dayOfWeek() - 1];
}
