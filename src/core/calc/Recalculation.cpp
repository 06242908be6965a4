#include "core/calc/Recalculation.h"

#include "core/Dialogue.h"
#include "core/Session.h"
#include "core/calc/Calculations.h"
#include "core/calc/CellNumbers.h"
#include "core/calc/ProgressEnd.h"
#include "core/calc/RequisitionOrder.h"
#include "core/calc/SectionSheet.h"
#include "core/calc/WholeWeightSearch.h"
#include "core/menu/MenuStructure.h"
#include "core/store/NumberText.h"
#include "core/store/StoreError.h"
#include "core/store/TableNames.h"
#include "core/store/Transaction.h"

#include <array>

namespace {

constexpr int kSteps = 6;
const std::array<QString, kSteps> kStepTitles = {
    QStringLiteral("Цена с наценкой"),       QStringLiteral("Цена блюда"),
    QStringLiteral("Вес нескольких порций"), QStringLiteral("Общие количество подуктов и сумму"),
    QStringLiteral("Общая сумма блюд"),      QStringLiteral("Затребовано и сумма в накладной")};

QString progressText(const QString &kind, const QString &section, int step)
{
    return QStringLiteral("Пересчет базы данных\rРаздел: ") + kind + QStringLiteral("\r") +
           QStringLiteral("Подраздел: ") + section + QStringLiteral("\r") + QStringLiteral("\r") + kStepTitles.at(step);
}

QString kindId(Session &session, const QString &kind)
{
    return MenuStructure(session).kindId(kind);
}

} // namespace

RecalculationResult Recalculation::runSteps(const QString &steps, const QString &onlyKind, const QString &currentKind)
{
    std::array<bool, kSteps> on{};
    for (int i = 0; i < kSteps; ++i)
        on[i] = steps.mid(i, 1) == QLatin1String("1");
    const bool sectionSteps = on[0] || on[1] || on[2] || on[3] || on[4];

    Database &db = m_session.db();
    Dialogue &dialogue = m_session.dialogue();
    ProgressEnd progressEnd(dialogue);
    // It rewrites most of the base: a copy of the base before is cheaper to
    // keep for undo than the changes of every row.
    Transaction t(db,
                  onlyKind.isEmpty() ? QStringLiteral("Пересчет базы") : QStringLiteral("Пересчет «%1»").arg(onlyKind),
                  Transaction::Record::AsCopy);
    m_session.state().requisitionRows = m_session.tables().rowCount(TableName{TableNames::kRequisitionTable});
    const QStringList allKinds = m_session.kinds();
    QStringList kinds = allKinds;
    if (!onlyKind.isEmpty()) {
        if (!allKinds.contains(onlyKind))
            throw UserError(QStringLiteral("Вид меню «%1» не найден").arg(onlyKind));
        kinds = {onlyKind};
    }

    Calculations calculations(m_session);
    // One sheet for all sections: each load reuses the memory of the last.
    SectionSheet sheet(db);
    QString lastKind;
    QString lastSection;
    for (const QString &kind : std::as_const(kinds)) {
        lastKind = kind;
        const QStringList sections = m_session.sections(kind);
        TextsById prices;
        if (on[0] && sectionSteps && !sections.isEmpty())
            prices = calculations.pricesWithMarkup(kindId(m_session, kind));
        for (const QString &section : sections) {
            lastSection = section;
            if (!sectionSteps)
                continue;
            // All five steps of a section run on the sheet read once.
            sheet.load(kind, section,
                       on[1] || on[2] ? SectionSheet::Dishes::All
                                      : (on[3] ? SectionSheet::Dishes::Chosen : SectionSheet::Dishes::None));
            for (int step = 0; step < 5; ++step) {
                if (!on[step])
                    continue;
                dialogue.progress(progressText(kind, section, step));
                switch (step) {
                case 0:
                    sheet.setPricesWithMarkup(prices);
                    break;
                case 1:
                    sheet.computeDishPrices();
                    break;
                case 2:
                    sheet.computeAllPortionsWeights();
                    break;
                case 3:
                    sheet.computeTotals();
                    break;
                default:
                    sheet.computeSums();
                    break;
                }
            }
            sheet.save();
        }
    }

    RecalculationResult result;
    if (on[5]) {
        const QString kind = currentKind.isEmpty() ? m_session.state().kind : currentKind;
        dialogue.progress(progressText(lastKind, lastSection, 5));
        if (allKinds.contains(kind))
            calculations.computeRequestedQuantities(kind, kindId(m_session, kind));
        result.requisitionRecomputed = true;
    }
    writeSetting(m_session.tables(), QStringLiteral("set_1"), 1, QStringLiteral("0"));
    t.commit();
    m_session.settings().pendingRecalc = false;
    return result;
}

void Recalculation::recalcSection(const QString &kind, const QString &section)
{
    Transaction t(m_session.db());
    const TextsById prices = Calculations(m_session).pricesWithMarkup(kindId(m_session, kind));
    SectionSheet sheet(m_session.db());
    sheet.load(kind, section, SectionSheet::Dishes::All);
    sheet.setPricesWithMarkup(prices);
    sheet.computeDishPrices();
    sheet.computeAllPortionsWeights();
    sheet.computeTotals();
    sheet.computeSums();
    sheet.save();
    t.commit();
}

bool Recalculation::recalculateBase(const QString &currentKind)
{
    if (m_session.tables().rowCount(TableName{TableNames::kRequisitionTable}) == 0) {
        m_session.dialogue().message(QStringLiteral("Ваша база пуста\rЧто вы собрались пересчитывать?"));
        return false;
    }
    if (!m_session.dialogue().ask(QStringLiteral("Произвести перерасчет базы?")))
        return false;
    runSteps(QStringLiteral("111101"), QString(), currentKind);
    return true;
}

bool Recalculation::removeMarkup(const QString &kind)
{
    TableAccess &tables = m_session.tables();
    const QString id = kindId(m_session, kind);
    if (id.isEmpty() || tables.rowCount(TableName{TableNames::kRequisitionTable}) == 0)
        return false;
    Transaction t(m_session.db(), QStringLiteral("Наценка убрана в «%1»").arg(kind));
    tables.setColumn(TableName{TableNames::kRequisitionTable},
                     ColumnName{TableNames::kindColumn(QStringLiteral("Наценка"), id)}, QStringLiteral("0"));
    runSteps(QStringLiteral("110010"), kind, kind);
    t.commit();
    return true;
}

int Recalculation::numberInOrder(const QString &kindId, const GridSort &sort)
{
    Transaction t(m_session.db(), QStringLiteral("Счет по порядку"));
    const QueryResult rows = requisitionInGridOrder(m_session.db(), kindId, sort);
    for (int i = 0; i < rows.rows.size(); ++i)
        m_session.tables().writeCell(TableName{TableNames::kRequisitionTable}, ColumnName{QStringLiteral("№")},
                                     rows.rows.at(i).at(0), QString::number(i + 1));
    t.commit();
    return int(rows.rows.size());
}

WholeQuantityResult Recalculation::roundToWholeQuantity(const QString &kind, const QString &section,
                                                        const QString &dishId, const QString &productId,
                                                        const QString &portionsText)
{
    WholeQuantityResult result;
    if (productId.isEmpty())
        return result;
    Dialogue &dialogue = m_session.dialogue();
    TableAccess &tables = m_session.tables();
    // The portions are read as a whole number as the box shows them; a count
    // that does not show as one (such as 0,4) counts as none.
    bool whole = false;
    const int n = NumberText::displayNumber(NumberText::normalized(portionsText), 0).toInt(&whole);
    if (!whole || n == 0) {
        dialogue.message(QStringLiteral("Не указано количество порций"));
        return result;
    }
    const QString gram = TableNames::gramTable(kind, section);
    const double w1 = NumberText::toDouble(
        tables.readNumber(TableName{gram}, ColumnName{TableNames::dishColumn(dishId, 1)}, productId));
    const QString wN = tables.readNumber(TableName{gram}, ColumnName{TableNames::dishColumn(dishId, 2)}, productId);
    if (w1 == 0) {
        dialogue.message(QStringLiteral("Не указан примерная граммовка"));
        return result;
    }
    const QString target = WholeWeightSearch::target(w1, n);
    if (target == QLatin1String("0,000")) {
        dialogue.message(QStringLiteral("Вы хотите получить НОЛЬ целых?\rЯ не буду это делать"));
        return result;
    }
    if (NumberText::displayNumber(wN, 3) == target) {
        dialogue.message(QStringLiteral("Количество продуктов и так целое число"));
        return result;
    }
    const WholeWeightSearch::Result found = WholeWeightSearch::search(w1, n);
    if (!found.found) {
        dialogue.message(QStringLiteral("Не удалось подобрать"));
        return result;
    }

    Transaction t(m_session.db(), QStringLiteral("Целое кол-во продуктов"));
    result.weightOne = CellNumbers::write(found.weight);
    result.weightAll = target;
    tables.writeCell(TableName{gram}, ColumnName{TableNames::dishColumn(dishId, 1)}, productId, result.weightOne);
    tables.writeCell(TableName{gram}, ColumnName{TableNames::dishColumn(dishId, 2)}, productId, result.weightAll);
    Calculations calculations(m_session);
    result.dishPrice = calculations.computeDishPrices(kind, section, dishId).value(dishId);
    result.dishChosen = tables.readCell(TableName{TableNames::dishTable(kind, section)},
                                        ColumnName{QStringLiteral("Выбор")}, dishId) == QLatin1String("1");
    if (result.dishChosen) {
        const GramFigures figures = calculations.computeSectionTotals(kind, section);
        result.quantity = figures.quantity.value(productId);
        result.sum = figures.sum.value(productId);
    }
    t.commit();
    result.done = true;
    return result;
}
