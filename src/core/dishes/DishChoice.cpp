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

QString DishChoice::dayCost(const QString &r, const QString &pr)
{
    return Calculations(m_session).Itogo(TableNames::dishTable(r, pr), QStringLiteral("Цена 1 п"), 1);
}

ChoiceResult DishChoice::setChosen(const QString &r, const QString &pr, const QString &id, bool chosen)
{
    const QString dish = StepNames::dishName(m_session, r, pr, id);
    Transaction t(m_session.db(), chosen ? QStringLiteral("Выбор блюда «%1»").arg(dish)
                                         : QStringLiteral("Снятие выбора блюда «%1»").arg(dish));
    m_session.tables().writeCell(TableName{TableNames::dishTable(r, pr)}, ColumnName{kChoice}, id,
                                 chosen ? QStringLiteral("1") : QStringLiteral("0"));
    ChoiceResult result;
    result.dayCost = dayCost(r, pr);
    result.totals = Calculations(m_session).RaschetGramSumObs(r, pr);
    t.commit();
    return result;
}

ChoiceResult DishChoice::ViborBlud(const QString &r, const QString &pr, const QString &znach)
{
    Transaction t(m_session.db(), znach == QLatin1String("0") ? QStringLiteral("Снятие выбора блюд «%1»").arg(pr)
                                                              : QStringLiteral("Выбор всех блюд «%1»").arg(pr));
    m_session.tables().setColumn(TableName{TableNames::dishTable(r, pr)}, ColumnName{kChoice}, znach);
    ChoiceResult result;
    result.totals = Calculations(m_session).RaschetGramSumObs(r, pr);
    result.dayCost = znach == QLatin1String("0")
                         ? NumberText::displayNumber(QStringLiteral("0"), m_session.state().toch_deng)
                         : dayCost(r, pr);
    t.commit();
    return result;
}

void DishChoice::cancelKindChoice(const QString &r)
{
    Transaction t(m_session.db(), QStringLiteral("Снятие выбора блюд «%1»").arg(r));
    for (const QString &section : m_session.sections(r))
        m_session.tables().setColumn(TableName{TableNames::dishTable(r, section)}, ColumnName{kChoice},
                                     QStringLiteral("0"));
    Recalculation(m_session).PereschetBas(QStringLiteral("000101"), r, r);
    t.commit();
}
