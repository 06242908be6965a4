/*
 * Builds the HTML prologue (doctype, head, style rules and the opening of the body) that goes in
 * front of each document body, in two variants cached as strings. Both variants join the same line
 * lists in the fixed order head, headings, tables, tail. `headings` leaves its last rule open, and
 * each variant closes it with its own lines. `block` ends every line with CR and `cardBlock` with
 * CR LF. Both end just after "<body>" and its separator, so the caller appends the body and closes
 * body and html itself.
 */
#include "core/documents/DocumentStyle.h"

#include <QStringList>

namespace {

// Opens the document and its <style> element, which stays open until `tail` closes it.
const QStringList &head()
{
    static const QStringList lines = {
        QStringLiteral("<!DOCTYPE html>"),
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("<style>"),
        QStringLiteral("html {font-size: 13px; }"),
        QStringLiteral("#tip1 {text-align: right;}"),
        QStringLiteral("#tip2 {text-align: left;}"),
    };
    return lines;
}

// The last rule, "#tip9", is left without its closing brace on purpose: `block` and `cardBlock`
// each append the lines that finish it, so these lines are never usable alone.
const QStringList &headings()
{
    static const QStringList lines = {
        QStringLiteral("#tip5 {font-size: 15px;"), QStringLiteral("text-align: center;"),
        QStringLiteral("font-weight: bold;}"),     QStringLiteral("#tip6 {font-size: 30px;"),
        QStringLiteral("text-align: center;"),     QStringLiteral("font-weight: bold;}"),
        QStringLiteral("#tip8 {font-size: 22px;"), QStringLiteral("text-align: center;"),
        QStringLiteral("font-weight: bold;}"),     QStringLiteral("#tip7 {font-size: 24px;"),
        QStringLiteral("text-align: center;"),     QStringLiteral("font-weight: bold;}"),
        QStringLiteral("#tip9 {font-size: 20px;"), QStringLiteral("text-align: left;"),
    };
    return lines;
}

// Rules of the three table classes (ruled "tip3", borderless "tip4" and "tip6") and of the
// overlaid-image wrapper.
const QStringList &tables()
{
    static const QStringList lines = {
        QStringLiteral("table.tip3 {border: 1px solid black;"),
        QStringLiteral("border-collapse: collapse;"),
        QStringLiteral("width:100%;"),
        QStringLiteral("text-align: center;}"),
        QStringLiteral("table.tip3 tr {border: 1px solid black;"),
        QStringLiteral("border-collapse: collapse; }"),
        QStringLiteral("table.tip3 td {border: 1px solid black;"),
        QStringLiteral("border-collapse: collapse; }"),
        QStringLiteral("table.tip4 {border: 0px solid black;"),
        QStringLiteral("border-collapse: collapse;"),
        QStringLiteral("width:100%;}"),
        QStringLiteral("table.tip4 tr {border: 0px solid black;"),
        QStringLiteral("border-collapse: collapse; }"),
        QStringLiteral("table.tip4 td {border: 0px solid black;"),
        QStringLiteral("border-collapse: collapse; }"),
        QStringLiteral("table.tip6 {border: 0px solid black;"),
        QStringLiteral("border-collapse: collapse;"),
        QStringLiteral("width:100%;"),
        QStringLiteral("text-align: center;}"),
        QStringLiteral("table.tip6 tr {border: 0px solid black;"),
        QStringLiteral("border-collapse: collapse; }"),
        QStringLiteral("table.tip6 td {border: 0px solid black;"),
        QStringLiteral("border-collapse: collapse; }"),
        QStringLiteral(".img-wrap {position: relative;}"),
        QStringLiteral(".img-wrap img {position: absolute;}"),
    };
    return lines;
}

// Closes the style and the head and opens the body that the document builders fill and close.
const QStringList &tail()
{
    static const QStringList lines = {QStringLiteral("</style>"), QStringLiteral("</head>"), QStringLiteral("<body>")};
    return lines;
}

// Puts the separator after the last line too, so every line ends with it: {"a", "b"} with "\r"
// gives "a\rb\r".
QString joined(const QStringList &lines, const QString &separator)
{
    return lines.join(separator) + separator;
}

} // namespace

QString DocumentStyle::block()
{
    // Built once, on the first call; later calls return the cached text.
    static const QString text = [] {
        // The inserted list ends the open "#tip9" rule with normal weight and full width;
        // "table.tip10 td" comes after the table rules.
        const QStringList lines =
            head() + headings() + QStringList{QStringLiteral("font-weight: normal;"), QStringLiteral("width:100%;}")} +
            tables() + QStringList{QStringLiteral("table.tip10 td {vertical-align: top;}")} + tail();
        return joined(lines, QStringLiteral("\r"));
    }();
    return text;
}

QString DocumentStyle::cardBlock()
{
    static const QString text = [] {
        // "#tip3" goes between head and headings, and "#tip9" is closed with no width.
        const QStringList lines = head() + QStringList{QStringLiteral("#tip3 {text-align: center;}")} + headings() +
                                  QStringList{QStringLiteral("font-weight: normal;}")} + tables() + tail();
        return joined(lines, QStringLiteral("\r\n"));
    }();
    return text;
}
