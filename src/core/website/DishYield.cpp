#include "core/website/DishYield.h"

#include "core/store/NumberText.h"

#include <QStringList>

namespace DishYield {

std::optional<double> grams(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    double sum = 0;
    for (const QString &part : trimmed.split(QLatin1Char('/'))) {
        const QString figure = part.trimmed();
        if (!NumberText::isNumber(figure))
            return std::nullopt;
        const double value = NumberText::toDouble(figure);
        if (value < 0)
            return std::nullopt;
        sum += value;
    }
    return sum;
}

} // namespace DishYield
