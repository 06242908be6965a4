#include "CellNumbers.h"

#include "store/NumberText.h"

#include <charconv>

namespace CellNumbers {

double read(const QString &text)
{
    const qsizetype size = text.size();
    if (size == 1 && text.at(0) == QLatin1Char('0'))
        return 0;
    // Plain decimals: an optional minus, digits, at most one comma or dot with
    // digits on both sides. from_chars rounds correctly, as the full reader
    // does, so both give the same double; anything else takes the full reader.
    constexpr qsizetype kMaxPlain = 40;
    if (size == 0 || size > kMaxPlain)
        return NumberText::toDouble(text);
    char buffer[kMaxPlain];
    qsizetype i = 0;
    bool separator = false;
    bool digitBefore = false;
    bool digitAfter = false;
    for (; i < size; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= u'0' && c <= u'9') {
            (separator ? digitAfter : digitBefore) = true;
            buffer[i] = char(c);
        } else if ((c == u',' || c == u'.') && !separator && digitBefore) {
            separator = true;
            buffer[i] = '.';
        } else if (c == u'-' && i == 0) {
            buffer[i] = '-';
        } else {
            return NumberText::toDouble(text);
        }
    }
    if (!digitBefore || (separator && !digitAfter))
        return NumberText::toDouble(text);
    double value = 0;
    const auto [end, error] = std::from_chars(buffer, buffer + size, value);
    if (error != std::errc() || end != buffer + size)
        return NumberText::toDouble(text);
    return value;
}

QString write(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    return NumberText::fromDouble(value);
}

double roundTrip(double value)
{
    return value == 0 ? 0.0 : read(write(value));
}

} // namespace CellNumbers
