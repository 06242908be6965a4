#include "core/ration/ProductUnit.h"

namespace ProductUnit {

std::optional<Measure> of(const QString &unit)
{
    QString u = unit.trimmed().toLower();
    if (u.endsWith(QLatin1Char('.')))
        u.chop(1);
    if (u == QStringLiteral("кг") || u == QStringLiteral("л"))
        return Measure{1000, false};
    if (u == QStringLiteral("г") || u == QStringLiteral("гр") || u == QStringLiteral("мл"))
        return Measure{1, false};
    if (u == QStringLiteral("шт"))
        return Measure{1, true};
    return std::nullopt;
}

} // namespace ProductUnit
