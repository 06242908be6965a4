#pragma once

#include <string>

// The pages' one stylesheet, served from the server itself (the pages allow
// no other): the reading pages for phones and desks, and the hall's board at
// 1920×1080 whose menus take turns by CSS alone (no script may run).
namespace Stylesheet {

// Kinds shown side by side on the board; more take turns, at most kTurnsMax.
constexpr int kSideBySideMax = 2;
constexpr int kTurnsMax = 6;
constexpr int kTurnSeconds = 15;

// The board's type for menus of `rows` table rows: larger while they leave the
// screen half empty, larger still where a kind has the whole width. Returns a
// class name with a leading space, or nothing for the standard size.
std::string boardTypeClass(int rows, bool wholeWidth);

const std::string &text();

} // namespace Stylesheet
