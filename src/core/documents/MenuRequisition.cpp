/*
 * Builds the menu-requisition of one section: the style block, then a body written in four steps
 * into one CR-separated `DocumentText`. `build` gathers the section's chosen dish rows, then the
 * grammage rows keyed by product id with two weight columns per chosen dish, then the section's
 * total. `title`, `dishHead`, `products` and `foot` must run in that order: `title` opens the grid
 * table and `foot` closes it. The same dish vector fixes both the dish header columns and the
 * weight pairs of each product row, so the two stay aligned.
 */
#include "core/documents/MenuRequisition.h"

#include "core/Session.h"
#include "core/calc/Calculations.h"
#include "core/documents/DocumentContext.h"
#include "core/documents/DocumentStyle.h"
#include "core/documents/DocumentText.h"
#include "core/documents/HtmlText.h"
#include "core/store/NumberText.h"
#include "core/store/TableNames.h"

#include <QHash>

namespace {

using NumberText::displayNumber;
using NumberText::normalized;
using NumberText::Zero;

// Positions in a stored dish row.
enum Dish { Id = 0, Choice = 1, DishName = 2, Price = 3, Portions = 4, Yield = 5 };
// Positions in a grammage row, matching the columns `gramRows` asks for; the weight pairs start at
// `FirstWeight` (5).
enum Gram { GramId, Product, PriceWithMarkup, Quantity, Sum, FirstWeight };

// A row is kept only when its choice text is exactly "1". Rows stay in the order `dishRows` gives.
QVector<QStringList> chosenDishes(Session &session, const QString &dishTable)
{
    QVector<QStringList> chosen;
    for (const QStringList &row : session.tables().dishRows(TableName{dishTable}))
        if (row.at(Choice) == QLatin1String("1"))
            chosen << row;
    return chosen;
}

// The section's grammage rows of the products it needs, by product id: the
// fixed columns, then the two weights of every chosen dish.
QHash<QString, QStringList> gramRows(Session &session, const QString &gramTable, const QVector<QStringList> &dishes)
{
    // The five fixed columns, in the order of the `Gram` positions before `FirstWeight`.
    QStringList columns = {QStringLiteral("id"), QStringLiteral("Продукт"), QStringLiteral("Цена с наценкой"),
                           QStringLiteral("Кол-во продуктов"), QStringLiteral("Сумма")};
    // Dish i's two weights land at 5 + 2i and 6 + 2i: with three dishes a row has eleven texts,
    // and the second dish's weights are at 7 and 8.
    for (const QStringList &dish : dishes)
        columns << TableNames::dishColumn(dish.at(Id), 1) << TableNames::dishColumn(dish.at(Id), 2);
    QHash<QString, QStringList> rows;
    // Rows are moved into the hash by id; a repeated id keeps the row read last.
    for (QStringList &row :
         session.tables().readColumns(TableName{gramTable}, columns, ColumnName{QStringLiteral("Кол-во продуктов")}))
        rows.insert(row.at(GramId), std::move(row));
    return rows;
}

// Writes the heading, the approval line with the date and the signature line, then opens the
// "tip3" table that the next steps fill.
void title(DocumentText &d, const DocumentContext &c, const QString &section)
{
    d.line(QStringLiteral("<b>Меню-требование ") + c.organisation + QLatin1Char(' ') + c.signatureField(14) +
           QStringLiteral(" (") + htmlText(section) + QStringLiteral(")</b><br><br>"));
    d.line(QStringLiteral("Утвердить                  ") + c.dateText + QStringLiteral("<br><br>"));
    d.line(c.signatureField(4) + QStringLiteral(":_____________________") + c.signatureField(5) +
           QStringLiteral("<br><br>"));
    d.line(QStringLiteral("<table class=\"tip3\">"));
}

// Writes four header rows: prices, names, portions and yields. Each dish spans two columns,
// matching the two weight cells it gets in every product row. The two leading columns hold the
// product's name and price.
void dishHead(DocumentText &d, const DocumentContext &c, const QVector<QStringList> &dishes)
{
    d.line(QStringLiteral("<tr><td colspan=\"2\">цена одной порции</td>"));
    for (const QStringList &dish : dishes)
        d.line(QStringLiteral("<td colspan=\"2\">") + displayNumber(normalized(dish.at(Price)), c.moneyDecimals) +
               QStringLiteral("</td>"));
    d.line(QStringLiteral("<td colspan=\"2\" rowspan=\"2\">Итого:</td></tr>"));
    d.line(QStringLiteral("<tr><td colspan=\"2\" rowspan=\"2\">Продукты питания</td>"));
    for (const QStringList &dish : dishes)
        d.line(QStringLiteral("<td colspan=\"2\">") + htmlText(dish.at(DishName)) + QStringLiteral("</td>"));
    // No separator here: the portion cells follow on the same line.
    d.piece(QStringLiteral("</tr><tr>"));
    for (const QStringList &dish : dishes)
        d.line(QStringLiteral("<td>1п</td><td>") + htmlText(dish.at(Portions)) + QStringLiteral("</td>"));
    // The quantity and sum headers fill the two columns under "Итого:", which spans the rows
    // above.
    d.line(QStringLiteral("<td rowspan=\"2\">кол-во продуктов</td><td rowspan=\"2\">сумма</td></tr><tr>"));
    d.line(QStringLiteral("<td>наименование</td><td>цена</td>"));
    for (const QStringList &dish : dishes)
        d.line(QStringLiteral("<td colspan=\"2\">") + htmlText(dish.at(Yield)) + QStringLiteral("</td>"));
    d.line(QStringLiteral("</tr>"));
}

// Walks `productOrder`, not the hash, so rows follow the requisition grid. An id with no grammage
// row is skipped, and a row whose id is not in the order is never printed.
void products(DocumentText &d, const DocumentContext &c, const QStringList &productOrder,
              const QHash<QString, QStringList> &rows, int dishCount)
{
    for (const QString &id : productOrder) {
        const auto found = rows.constFind(id);
        if (found == rows.cend())
            continue;
        const QStringList &row = *found;
        d.line(QStringLiteral("<tr><td>") + htmlText(row.at(Product)) + QStringLiteral("</td><td>") +
               displayNumber(normalized(row.at(PriceWithMarkup)), c.moneyDecimals) + QStringLiteral("</td>"));
        // The per-dish weights use `weightOneDecimals` for the first and `weightAllDecimals` for
        // the second, and are passed `Zero::Blank`, which the quantity and sum cells are not.
        for (int i = 0; i < dishCount; ++i)
            d.line(QStringLiteral("<td>") +
                   displayNumber(normalized(row.at(FirstWeight + 2 * i)), c.weightOneDecimals, Zero::Blank) +
                   QStringLiteral("</td><td>") +
                   displayNumber(normalized(row.at(FirstWeight + 2 * i + 1)), c.weightAllDecimals, Zero::Blank) +
                   QStringLiteral("</td>"));
        // The literal "\r" is the same separator `build` gives the document, so the row ends like
        // a line.
        d.piece(QStringLiteral("<td>") + displayNumber(normalized(row.at(Quantity)), c.weightAllDecimals) +
                QStringLiteral("</td><td>") + displayNumber(normalized(row.at(Sum)), c.moneyDecimals) +
                QStringLiteral("</td></tr>\r"));
    }
}

void foot(DocumentText &d, const DocumentContext &c, int dishCount, const QString &total)
{
    // The empty cell spans every column but the last, so the total sits under "сумма": with two
    // dishes it spans 3 + 4 = 7 of the 8 columns.
    d.line(QStringLiteral("<tr><td colspan=\"") + QString::number(3 + 2 * dishCount) + QStringLiteral("\"></td>"));
    d.cell(total);
    // Closes the grid and opens the borderless signature table.
    d.line(QStringLiteral("</tr></table><br><br><br>")).line(QStringLiteral("<table class=\"tip4\"><tr>"));
    d.line(QStringLiteral("<td>") + c.signatureField(10) + QStringLiteral(": ") + c.signatureField(11) +
           QStringLiteral("</td>"));
    d.line(QStringLiteral("<td>Калькулятор: ") + c.signatureField(12) + QStringLiteral("</td>"));
    d.line(QStringLiteral("<td>") + c.signatureField(8) + QStringLiteral(": ") + c.signatureField(9) +
           QStringLiteral("</td></tr></table>"));
    // The closing tag gets no separator after it.
    d.line(QStringLiteral("</body>")).piece(QStringLiteral("</html>"));
}

} // namespace

QString MenuRequisition::build(Session &session, const DocumentContext &c, const QString &section,
                               const QStringList &productOrder)
{
    const QString gramTable = TableNames::gramTable(c.kind, section);
    const QVector<QStringList> dishes = chosenDishes(session, TableNames::dishTable(c.kind, section));
    const QHash<QString, QStringList> rows = gramRows(session, gramTable, dishes);
    // The section's total is the sum of the grammage table's "Сумма" column, not a sum of the
    // printed rows.
    const QString total = Calculations(session).total(gramTable, QStringLiteral("Сумма"));
    // CR matches the line ends of `DocumentStyle::block`, which goes in front.
    DocumentText d(QStringLiteral("\r"));
    title(d, c, section);
    dishHead(d, c, dishes);
    products(d, c, productOrder, rows, dishes.size());
    foot(d, c, dishes.size(), total);
    return DocumentStyle::block() + d.text();
}
