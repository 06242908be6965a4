/*
 * Writes JSON strings and arrays of rows by hand, escaped so that the text can also sit inside an
 * HTML page.
 */
#include "server/pages/JsonText.h"

#include <cstdio>

namespace JsonText {

std::string string(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || c == '<' || c == '>' || c == '&') {
            // Markup characters escaped too, so the data is never read as a page.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + '"';
}

std::string rows(const std::vector<std::vector<std::string>> &rows)
{
    std::string out = "[";
    for (size_t r = 0; r < rows.size(); ++r) {
        // An empty outer vector gives [], and an empty row gives [] inside it.
        out += r ? ",[" : "[";
        for (size_t c = 0; c < rows[r].size(); ++c)
            out += (c ? "," : "") + string(rows[r][c]);
        out += ']';
    }
    return out + ']';
}

} // namespace JsonText
