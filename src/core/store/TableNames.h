#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// How table and column names are built from kind, section and dish names and ids.
namespace TableNames {

inline const QString kKindsTable = QStringLiteral("Razdel");
inline const QString kRequisitionTable = QStringLiteral("Nakladnaya");
inline const QString kSignaturesTable = QStringLiteral("Podpisi");
inline const QString kSetting = QStringLiteral("Setting");
inline const QString kSectionTemplateTable = QStringLiteral("PodRazdel_obr");
inline const QString kDishTemplateTable = QStringLiteral("BS_obr");
inline const QString kGramTemplateTable = QStringLiteral("GB_obr");

inline QString sectionTable(const QString &kind)
{
    return QStringLiteral("PodRazdel_") + kind;
}
inline QString dishTable(const QString &kind, const QString &section)
{
    return QStringLiteral("BS_R_") + kind + QStringLiteral("^PodR_") + section + QLatin1Char('^');
}
inline QString gramTable(const QString &kind, const QString &section)
{
    return QStringLiteral("GB_R_") + kind + QStringLiteral("^PodR_") + section + QLatin1Char('^');
}
// Per-kind requisition column: prefix is one of Затребовано, Отпущено, Цена,
// Сумма, НомерКарт, Наценка.
inline QString kindColumn(const QString &prefix, const QString &kindId)
{
    return prefix + QStringLiteral("_num_") + kindId;
}
// Weight of a product in one portion (part 1) or all portions (part 2) of a dish.
inline QString dishColumn(const QString &dishId, int part)
{
    return dishId + QStringLiteral("_num_") + QString::number(part);
}

// The six per-kind columns of the requisition, in the order they are added.
inline const QStringList kKindColumnPrefixes = {QStringLiteral("Затребовано"), QStringLiteral("Отпущено"),
                                                QStringLiteral("Цена"),        QStringLiteral("Сумма"),
                                                QStringLiteral("НомерКарт"),   QStringLiteral("Наценка")};

// The twelve columns of a dish table, in table order.
inline const QStringList kDishColumns = {QStringLiteral("id"),
                                         QStringLiteral("Выбор"),
                                         QStringLiteral("Название"),
                                         QStringLiteral("Цена 1 п"),
                                         QStringLiteral("Порций"),
                                         QStringLiteral("Выход"),
                                         QStringLiteral("Калорийность"),
                                         QStringLiteral("Раздел"),
                                         QStringLiteral("Номер блюда"),
                                         QStringLiteral("Б"),
                                         QStringLiteral("Ж"),
                                         QStringLiteral("У")};
// Whether each dish column is read as a number.
inline const QList<bool> kDishColumnIsNumber = {false, true,  false, true, true, false,
                                                true,  false, false, true, true, true};

} // namespace TableNames
