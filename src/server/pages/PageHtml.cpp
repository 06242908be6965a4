/*
 * Builds the shared page frame and the menu sections, as HTML texts joined together.
 */
#include "server/pages/PageHtml.h"

#include "server/pages/MenuSanitizer.h"

namespace PageHtml {

std::string document(const std::string &title, const std::string &body, const std::string &bodyClass,
                     const std::string &head)
{
    // Only the title is escaped here; body, head and bodyClass go in as given, so callers pass
    // them ready-made.
    return "<!DOCTYPE html>\n<html lang=\"ru\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
           "<title>" +
           MenuSanitizer::escaped(title) + "</title><link rel=\"stylesheet\" href=\"/style.css\">" + head +
           "</head><body" + (bodyClass.empty() ? std::string() : " class=\"" + bodyClass + '"') + ">\n" + body +
           "\n</body></html>\n";
}

std::string kindName(const PublishedMenu &menu)
{
    // Kind 3 without a title of its own gets the fixed prefix and "3"; a title is escaped because
    // it stands outside the sanitised menu.
    return menu.kindTitle.empty() ? "Вид меню " + std::to_string(menu.kind) : MenuSanitizer::escaped(menu.kindTitle);
}

std::string sectionClass(const PublishedMenu &menu, const std::string &base)
{
    // For example, base "menu" with a title gives "menu titled", and an empty base gives just
    // "titled".
    return menu.kindTitle.empty() ? base : base + (base.empty() ? "" : " ") + "titled";
}

std::string menuSection(const PublishedMenu &menu)
{
    // The menu was sanitised when it was kept.
    return "<section class=\"" + sectionClass(menu, "menu") + "\"><h3>" + kindName(menu) + "</h3>" + menu.menu +
           "</section>\n";
}

std::string menus(const std::vector<PublishedMenu> &published, const std::string &none)
{
    // The note `none` is inserted as it stands, like the sections.
    if (published.empty())
        return "<p class=\"muted\">" + none + "</p>\n";
    std::string out;
    for (const PublishedMenu &m : published)
        out += menuSection(m);
    return out;
}

} // namespace PageHtml
