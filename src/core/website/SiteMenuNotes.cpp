#include "core/website/SiteMenuNotes.h"

void addOnce(QStringList &list, const QString &text)
{
    if (!text.isEmpty() && !list.contains(text))
        list << text;
}

namespace {
void addAll(QStringList &list, const QStringList &more)
{
    for (const QString &text : more)
        addOnce(list, text);
}
} // namespace

void SiteMenuNotes::add(const SiteMenuNotes &other)
{
    addAll(unlabelled, other.unlabelled);
    addAll(unweighed, other.unweighed);
    addAll(leftOut, other.leftOut);
    addAll(notFound, other.notFound);
    addAll(noSchool, other.noSchool);
}

QString SiteMenuNotes::warning() const
{
    QStringList lines;
    if (!unlabelled.isEmpty())
        lines << QStringLiteral("Без метки для сайта, записаны как есть: «%1». Метки задаются на странице настроек, "
                                "группа «Метки для сайта».")
                     .arg(unlabelled.join(QStringLiteral("», «")));
    if (!unweighed.isEmpty())
        lines << QStringLiteral("Выход не число граммов, ячейка веса оставлена пустой: %1. Запишите выход числом "
                                "или частями через «/» (200/5) в карточке блюда.")
                     .arg(unweighed.join(QStringLiteral(", ")));
    if (!leftOut.isEmpty())
        lines << QStringLiteral("Не записаны виды меню с приёмом пищи «не проверять»: %1. Приём пищи задаётся на "
                                "странице настроек, группа «Нормы питания».")
                     .arg(leftOut.join(QStringLiteral(", ")));
    if (!notFound.isEmpty())
        lines << QStringLiteral("В общей базе нет блюд дней цикла, в типовое меню не вошли:\n") +
                     notFound.join(QLatin1Char('\n'));
    if (!noSchool.isEmpty())
        lines << QStringLiteral("По календарю питания в эти дни не кормят, файлы меню дня не записаны: %1.")
                     .arg(noSchool.join(QStringLiteral(", ")));
    return lines.join(QLatin1Char('\n'));
}
