/*
 * Converts between QString and Windows-1251 bytes. ASCII passes straight through, and the letters
 * U+0410 … U+044F map by their offset from byte 0xC0. The other upper-half characters go through
 * kUpperHalf, looked up in reverse when writing and forward when reading. Anything else is written
 * as a decimal &#N; reference, and reading leaves such references as text.
 */
#include "core/documents/AnsiText.h"

#include <QHash>

namespace {

// The characters of bytes 0x80 … 0xBF (0x98, unassigned, stands for the C1
// control U+0098, as Windows reads it). 0xC0 … 0xFF are
// А … я in Unicode order.
constexpr char16_t kUpperHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

// Built once on first use as a function-local static, as the reverse of kUpperHalf: the character
// at index i gives back byte 0x80 + i.
const QHash<char32_t, char> &upperHalf()
{
    static const QHash<char32_t, char> table = [] {
        QHash<char32_t, char> t;
        for (int i = 0; i < 64; ++i)
            if (kUpperHalf[i] != 0)
                t.insert(kUpperHalf[i], static_cast<char>(0x80 + i));
        return t;
    }();
    return table;
}

// Writes the code point in decimal, e.g. U+1F600 gives "&#128512;".
void appendReference(QByteArray &out, char32_t code)
{
    out += "&#";
    out += QByteArray::number(static_cast<uint>(code));
    out += ';';
}

} // namespace

QByteArray AnsiText::toWindows1251(const QString &text)
{
    QByteArray out;
    out.reserve(text.size() + text.size() / 8);
    const QHash<char32_t, char> &table = upperHalf();
    for (auto it = text.cbegin(); it != text.cend(); ++it) {
        char32_t code = it->unicode();
        // A high surrogate followed by a low one is joined into one code point, and both units are
        // consumed. A lone surrogate keeps its own 16-bit value and ends up as a reference.
        if (it->isHighSurrogate() && it + 1 != text.cend() && (it + 1)->isLowSurrogate()) {
            code = QChar::surrogateToUcs4(*it, *(it + 1));
            ++it;
        }
        // Example: U+0416 falls in the letter range and becomes 0xC0 + 6 = 0xC6.
        if (code < 0x80)
            out += static_cast<char>(code);
        else if (code >= 0x0410 && code <= 0x044F)
            out += static_cast<char>(0xC0 + (code - 0x0410));
        else if (const auto found = table.constFind(code); found != table.cend())
            out += found.value();
        else
            appendReference(out, code);
    }
    return out;
}

QString AnsiText::fromWindows1251(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        // The byte is read unsigned so 0x80 … 0xFF stay positive; 0x80 … 0xBF index kUpperHalf at
        // b − 0x80, that is 0 … 63.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            text += QChar(b);
        else if (b >= 0xC0)
            text += QChar(char16_t(0x0410 + (b - 0xC0)));
        else
            text += QChar(kUpperHalf[b - 0x80]);
    }
    return text;
}
