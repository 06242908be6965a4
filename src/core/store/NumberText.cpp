#include "core/store/NumberText.h"

#include <QRegularExpression>
#include <cmath>
#include <cstdio>

namespace NumberText {

namespace {

// The largest number of decimals displayNumber grows to; below that the exponent
// form is shown so that a non-zero amount never reads as zero.
constexpr int kMaxDecimals = 30;

QString prepared(const QString &text)
{
    QString s = text.trimmed();
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    return s;
}

bool parse(const QString &text, double *value)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    const QString s = prepared(text);
    if (!pattern.match(s).hasMatch())
        return false;
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

// A value as at most 15 significant digits and a decimal exponent:
// value = 0.d1d2d3... * 10^(exponent + 1), i.e. d1 has the weight 10^exponent.
struct Decimal
{
    bool negative = false;
    QString digits; // no leading or trailing zeros; empty for zero
    int exponent = 0;
};

Decimal decimalOf(double value)
{
    Decimal d;
    if (value == 0)
        return d;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", value);
    QString s = QString::fromLatin1(buf);
    if (s.startsWith(QLatin1Char('-'))) {
        d.negative = true;
        s.remove(0, 1);
    }
    const int e = s.indexOf(QLatin1Char('e'));
    d.exponent = s.mid(e + 1).toInt();
    d.digits = s.left(e).remove(QLatin1Char('.'));
    while (d.digits.endsWith(QLatin1Char('0')))
        d.digits.chop(1);
    return d;
}

// Fixed text of a decimal rounded to `decimals` places, halves away from zero.
QString fixed(const Decimal &d, int decimals)
{
    // Integer digits of |value| * 10^decimals, before rounding.
    const int kept = d.exponent + decimals + 1; // digits whose weight >= 10^-decimals
    QString units;
    bool roundUp = false;
    if (kept <= 0) {
        units = QStringLiteral("0");
        roundUp = kept == 0 && !d.digits.isEmpty() && d.digits.at(0) >= QLatin1Char('5');
    } else {
        units = d.digits.left(kept);
        if (units.size() < kept)
            units += QString(kept - units.size(), QLatin1Char('0'));
        roundUp = kept < d.digits.size() && d.digits.at(kept) >= QLatin1Char('5');
    }
    if (roundUp) {
        int i = units.size() - 1;
        while (i >= 0 && units.at(i) == QLatin1Char('9')) {
            units[i] = QLatin1Char('0');
            --i;
        }
        if (i < 0)
            units.prepend(QLatin1Char('1'));
        else
            units[i] = QChar(units.at(i).unicode() + 1);
    }
    if (units.size() <= decimals)
        units.prepend(QString(decimals - units.size() + 1, QLatin1Char('0')));
    QString text = units;
    if (decimals > 0)
        text.insert(text.size() - decimals, QLatin1Char(','));
    bool allZero = true;
    for (QChar c : std::as_const(units))
        allZero = allZero && c == QLatin1Char('0');
    if (d.negative && !allZero)
        text.prepend(QLatin1Char('-'));
    return text;
}

bool readsZero(const QString &text)
{
    for (QChar c : text)
        if (c.isDigit() && c != QLatin1Char('0'))
            return false;
    return true;
}

} // namespace

double toDouble(const QString &text)
{
    double v = 0;
    return parse(text, &v) ? v : 0.0;
}

bool isNumber(const QString &text)
{
    double v = 0;
    return parse(text, &v);
}

QString fromDouble(double value)
{
    if (!std::isfinite(value) || value == 0)
        return QStringLiteral("0");
    const Decimal d = decimalOf(value);
    const QString sign = d.negative ? QStringLiteral("-") : QString();
    if (d.exponent < -5 || d.exponent >= 15) {
        QString mantissa = d.digits.left(1);
        if (d.digits.size() > 1)
            mantissa += QLatin1Char(',') + d.digits.mid(1);
        return sign + mantissa + QLatin1Char('E') + QString::number(d.exponent);
    }
    const int decimals = std::max<int>(0, int(d.digits.size()) - d.exponent - 1);
    return fixed(d, decimals);
}

QString normalized(const QString &text)
{
    return fromDouble(toDouble(text));
}

std::optional<QString> typedNumber(const QString &text)
{
    // Spaces of every kind (no-break ones too) only between whole groups of three digits.
    static const QRegularExpression grouped(QStringLiteral("^[+-]?\\d{1,3}( \\d{3})+([.,]\\d*)?$"));
    QString s = text.trimmed();
    for (QChar &c : s)
        if (c.isSpace())
            c = QLatin1Char(' ');
    if (s.isEmpty())
        return QStringLiteral("0");
    if (s.contains(QLatin1Char(',')) && s.contains(QLatin1Char('.')))
        return std::nullopt; // which of the two is the decimal mark cannot be told
    if (s.contains(QLatin1Char(' '))) {
        if (!grouped.match(s).hasMatch())
            return std::nullopt;
        s.remove(QLatin1Char(' '));
    }
    double v = 0;
    if (!parse(s, &v))
        return std::nullopt;
    return fromDouble(v);
}

QString notNumberMessage(const QString &text)
{
    return QStringLiteral("«%1» — не число, прежнее значение оставлено.\rПример числа: 1 250,50").arg(text.trimmed());
}

QString roundText(const QString &text, int decimals)
{
    const Decimal d = decimalOf(toDouble(text));
    return normalized(fixed(d, std::max(0, decimals)));
}

QString displayNumber(const QString &text, int decimals, Zero zero)
{
    const double value = toDouble(text);
    if (value == 0) {
        if (zero == Zero::Blank)
            return {};
        return fixed(Decimal{}, std::max(0, decimals));
    }
    const Decimal d = decimalOf(value);
    for (int places = std::max(0, decimals); places <= kMaxDecimals; ++places) {
        const QString shown = fixed(d, places);
        if (!readsZero(shown))
            return shown;
    }
    return fromDouble(value);
}

} // namespace NumberText
