#include "RationDocument.h"

#include "FoodSets.h"
#include "RationSheet.h"
#include "documents/DocumentStyle.h"
#include "documents/DocumentText.h"
#include "documents/HtmlText.h"
#include "store/Paths.h"

#include <QStringList>

namespace {

const QString kFlag = QStringLiteral("<td style=\"color: red; font-weight: bold;\">");

void head(DocumentText &d, const RationSheet &sheet, const QString &organization)
{
    d.line(QStringLiteral("<p id=\"tip2\">") + htmlText(organization) + QStringLiteral("</p>"));
    d.line(QStringLiteral("<p id=\"tip5\">Ведомость контроля за рационом питания</p>"));
    d.line(QStringLiteral("<p id=\"tip2\">Период: с ") + Paths::dateText(sheet.from) + QStringLiteral(" по ") +
           Paths::dateText(sheet.to) + QStringLiteral("<br>Приёмы пищи: ") + sheet.mealsText() +
           QStringLiteral("<br>Возрастная группа: ") + sheet.ageText() +
           QStringLiteral("<br>Нетто, г на одного ребёнка (яйцо — шт); допустимое отклонение ±") +
           RationSheet::figure(FoodSets::kAllowancePercent, false) + QStringLiteral(" %</p>"));
}

void columns(DocumentText &d, const RationSheet &sheet)
{
    d.line(QStringLiteral("<table class=\"tip3\">"));
    d.line(QStringLiteral("<tr>"));
    d.cell(QStringLiteral("Группа продуктов"));
    for (const QDate &day : sheet.days)
        d.cell(day.toString(QStringLiteral("dd.MM")));
    for (const char *head : {"В среднем", "Норма", "Отклонение, %"})
        d.cell(QString::fromUtf8(head));
    d.line(QStringLiteral("</tr>"));
}

void row(DocumentText &d, const RationRow &r)
{
    const bool pieces = r.group && FoodSets::kFoodSets[*r.group].pieces;
    d.line(QStringLiteral("<tr>"));
    d.line(QStringLiteral("<td id=\"tip2\">") + htmlText(r.name) + QStringLiteral("</td>"));
    for (const double grams : r.days)
        d.cell(RationSheet::figure(grams, pieces));
    d.cell(RationSheet::figure(r.average, pieces));
    d.cell(r.hasNorm() ? RationSheet::figure(r.norm, pieces) : QString());
    const QString deviation = r.hasNorm() ? RationSheet::deviationText(r.deviation) : QString();
    d.line((r.flagged() ? kFlag : QStringLiteral("<td>")) + deviation + QStringLiteral("</td>"));
    d.line(QStringLiteral("</tr>"));
}

void signatures(DocumentText &d)
{
    d.line(QStringLiteral("<br><table class=\"tip4\">"));
    for (const QString &label : RationDocument::signatureLabels())
        d.line(QStringLiteral("<tr><td id=\"tip2\"><br>") + label +
               QStringLiteral(" ____________________ / ____________________</td></tr>"));
    d.line(QStringLiteral("</table>"));
}

} // namespace

namespace RationDocument {

QStringList signatureLabels()
{
    return {QStringLiteral("Медицинский работник"), QStringLiteral("Руководитель образовательной организации"),
            QStringLiteral("Ответственный за организацию питания")};
}

QString html(const RationSheet &sheet, const QString &organization)
{
    DocumentText d(QStringLiteral("\r"));
    head(d, sheet, organization);
    columns(d, sheet);
    for (const RationRow &r : sheet.rows)
        row(d, r);
    d.line(QStringLiteral("</table>"));
    signatures(d);
    d.piece(QStringLiteral("</body></html>"));
    return DocumentStyle::block() + d.text();
}

} // namespace RationDocument
