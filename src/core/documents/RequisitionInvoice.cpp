/*
 * Builds the requisition-invoice, form M-11: the style block, then a body written by `head`,
 * `parties`, `itemHead`, `items` and `foot` in that order into one CR-separated `DocumentText`.
 * Each step opens and closes its own table, except that `itemHead` opens the item table, which
 * `items` fills and `foot` closes. The item rows come from the caller. The total is summed by
 * `Calculations` over the requisition table's sum column of the context's kind. Every table is ten
 * columns wide, and the colspans of each step keep to that grid.
 */
#include "core/documents/RequisitionInvoice.h"

#include "core/Session.h"
#include "core/calc/Calculations.h"
#include "core/documents/DocumentContext.h"
#include "core/documents/DocumentStyle.h"
#include "core/documents/DocumentText.h"
#include "core/documents/HtmlText.h"
#include "core/store/Database.h"
#include "core/store/NumberText.h"
#include "core/store/TableNames.h"

namespace {

using NumberText::displayNumber;
using NumberText::normalized;
using NumberText::Zero;

// Columns of the requisition rows as GridLoader gives them.
enum Column { Id, Number, Name, Unit, Requested, Issued, Price, Sum, Card };

// The form caption, then a table whose eight wide columns hold the title with the date and the
// organisation, and whose two last columns hold the OKUD and OKPO codes.
void head(DocumentText &d, const DocumentContext &c)
{
    d.line(QStringLiteral("<div id=\"tip1\">Типовая межотраслевая форма № м-11<br>Утверждена постановлением "
                          "госкомстата россии<br>от 30.10.97 № 71а</div>\r<table class=\"tip3\">\r<tr>\r<td "
                          "colspan=\"8\" rowspan=\"2\"><div id=\"tip2\"><b>ТРЕБОВАНИЕ-НАКЛАДНАЯ</b> от ") +
           c.dateText + QStringLiteral("</div></td>"));
    d.line(QStringLiteral("<td rowspan=\"2\"><div id=\"tip1\"><br>форма по окуд</td>"));
    d.line(QStringLiteral("<td>коды</td>")).line(QStringLiteral("</tr>")).line(QStringLiteral("<tr>"));
    d.cell(c.okudRequisition).line(QStringLiteral("</tr>")).line(QStringLiteral("<tr>"));
    d.line(QStringLiteral("<td colspan=\"8\"><div id=\"tip2\">Организация: ") + c.organisation +
           QStringLiteral("</div></td>"));
    d.line(QStringLiteral("<td><div id=\"tip1\">по окпо</div></td>"));
    d.cell(c.okpo);
    d.line(QStringLiteral("</tr></table><br><br>"));
}

// Two header rows, then one data row: the date, field 2 across two columns, fields 3 and 1, and
// five empty cells, ten columns in all.
void parties(DocumentText &d, const DocumentContext &c)
{
    d.line(QStringLiteral("<table class=\"tip3\"><tr>"));
    d.line(QStringLiteral("<td rowspan=\"2\">Дата<br>составления</td>"))
        .line(QStringLiteral("<td colspan=\"3\">Отправитель</td>"))
        .line(QStringLiteral("<td colspan=\"3\">Получатель</td>"))
        .line(QStringLiteral("<td colspan=\"2\">Корреспонди<br>рующий счет</td>"))
        .line(QStringLiteral("<td rowspan=\"2\">Учетная<br>единица<br>выпуска<br>продукции<br>(работ,услуг)</td>"));
    d.line(QStringLiteral("</tr>"))
        .line(QStringLiteral("<tr>"))
        .line(QStringLiteral("<td colspan=\"2\">Структурное<br>подразделение</td>"))
        .line(QStringLiteral("<td>Вид<br>деятельности</td>"))
        .line(QStringLiteral("<td>Структурное<br>подразделение</td>"))
        .line(QStringLiteral("<td colspan=\"2\">Вид деятельности</td>"))
        .line(QStringLiteral("<td>Cчет, субсчет</td>"))
        .line(QStringLiteral("<td>Код<br>аналитического<br>учета</td>"));
    d.line(QStringLiteral("</tr>")).line(QStringLiteral("<tr>")).cell(c.dateText);
    d.line(QStringLiteral("<td colspan=\"2\">") + c.signatureField(2) + QStringLiteral("</td>"));
    d.cell(c.signatureField(3)).cell(c.signatureField(1));
    for (int i = 0; i < 5; ++i)
        d.cell(QString());
    d.line(QStringLiteral("</tr>"));
    // Adds a row only when field 14 is not empty. Field 14 goes in the fifth column, between 4 and
    // 5 empty ones.
    if (!c.signatureField(14).isEmpty()) {
        d.line(QStringLiteral("<tr>")).line(QStringLiteral("<td colspan=\"4\"></td>")).cell(c.signatureField(14));
        // No separator after this row's end; the next line starts the table's closing.
        d.line(QStringLiteral("<td colspan=\"5\"></td>")).piece(QStringLiteral("</tr>"));
    }
    d.line(QStringLiteral("</table><br><br>"))
        .line(QStringLiteral("<table class=\"tip4\">"))
        .line(QStringLiteral("<tr>"));
    // The requester and approver signatures, in a borderless table.
    d.line(QStringLiteral("<td>Затребовал: ") + c.signatureField(6) + QStringLiteral("</td>"));
    d.line(QStringLiteral("<td>Разрешил: ") + c.signatureField(7) + QStringLiteral("</td>"));
    d.line(QStringLiteral("</tr></table>")).line(QStringLiteral("<br><br>"));
}

// Three header rows of the item table. The card-number column spans the first two rows, and the
// third row numbers the columns 1 to 8. The table is left open for `items`.
void itemHead(DocumentText &d)
{
    static const QStringList lines = {
        QStringLiteral("<table class=\"tip3\">"),
        QStringLiteral("<tr>"),
        QStringLiteral("<td>Корреспон<br>дирующий<br>счет</td>"),
        QStringLiteral("<td colspan=\"3\">Материальные ценности</td>"),
        QStringLiteral("<td>Единица<br>измерения</td>"),
        QStringLiteral("<td colspan=\"2\">Количество</td>"),
        QStringLiteral("<td><div>Цена</td>"),
        QStringLiteral("<td>Сумма</td>"),
        QStringLiteral("<td rowspan=\"2\">Порядковый<br>номер по<br>складской<br>картотеке</td>"),
        QStringLiteral("</tr>"),
        QStringLiteral("<tr>"),
        QStringLiteral("<td>счет, субсчет</td>"),
        QStringLiteral("<td  id=\"tip2\" colspan=\"3\"><center>наименование</center></td>"),
        QStringLiteral("<td>наименова<br>ние</td>"),
        QStringLiteral("<td>затре<br>бовано</td>"),
        QStringLiteral("<td>отпущено</td>"),
        QStringLiteral("<td>руб,коп</td>"),
        QStringLiteral("<td>руб,коп</td>"),
        QStringLiteral("</tr>"),
        QStringLiteral("<tr>"),
        QStringLiteral("<td>1</td>"),
        QStringLiteral("<td colspan=\"3\">2</td>"),
        QStringLiteral("<td>3</td>"),
        QStringLiteral("<td>4</td>"),
        QStringLiteral("<td>5</td>"),
        QStringLiteral("<td>6</td>"),
        QStringLiteral("<td>7</td>"),
        QStringLiteral("<td>8</td>"),
        QStringLiteral("</tr>"),
    };
    for (const QString &l : lines)
        d.line(l);
}

void items(DocumentText &d, const DocumentContext &c, const QueryResult &rows)
{
    for (const QStringList &row : rows.rows) {
        // A product with nothing requested gets no row.
        if (NumberText::toDouble(row.at(Requested)) == 0)
            continue;
        // Each row fills the ten columns: the number, the name across three columns, the unit, the
        // requested and issued quantities, the price, the sum and the card number. Stored texts
        // are escaped, and numbers are formatted with the context's decimals.
        d.line(QStringLiteral("<tr>"));
        d.cell(htmlText(row.at(Number)));
        d.line(QStringLiteral("<td colspan=\"3\">") + htmlText(row.at(Name)) + QStringLiteral("</td>"));
        d.cell(htmlText(row.at(Unit)));
        d.cell(displayNumber(normalized(row.at(Requested)), c.weightAllDecimals));
        d.cell(displayNumber(normalized(row.at(Issued)), c.weightAllDecimals));
        d.cell(displayNumber(normalized(row.at(Price)), c.moneyDecimals));
        d.cell(displayNumber(normalized(row.at(Sum)), c.moneyDecimals));
        d.cell(htmlText(row.at(Card)));
        d.line(QStringLiteral("</tr>"));
    }
}

void foot(DocumentText &d, const DocumentContext &c, const QString &total)
{
    // The empty cell spans the first eight columns, so the total sits under "Сумма" and an empty
    // cell fills the card column.
    d.line(QStringLiteral("<tr>")).line(QStringLiteral("<td colspan=\"8\"></td>")).cell(total).cell(QString());
    d.line(QStringLiteral("</tr></table>"))
        .line(QStringLiteral("<br><br>"))
        .line(QStringLiteral("<table class=\"tip4\">"));
    // The issuer row and the receiver row each hold a label, the name, a blank line to sign on,
    // and a second field.
    d.line(QStringLiteral("<tr><td>Отпустил:<br><br></td><td>") + c.signatureField(8) +
           QStringLiteral("<br><br></td><td>_______________________<br><br></td><td>") + c.signatureField(9) +
           QStringLiteral("<br><br></td></tr>"));
    d.line(QStringLiteral("<tr><td>Получил:<br><br></td><td>") + c.signatureField(10) +
           QStringLiteral("<br><br></td><td>_______________________<br><br></td><td>") + c.signatureField(11) +
           QStringLiteral("<br><br></td></tr></table>"));
    // The closing tag gets no separator after it.
    d.line(QStringLiteral("</body>")).piece(QStringLiteral("</html>"));
}

} // namespace

QString RequisitionInvoice::build(Session &session, const DocumentContext &c, const QueryResult &rows)
{
    // The total is taken over the whole requisition table's sum column for the kind, including
    // rows that `items` skips.
    const QString total = Calculations(session).total(TableNames::kRequisitionTable,
                                                      TableNames::kindColumn(QStringLiteral("Сумма"), c.kindId));
    // CR matches the line ends of `DocumentStyle::block`, which goes in front.
    DocumentText d(QStringLiteral("\r"));
    head(d, c);
    parties(d, c);
    itemHead(d);
    items(d, c, rows);
    foot(d, c, total);
    return DocumentStyle::block() + d.text();
}
