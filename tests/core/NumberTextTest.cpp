/*
 * Checks the NumberText string rules against tables of input and exact expected output. normalized
 * turns any text into a canonical comma-decimal form and falls back to "0" for what it cannot
 * read. typedNumber reads what a person types and returns nullopt for the rest. fromDouble prints
 * a double without binary noise. displayNumber and roundText round the decimal value half away
 * from zero. Each failure message names the input row.
 */
#include "core/store/NumberText.h"

#include <gtest/gtest.h>

using namespace NumberText;

// One table row: the input text and the exact text expected back, both UTF-8 literals converted
// when compared.
struct ChisloCase
{
    const char *in;
    const char *out;
};

TEST(NumberText, ChisloNormalises)
{
    // Plain form holds down to 0,00001, while 1E-6 and smaller switch to exponent form. 18
    // significant digits are cut to 15, so 123456789012345678 becomes 1,23456789012346E17. A
    // second separator or an inner space makes the whole text read as 0, and -0 loses its sign.
    const ChisloCase cases[] = {
        {"", "0"},
        {"x", "0"},
        {"abc", "0"},
        {"2.5", "2,5"},
        {"2,5", "2,5"},
        {"1.50", "1,5"},
        {"007", "7"},
        {"-3,50", "-3,5"},
        {" 12,5 ", "12,5"},
        {"0,00001", "0,00001"},
        {"0,000001", "1E-6"},
        {"0,00000015", "1,5E-7"},
        {"1E-6", "1E-6"},
        {"1,5E3", "1500"},
        {"1.2.3", "0"},
        {"12,", "12"},
        {",5", "0,5"},
        {"1 000", "0"},
        {"0,1", "0,1"},
        {"100", "100"},
        {"123456789012345678", "1,23456789012346E17"},
        {"0,123456789012345678", "0,123456789012346"},
        {"-0", "0"},
    };
    for (const ChisloCase &c : cases)
        EXPECT_EQ(normalized(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << "input: " << c.in;
}

TEST(NumberText, TypedNumberReadsWhatPeopleTypeAndRefusesTheRest)
{
    // Ordinary, no-break and narrow no-break spaces group digits by three. A lone point is a
    // decimal point, so 1.234 stays 1,234 rather than 1234.
    const ChisloCase read[] = {
        {"1 250,50", "1250,5"}, {"1\u00A0250,50", "1250,5"}, // a no-break space, as copied from a document
        {"1\u202F250", "1250"}, {"12 345 678", "12345678"},
        {"12.5", "12,5"},       {"1.234", "1,234"},
        {" 140,00 ", "140"},    {"", "0"},
        {"-3,5", "-3,5"},       {"1E-6", "1E-6"},
        {",5", "0,5"},
    };
    for (const ChisloCase &c : read)
        EXPECT_EQ(typedNumber(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << "input: " << c.in;
    // Unlike normalized, which falls back to 0, typedNumber refuses these with nullopt: point and
    // comma together, letters, groups not of three digits, doubled spaces, two commas.
    for (const char *refused : {"1.234,5", "12,5р", "дорого", "1 25", "12 5,5", "1  250", "1,2,3", "1 250.000,5"})
        EXPECT_EQ(typedNumber(QString::fromUtf8(refused)), std::nullopt) << "input: " << refused;
    EXPECT_TRUE(notNumberMessage(QStringLiteral(" 12,5р ")).startsWith(QStringLiteral("«12,5р» — не число")));
}

TEST(NumberText, SumsHaveNoBinaryNoise)
{
    // In double arithmetic 0.1 + 0.2 lands just above 0.3, and fromDouble must still print 0,3.
    EXPECT_EQ(fromDouble(0.1 + 0.2), QStringLiteral("0,3"));
    EXPECT_EQ(fromDouble(0.0153 * 120), QStringLiteral("1,836"));
    EXPECT_EQ(fromDouble(1e15), QStringLiteral("1E15"));
}

struct DisplayCase
{
    const char *in;
    int decimals;
    Zero zero;
    const char *out;
};

TEST(NumberText, DisplayNumberFormatsForDisplay)
{
    // Decimals is a minimum, not a cut. A value that would round to zero keeps its first
    // significant digit, so 0,0049 at 2 decimals shows 0,005, while 0,005 rounds half up to 0,01.
    // Zero::Blank empties both zero and empty input.
    const DisplayCase cases[] = {
        {"7", 2, Zero::Shown, "7,00"},
        {"0,004", 2, Zero::Shown, "0,004"},
        {"0", 2, Zero::Shown, "0,00"},
        {"0", 2, Zero::Blank, ""},
        {"", 2, Zero::Blank, ""},
        {"", 0, Zero::Shown, "0"},
        {"0,0004", 2, Zero::Shown, "0,0004"},
        {"0,0004", 5, Zero::Shown, "0,00040"},
        {"-3,5", 1, Zero::Shown, "-3,5"},
        {"18,525", 2, Zero::Shown, "18,53"},   // the decimal value rounds, not the binary one
        {"-18,525", 2, Zero::Shown, "-18,53"}, // halves away from zero
        {"2,5", 0, Zero::Shown, "3"},
        {"-2,5", 0, Zero::Shown, "-3"},
        {"9,995", 2, Zero::Shown, "10,00"},
        {"0,005", 2, Zero::Shown, "0,01"},
        {"0,0049", 2, Zero::Shown, "0,005"},
        {"-0,001", 2, Zero::Shown, "-0,001"},
        {"1234567,891", 2, Zero::Shown, "1234567,89"},
        {"1E-6", 3, Zero::Shown, "0,000001"},
        {"1E-40", 2, Zero::Shown, "1E-40"}, // beyond the growth bound the exponent form shows
        {"12,5", 8, Zero::Shown, "12,50000000"},
        {"x", 2, Zero::Shown, "0,00"},
    };
    for (const DisplayCase &c : cases)
        EXPECT_EQ(displayNumber(QString::fromUtf8(c.in), c.decimals, c.zero), QString::fromUtf8(c.out))
            << "input: " << c.in << " decimals " << c.decimals;
}

TEST(NumberText, RoundTextRoundsDecimalValue)
{
    EXPECT_EQ(roundText(QStringLiteral("18,525"), 2), QStringLiteral("18,53"));
    EXPECT_EQ(roundText(QStringLiteral("18,524"), 0), QStringLiteral("19"));
    EXPECT_EQ(roundText(QStringLiteral("2,5"), 0), QStringLiteral("3"));
    // Unlike displayNumber, roundText lets 0,004 fall to 0 and pads no trailing zeros.
    EXPECT_EQ(roundText(QStringLiteral("0,004"), 2), QStringLiteral("0"));
}
