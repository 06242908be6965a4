#pragma once

#include <string>
#include <string_view>
#include <vector>

// The rows of a menu's tables as plain texts, cell by cell, for the menus'
// data (JSON) and for checking what a page shows.
namespace MenuRows {

std::vector<std::vector<std::string>> rows(std::string_view html);

} // namespace MenuRows
