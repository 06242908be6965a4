#pragma once

#include <string>
#include <string_view>

// A published menu is untrusted HTML. It is parsed as HTML5 and written anew
// from an allow-list: tables and their parts, caption, p, br, b, strong, i,
// em, span, div, h1–h4, with colspan and rowspan only. Script, style and the
// like go with their content; any other element goes but its text stays;
// every text is escaped.
namespace MenuSanitizer {

std::string clean(std::string_view html);
// Text escaped for HTML content and attribute values.
std::string escaped(std::string_view text);

} // namespace MenuSanitizer
