#pragma once

#include <string>
#include <string_view>
#include <vector>

// JSON texts for the menus' data.
namespace JsonText {

std::string string(std::string_view text);
// [["a","b"],["c"]]
std::string rows(const std::vector<std::vector<std::string>> &rows);

} // namespace JsonText
