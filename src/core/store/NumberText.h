#pragma once

#include <QString>
#include <optional>

// Numbers are kept and passed as texts with a decimal comma.
namespace NumberText {

// Reads a number text (comma or point); empty or unreadable texts read 0.
double toDouble(const QString &text);
// Whether the text reads as a number at all.
bool isNumber(const QString &text);
// The normalised text of a value: at most 15 significant digits, decimal
// comma, no trailing zeros, exponent form below 0,00001 (1E-6).
QString fromDouble(double value);

// The normalised text of a number text (see fromDouble).
QString normalized(const QString &text);

// What a person has just typed as a number: a decimal comma or point, groups
// of thousands parted by spaces (no-break ones too), empty meaning 0. Gives
// the normalised text, or nothing when the text is no number at all.
std::optional<QString> typedNumber(const QString &text);
// The short refusal shown for such a text; the old value stays.
QString notNumberMessage(const QString &text);

// Whether a zero amount is shown with its decimals or left blank.
enum class Zero { Shown, Blank };

// Display text with `decimals` decimals, halves rounded away from zero on the
// decimal value; a small non-zero amount gets as many decimals as its first
// significant digit needs.
QString displayNumber(const QString &text, int decimals, Zero zero = Zero::Shown);

// Rounds the decimal value of a number text to `decimals` places, halves away
// from zero, and gives the normalised text of the result.
QString roundText(const QString &text, int decimals);

} // namespace NumberText
