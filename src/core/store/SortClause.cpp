/*
 * Turns a grid's selected sort item and direction into an ORDER BY clause, and converts directions
 * to and from their stored text. columnFor maps the item text to a column and says whether it
 * holds a name; sortClause quotes that column with sqlName, sorts names with COLLATE ru and
 * everything else through num(), and always ends with "id" so equal keys keep their order.
 */
#include "core/store/SortClause.h"

#include "core/store/SqlName.h"
#include "core/store/TableNames.h"

namespace {

// The column an item sorts on and whether it holds a name.
struct SortColumn
{
    QString column;
    bool isName = false;
};

SortColumn columnFor(SortGrid grid, const QString &item, const QString &kindId, const QString &dishId)
{
    if (grid == SortGrid::Requisition) {
        if (item == QStringLiteral("Материальные ценности"))
            return {item, true};
        if (item == QStringLiteral("Затребовано") || item == QStringLiteral("Цена") || item == QStringLiteral("Сумма"))
            return {TableNames::kindColumn(item, kindId)};
        // An item the requisition grid does not know gives an empty column, so no clause is made.
        return {};
    }
    if (item == QStringLiteral("Продукт"))
        return {item, true};
    if (item == QStringLiteral("Цена"))
        return {QStringLiteral("Цена с наценкой")};
    if (item == QStringLiteral("Вес 1 порции"))
        return {TableNames::dishColumn(dishId, 1)};
    if (item == QStringLiteral("Вес нескольких порций"))
        return {TableNames::dishColumn(dishId, 2)};
    if (item == QStringLiteral("Кол-во продуктов") || item == QStringLiteral("Сумма"))
        return {item};
    return {};
}

} // namespace

QString sortClause(SortGrid grid, const QString &item, SortDirection direction, const QString &kindId,
                   const QString &dishId)
{
    // "Нет" is handled before the direction is looked at, so even SortDirection::None gives the id
    // order.
    if (item == QStringLiteral("Нет"))
        return QStringLiteral(" ORDER BY \"id\" ASC");
    const SortColumn c = columnFor(grid, item, kindId, dishId);
    // An unknown item or no direction returns an empty string, leaving the query without any ORDER
    // BY.
    if (c.column.isEmpty() || direction == SortDirection::None)
        return {};
    // For example, "Продукт" ascending gives ` ORDER BY "Продукт" COLLATE ru ASC, "id" ASC`, and
    // "Цена" descending in the gram grid gives ` ORDER BY num("Цена с наценкой") DESC, "id" ASC`.
    const QString key = c.isName ? sqlName(c.column) + QStringLiteral(" COLLATE ru")
                                 : QStringLiteral("num(") + sqlName(c.column) + QLatin1Char(')');
    const QString dir = direction == SortDirection::Ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    // Equal keys keep the table order.
    return QStringLiteral(" ORDER BY ") + key + dir + QStringLiteral(", \"id\" ASC");
}

SortDirection sortDirectionFromText(const QString &text)
{
    if (text == QStringLiteral("1"))
        return SortDirection::Ascending;
    if (text == QStringLiteral("2"))
        return SortDirection::Descending;
    // Any other text, the empty text included, reads as no sorting.
    return SortDirection::None;
}

QString sortDirectionText(SortDirection direction)
{
    switch (direction) {
    case SortDirection::Ascending:
        return QStringLiteral("1");
    case SortDirection::Descending:
        return QStringLiteral("2");
    case SortDirection::None:
        break;
    }
    // None is stored as empty text, which sortDirectionFromText reads back as None.
    return {};
}
