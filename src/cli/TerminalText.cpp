#include "cli/TerminalText.h"

namespace TerminalText {

QString clean(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    // C1 controls (U+0080–U+009F: CSI, OSC) act like ESC sequences on many terminals.
    text.removeIf([](QChar c) {
        return c.category() == QChar::Other_Control && c != QLatin1Char('\n') && c != QLatin1Char('\t');
    });
    return text;
}

} // namespace TerminalText
