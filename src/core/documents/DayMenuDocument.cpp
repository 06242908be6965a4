/*
 * Assembles the wall menu page with lines ended by "\r". It holds the logo when the context asks
 * for it, the organisation, the date, the given menu fragment and four signature rows, with the
 * shared style block placed in front.
 */
#include "core/documents/DayMenuDocument.h"

#include "core/documents/DocumentContext.h"
#include "core/documents/DocumentStyle.h"
#include "core/documents/DocumentText.h"

QString DayMenuDocument::build(const DocumentContext &c, const QString &fragment)
{
    DocumentText d(QStringLiteral("\r"));
    // The kind's folder is base/<date>/menu/<kind>: the logo of the start
    // folder is four levels up. Browsers read the backslashes as separators.
    if (c.useLogo)
        d.piece(QStringLiteral("<div class=\"img-wrap\"><img src=\"..\\..\\..\\..\\logo.jpg\" alt=\"\"></div>\r"));
    // The organisation arrives already escaped from DocumentContext; the fragment goes in as
    // given.
    d.line(QStringLiteral("<div id=\"tip5\">") + c.organisation + QStringLiteral("</div><br>"));
    d.line(QStringLiteral("<div id=\"tip6\">Меню на</div>"));
    d.line(QStringLiteral("<div id=\"tip8\">") + c.dateText + QStringLiteral("</div><br>"));
    d.line(fragment);
    d.line(QStringLiteral("<br><br><br><table class=\"tip4\">"));
    d.line(QStringLiteral("<tr><td>") + c.signatureField(4) + QStringLiteral(":<br><br></td><td>") +
           c.signatureField(5) + QStringLiteral("<br><br></td></tr>"));
    d.line(QStringLiteral("<tr><td>") + c.signatureField(10) + QStringLiteral(":<br><br></td><td>") +
           c.signatureField(11) + QStringLiteral("<br><br></td></tr>"));
    d.line(QStringLiteral("<tr><td>Медицинский работник:<br><br></td><td>") + c.signatureField(13) +
           QStringLiteral("<br><br></td></tr>"));
    // This last row also closes the table, the body and the html.
    d.piece(QStringLiteral("<tr><td>Калькулятор:<br><br></td><td>") + c.signatureField(12) +
            QStringLiteral("<br><br></td></tr></table></body></html>"));
    return DocumentStyle::block() + d.text();
}
