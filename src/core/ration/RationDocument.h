#pragma once

#include <QString>
#include <QStringList>

struct RationSheet;

// The ration control sheet as an HTML page in the documents' style: the head
// with the organisation, the period, the meals and the age group, one row per
// group with the days, the average, the norm and the deviation (beyond the
// allowance in bold red), and the signature lines under it.
namespace RationDocument {
QString html(const RationSheet &sheet, const QString &organization);
// The signature lines at the foot of the sheet.
QStringList signatureLabels();
} // namespace RationDocument
