#include "core/calc/CellNumbers.h"

#include "core/store/NumberText.h"

#include <charconv>

namespace CellNumbers {

namespace {

// Plain decimals: an optional minus, digits, at most one comma or dot with
// digits on both sides. from_chars rounds correctly, as the full reader does,
// so both give the same double; false sends anything else to the full reader.
// Works on UTF-16 and UTF-8 alike: no byte of a non-ASCII letter is one of these.
template <typename Char> bool readPlain(const Char *text, qsizetype size, double *value)
{
    constexpr qsizetype kMaxPlain = 40;
    if (size == 0 || size > kMaxPlain)
        return false;
    char buffer[kMaxPlain];
    bool separator = false;
    bool digitBefore = false;
    bool digitAfter = false;
    for (qsizetype i = 0; i < size; ++i) {
        const Char c = text[i];
        if (c >= Char('0') && c <= Char('9')) {
            (separator ? digitAfter : digitBefore) = true;
            buffer[i] = char(c);
        } else if ((c == Char(',') || c == Char('.')) && !separator && digitBefore) {
            separator = true;
            buffer[i] = '.';
        } else if (c == Char('-') && i == 0) {
            buffer[i] = '-';
        } else {
            return false;
        }
    }
    if (!digitBefore || (separator && !digitAfter))
        return false;
    const auto [end, error] = std::from_chars(buffer, buffer + size, *value);
    return error == std::errc() && end == buffer + size;
}

} // namespace

double read(const QString &text)
{
    if (text.size() == 1 && text.at(0) == QLatin1Char('0'))
        return 0;
    double value = 0;
    return readPlain(text.utf16(), text.size(), &value) ? value : NumberText::toDouble(text);
}

double read(QByteArrayView utf8)
{
    if (utf8.size() == 1 && utf8.front() == '0')
        return 0;
    double value = 0;
    return readPlain(utf8.data(), utf8.size(), &value) ? value : NumberText::toDouble(QString::fromUtf8(utf8));
}

QString write(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    return NumberText::fromDouble(value);
}

QByteArray writeUtf8(double value)
{
    // The zero text points at a literal: most written cells are zero.
    if (value == 0)
        return QByteArray::fromRawData("0", 1);
    return NumberText::fromDouble(value).toUtf8();
}

double roundTrip(double value)
{
    return value == 0 ? 0.0 : read(write(value));
}

} // namespace CellNumbers
