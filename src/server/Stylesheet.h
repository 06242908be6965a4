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

const std::string &text();

} // namespace Stylesheet
