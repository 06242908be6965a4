#pragma once

#include <QString>

// Every table and column name reaches SQL through this one helper: the name is
// wrapped in double quotes and any double quote inside is doubled, so a kind,
// section or dish name can never change what a statement does.
inline QString sqlName(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
