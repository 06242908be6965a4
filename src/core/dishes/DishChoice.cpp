#include "core/dishes/DishChoice.h"

#include "core/Session.h"
#include "core/calc/Recalculation.h"
#include "core/history/StepNames.h"
#include "core/store/NumberText.h"
#include "core/store/TableNames.h"
#include "core/store/Transaction.h"

namespace {
const QString kChoice = QStringLiteral("Выбор");
} // namespace

QString DishChoice::dayCost(const QString &kind, const QString &section)
{
    return Calculations(m_session).total(TableNames::dishTable(kind, section), QStringLiteral("Цена 1 п"),
                                         TotalOver::ChosenDishes);
}

ChoiceResult DishChoice::setChosen(const QString &kind, const QString &section, const QString &id, bool chosen)
{
    const QString dish = StepNames::dishName(m_session, kind, section, id);
    Transaction t(m_session.db(), chosen ? QStringLiteral("Выбор блюда «%1»").arg(dish)
                                         : QStringLiteral("Снятие выбора блюда «%1»").arg(dish));
    m_session.tables().writeCell(TableName{TableNames::dishTable(kind, section)}, ColumnName{kChoice}, id,
                                 chosen ? QStringLiteral("1") : QStringLiteral("0"));
    ChoiceResult result;
    result.dayCost = dayCost(kind, section);
    result.totals = Calculations(m_session).computeSectionTotals(kind, section);
    t.commit();
    return result;
}

ChoiceResult DishChoice::chooseAllDishes(const QString &kind, const QString &section, const QString &value)
{
    Transaction t(m_session.db(), value == QLatin1String("0") ? QStringLiteral("Снятие выбора блюд «%1»").arg(section)
                                                              : QStringLiteral("Выбор всех блюд «%1»").arg(section));
    m_session.tables().setColumn(TableName{TableNames::dishTable(kind, section)}, ColumnName{kChoice}, value);
    ChoiceResult result;
    result.totals = Calculations(m_session).computeSectionTotals(kind, section);
    result.dayCost = value == QLatin1String("0")
                         ? NumberText::displayNumber(QStringLiteral("0"), m_session.state().moneyDecimals)
                         : dayCost(kind, section);
    t.commit();
    return result;
}

void DishChoice::cancelKindChoice(const QString &kind)
{
    Transaction t(m_session.db(), QStringLiteral("Снятие выбора блюд «%1»").arg(kind));
    for (const QString &section : m_session.sections(kind))
        m_session.tables().setColumn(TableName{TableNames::dishTable(kind, section)}, ColumnName{kChoice},
                                     QStringLiteral("0"));
    Recalculation(m_session).runSteps(QStringLiteral("000101"), kind, kind);
    t.commit();
}
