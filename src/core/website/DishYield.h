#pragma once

#include <QString>
#include <optional>

// A dish card's yield as the grams the website files want. The card keeps
// it as a person writes it: "200", "200/5" (a portion and its butter),
// "30/5/15"; the portion weighs the sum of its parts. A text that is no
// number and no such composition ("1 шт", "по норме") gives nothing.
namespace DishYield {

std::optional<double> grams(const QString &text);

} // namespace DishYield
