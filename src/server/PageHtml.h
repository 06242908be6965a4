#pragma once

#include "MenuStore.h"

#include <string>
#include <vector>

// The frame and parts the pages share.
namespace PageHtml {

// A whole document: lang="ru", the viewport for phones, the stylesheet.
// `head` is added to the head (the board's refresh); `bodyClass` may be empty.
std::string document(const std::string &title, const std::string &body, const std::string &bodyClass = {},
                     const std::string &head = {});
// "Вид меню N"
std::string kindName(int kind);
// One kind's menu as a section with its heading.
std::string menuSection(const PublishedMenu &menu);
// The kinds of a day, or the note that nothing was published.
std::string menus(const std::vector<PublishedMenu> &menus, const std::string &none);

} // namespace PageHtml
