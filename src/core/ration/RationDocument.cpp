#include "core/ration/RationDocument.h"

#include "core/documents/DocumentStyle.h"
#include "core/documents/DocumentText.h"
#include "core/documents/HtmlText.h"
#include "core/ration/RationSheet.h"
#include "core/store/Paths.h"

#include <algorithm>

namespace {

const QString kFlag = QStringLiteral("<td style=\"color: red; font-weight: bold;\">");

void head(DocumentText &d, const RationSheet &sheet, const QString &organization)
{
    d.line(QStringLiteral("<p id=\"tip2\">") + htmlText(organization) + QStringLiteral("</p>"));
    d.line(QStringLiteral("<p id=\"tip5\">") + RationDocument::title(sheet) + QStringLiteral("</p>"));
    d.line(QStringLiteral("<p id=\"tip2\">") + RationDocument::headLines(sheet).join(QStringLiteral("<br>")) +
           QStringLiteral("</p>"));
}

void columns(DocumentText &d, const RationSheet &sheet)
{
    d.line(QStringLiteral("<table class=\"tip3\">"));
    d.line(QStringLiteral("<tr>"));
    for (const QString &h : RationDocument::leadingHeads())
        d.line(QStringLiteral("<td rowspan=\"2\">") + h + QStringLiteral("</td>"));
    d.line(QStringLiteral("<td colspan=\"%1\">").arg(sheet.days.size()) + RationDocument::daysHead() +
           QStringLiteral("</td>"));
    for (const QString &h : RationDocument::trailingHeads())
        d.line(QStringLiteral("<td rowspan=\"2\">") + h + QStringLiteral("</td>"));
    d.line(QStringLiteral("</tr>"));
    d.line(QStringLiteral("<tr>"));
    for (const QDate &day : sheet.days)
        d.cell(day.toString(QStringLiteral("dd.MM")));
    d.line(QStringLiteral("</tr>"));
}

void row(DocumentText &d, int number, const RationRow &r)
{
    d.line(QStringLiteral("<tr>"));
    d.cell(QString::number(number));
    const QString condition = r.condition.isEmpty()
                                  ? QString()
                                  : QStringLiteral("<br><small>") + htmlText(r.condition) + QStringLiteral("</small>");
    d.line(QStringLiteral("<td id=\"tip2\">") + htmlText(r.name) + condition + QStringLiteral("</td>"));
    d.cell(RationDocument::normText(r));
    for (const double amount : r.days)
        d.cell(RationSheet::figure(amount, r.pieces));
    d.cell(RationSheet::figure(r.average, r.pieces));
    d.line((r.flagged() ? kFlag : QStringLiteral("<td>")) + RationDocument::deviationText(r) + QStringLiteral("</td>"));
    d.line(QStringLiteral("</tr>"));
}

void foot(DocumentText &d, const RationSheet &sheet)
{
    for (const QString &line : RationDocument::footLines(sheet))
        d.line(QStringLiteral("<p id=\"tip2\">") + htmlText(line) + QStringLiteral("</p>"));
    d.line(QStringLiteral("<table class=\"tip4\">"));
    for (const RationDocument::Signature &s : RationDocument::signatures())
        d.line(QStringLiteral("<tr><td id=\"tip2\"><br>") + htmlText(RationDocument::signatureLine(s)) +
               QStringLiteral("</td></tr>"));
    d.line(QStringLiteral("</table>"));
}

} // namespace

namespace RationDocument {

QString title(const RationSheet &sheet)
{
    return QStringLiteral("Ведомость контроля за рационом питания с %1 по %2")
        .arg(Paths::dateText(sheet.from), Paths::dateText(sheet.to));
}

QStringList headLines(const RationSheet &sheet)
{
    return {QStringLiteral("Режим питания: ") + sheet.mealsText(),
            QStringLiteral("Возрастная категория: ") + sheet.ageText(),
            QStringLiteral("Нетто, г (жидкости — мл, яйцо — шт) на одного человека в день. Норма — среднесуточный "
                           "набор СанПиН 2.3/2.4.3590-20 (приложение 7), взятый в доле приёмов пищи %1 % (%2); "
                           "допустимое отклонение ±%3 %. Доли приёмов и допуск — настройки программы.")
                .arg(RationSheet::figure(sheet.dayShare * 100, false), sheet.mealSharesText(),
                     RationSheet::figure(sheet.allowancePercent, false))};
}

QStringList leadingHeads()
{
    return {QStringLiteral("№ п/п"), QStringLiteral("Наименование группы пищевой продукции"),
            QStringLiteral("Норма нетто на приёмы пищи")};
}

QString daysHead()
{
    return QStringLiteral("Количество пищевой продукции нетто на одного человека в день");
}

QStringList trailingHeads()
{
    return {QStringLiteral("В среднем за период"), QStringLiteral("Отклонение от нормы в % (+/-)")};
}

QString normText(const RationRow &row)
{
    if (row.normNotFound())
        return RationSheet::normNotFoundText();
    return row.hasNorm() ? RationSheet::figure(row.norm, row.pieces) : QString();
}

QString deviationText(const RationRow &row)
{
    return row.hasNorm() ? RationSheet::deviationText(row.deviation) : QString();
}

QStringList footLines(const RationSheet &sheet)
{
    QStringList lines = sheet.notes();
    if (std::any_of(sheet.rows.begin(), sheet.rows.end(), [](const RationRow &r) { return r.normNotFound(); }))
        lines << QStringLiteral("«%1»: норма группы не найдена в опубликованном тексте приложения 7 и не указана.")
                     .arg(RationSheet::normNotFoundText());
    lines << QStringLiteral("Рекомендации по корректировке меню: ") + QString(60, QLatin1Char('_'));
    return lines;
}

QList<Signature> signatures()
{
    return {{QStringLiteral("Медицинский работник"), QStringLiteral("Дата")},
            {QStringLiteral("Руководитель образовательной организации"), QStringLiteral("Дата ознакомления")},
            {QStringLiteral("Ответственный за организацию питания"),
             QStringLiteral("Дата ознакомления и внесения корректировки в меню")}};
}

QString signatureLine(const Signature &signature)
{
    return signature.who + QStringLiteral(" ____________________ / ____________________   ") + signature.date +
           QStringLiteral(": «____» ______________ 20____ г.");
}

QString html(const RationSheet &sheet, const QString &organization)
{
    DocumentText d(QStringLiteral("\r"));
    head(d, sheet, organization);
    columns(d, sheet);
    for (int i = 0; i < sheet.rows.size(); ++i)
        row(d, i + 1, sheet.rows.at(i));
    d.line(QStringLiteral("</table>"));
    foot(d, sheet);
    d.piece(QStringLiteral("</body></html>"));
    return DocumentStyle::block() + d.text();
}

} // namespace RationDocument
