#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct RationRow;
struct RationSheet;

// The ration control sheet in the layout of the form of SanPiN
// 2.3/2.4.3590-20, Appendix 13, as an HTML page in the documents' style: the
// title with the period, the meals and the age category; numbered rows with
// the norm before the days, the average and the deviation (beyond the
// allowance in bold red); the recommendations line and the signature lines,
// each with its date. The texts are shared with the workbook.
namespace RationDocument {

struct Signature
{
    QString who;
    QString date;
};

QString html(const RationSheet &sheet, const QString &organization);

QString title(const RationSheet &sheet);
// The lines under the title: meals, age category, what the figures mean.
QStringList headLines(const RationSheet &sheet);
// Column heads: before the days, over the days, after the days.
QStringList leadingHeads();
QString daysHead();
QStringList trailingHeads();
// The norm and deviation cells of a row as shown (empty without a norm).
QString normText(const RationRow &row);
QString deviationText(const RationRow &row);
// The lines under the table: the sheet's notes (products left out, groups
// taken from names, days and kinds left out), the note on missing norms,
// the recommendations line.
QStringList footLines(const RationSheet &sheet);
QList<Signature> signatures();
QString signatureLine(const Signature &signature);

} // namespace RationDocument
