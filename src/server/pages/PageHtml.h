#pragma once

#include "server/store/MenuStore.h"

#include <string>
#include <vector>

// The frame and parts the pages share.
namespace PageHtml {

// A whole document: lang="ru", the viewport for phones, the stylesheet.
// `head` is added to the head (the board's refresh); `bodyClass` may be empty.
std::string document(const std::string &title, const std::string &body, const std::string &bodyClass = {},
                     const std::string &head = {});
// The kind's name as the menu gives it, else "Вид меню N".
std::string kindName(const PublishedMenu &menu);
// A section's classes: `base`, and "titled" where the heading above it is
// the menu's own first row, which the stylesheet then leaves out.
std::string sectionClass(const PublishedMenu &menu, const std::string &base);
// One kind's menu as a section with its heading.
std::string menuSection(const PublishedMenu &menu);
// The kinds of a day, or the note that nothing was published.
std::string menus(const std::vector<PublishedMenu> &menus, const std::string &none);

} // namespace PageHtml
