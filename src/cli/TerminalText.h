#pragma once

#include <QString>

// What the command line prints of texts it did not write itself (names from a
// base, a history, a file, a folder the user gave).
namespace TerminalText {

// `text` without escape and other control characters, which the terminal
// would act on (clear the screen, set the window title); a carriage return
// becomes a space. Line breaks and tabs stay.
QString clean(QString text);

} // namespace TerminalText
