#include "core/calc/CellEditing.h"

#include "core/Dialogue.h"
#include "core/Session.h"
#include "core/calc/SectionSheet.h"
#include "core/history/StepNames.h"
#include "core/menu/MenuStructure.h"
#include "core/store/NumberText.h"
#include "core/store/TableNames.h"
#include "core/store/Transaction.h"

namespace {

const QString kName = QStringLiteral("Материальные ценности");
const QString kPricePrefix = QStringLiteral("Цена_num_");
const QString kCardPrefix = QStringLiteral("НомерКарт_num_");
const QString kMarkupPrefix = QStringLiteral("Наценка_num_");

// A requisition column as the user knows it: "Цена_num_2" is the price.
QString columnLabel(const QString &column)
{
    if (column == QStringLiteral("Материальные ценности"))
        return QStringLiteral("Наименование");
    return column.section(QStringLiteral("_num_"), 0, 0);
}

bool isNumberColumn(const QString &column)
{
    return column.startsWith(kPricePrefix) || column.startsWith(kCardPrefix) || column.startsWith(kMarkupPrefix);
}

} // namespace

bool CellEditing::isEditableRequisitionColumn(const QString &column)
{
    return column == QStringLiteral("№") || column == kName || column == QStringLiteral("Единицы измерения") ||
           isNumberColumn(column);
}

void CellEditing::recomputeKindSections(const QString &kind, const QString &kindId)
{
    // The kind's prices are read once, and each section is read and written
    // once for both steps.
    const TextsById prices = Calculations(m_session).pricesWithMarkup(kindId);
    for (const QString &section : m_session.sections(kind)) {
        SectionSheet sheet(m_session.db());
        sheet.load(kind, section, SectionSheet::Dishes::None);
        sheet.setPricesWithMarkup(prices);
        sheet.computeSums();
        sheet.save();
    }
}

std::optional<QString> CellEditing::readTyped(const QString &typed)
{
    // A mistyped number is refused, never read as 0 over the good value.
    const std::optional<QString> number = NumberText::typedNumber(typed);
    if (!number)
        m_session.dialogue().message(NumberText::notNumberMessage(typed));
    return number;
}

CellEditResult CellEditing::storeRequisitionCell(const QString &r, const QString &kindId, const QString &productId,
                                                 const QString &column, const QString &oldText, const QString &typed)
{
    CellEditResult result;
    result.display = oldText;
    if (column == kName && typed.isEmpty()) {
        m_session.dialogue().message(
            QStringLiteral("Нименование не может быть пустым.\rДля удаления продукта воспользуйтесь функцией "
                           "Удалить из контекстного меню к данному списку."));
        return result;
    }
    if (!isEditableRequisitionColumn(column) || typed == oldText)
        return result;

    const std::optional<QString> read = isNumberColumn(column) ? readTyped(typed) : std::optional<QString>(typed);
    if (!read)
        return result;
    const QString value = *read;
    TableAccess &tables = m_session.tables();
    Transaction t(m_session.db(),
                  QStringLiteral("%1 «%2»").arg(columnLabel(column), StepNames::productName(m_session, productId)));
    tables.writeCell(TableName{TableNames::kRequisitionTable}, ColumnName{column}, productId, value);
    const int decimals = m_session.state().moneyDecimals;
    if (column.startsWith(kPricePrefix)) {
        result.display = NumberText::displayNumber(value, decimals, NumberText::Zero::Blank);
        const RequisitionSums sums = Calculations(m_session).computeRequisitionSums(kindId, productId);
        result.requisitionSum = sums.sum.value(productId);
        result.requisitionTotal = sums.total;
        recomputeKindSections(r, kindId);
    } else if (column.startsWith(kMarkupPrefix)) {
        result.display = NumberText::displayNumber(value, 0, NumberText::Zero::Blank);
        recomputeKindSections(r, kindId);
    } else if (column.startsWith(kCardPrefix)) {
        result.display = NumberText::displayNumber(value, 0, NumberText::Zero::Blank);
        // A product has one stock-card number in every kind.
        MenuStructure menu(m_session);
        for (const QString &kind : m_session.kinds()) {
            const QString id = menu.kindId(kind);
            if (id != kindId)
                tables.writeCell(TableName{TableNames::kRequisitionTable},
                                 ColumnName{TableNames::kindColumn(QStringLiteral("НомерКарт"), id)}, productId, value);
        }
    } else {
        result.display = value;
        if (column == kName) {
            tables.writeCell(TableName{TableNames::kGramTemplateTable}, ColumnName{QStringLiteral("Продукт")},
                             productId, value);
            for (const QString &kind : m_session.kinds())
                for (const QString &section : m_session.sections(kind))
                    tables.writeCell(TableName{TableNames::gramTable(kind, section)},
                                     ColumnName{QStringLiteral("Продукт")}, productId, value);
        }
    }
    t.commit();
    result.stored = true;
    result.value = value;
    return result;
}

CellEditResult CellEditing::storeGramWeight(const QString &kind, const QString &section, const QString &dishId,
                                            const QString &productId, const QString &oldText, const QString &typed)
{
    CellEditResult result;
    result.display = oldText;
    if (typed == oldText)
        return result;
    const std::optional<QString> read = readTyped(typed);
    if (!read)
        return result;
    const QString value = *read;
    TableAccess &tables = m_session.tables();
    Transaction t(m_session.db(), QStringLiteral("Вес «%1» в «%2»")
                                      .arg(StepNames::productName(m_session, productId),
                                           StepNames::dishName(m_session, kind, section, dishId)));
    tables.writeCell(TableName{TableNames::gramTable(kind, section)}, ColumnName{TableNames::dishColumn(dishId, 1)},
                     productId, value);
    Calculations calc(m_session);
    result.weightAll = calc.computeAllPortionsWeights(kind, section, dishId, productId).value(productId);
    // Only the edited dish's price depends on its weight.
    result.dishPrice = calc.computeDishPrices(kind, section, dishId).value(dishId);
    const QString dishes = TableNames::dishTable(kind, section);
    result.dishChosen =
        tables.readCell(TableName{dishes}, ColumnName{QStringLiteral("Выбор")}, dishId) == QLatin1String("1");
    if (result.dishChosen) {
        const GramFigures totals = calc.computeSectionTotals(kind, section);
        result.quantity = totals.quantity.value(productId);
        result.sum = totals.sum.value(productId);
        result.dayCost = calc.total(dishes, QStringLiteral("Цена 1 п"), TotalOver::ChosenDishes);
    }
    t.commit();
    result.display = NumberText::displayNumber(value, m_session.state().weightOneDecimals, NumberText::Zero::Blank);
    result.value = value;
    result.stored = true;
    return result;
}
