/*
 * Turns a menu's HTML into rows of cell texts. The document is parsed and its body walked for tr
 * elements, and each element child of a row becomes one string with its whitespace squeezed. Text
 * in nested elements is gathered depth first, so a cell keeps the words of everything inside it.
 */
#include "server/pages/MenuRows.h"

#include "server/pages/ParsedHtml.h"

namespace MenuRows {

namespace {

using Rows = std::vector<std::vector<std::string>>;

void text(const GumboNode *node, std::string &out)
{
    if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE) {
        out += node->v.text.text;
        return;
    }
    // Comments and any other nodes that are neither text nor elements add nothing.
    if (node->type != GUMBO_NODE_ELEMENT)
        return;
    const GumboVector &children = node->v.element.children;
    for (unsigned i = 0; i < children.length; ++i)
        text(static_cast<const GumboNode *>(children.data[i]), out);
}

// Spaces of every kind (the menu pads with em spaces) squeezed to one.
std::string trimmed(const std::string &s)
{
    std::string out;
    bool space = false;
    for (size_t i = 0; i < s.size(); ++i) {
        const bool emSpace = s.compare(i, 3, "\xe2\x80\x83") == 0 || s.compare(i, 3, "\xe2\x80\x82") == 0;
        const bool nbsp = s.compare(i, 2, "\xc2\xa0") == 0;
        if (emSpace || nbsp || s[i] == ' ' || s[i] == '\n' || s[i] == '\t' || s[i] == '\r') {
            // Spaces before the first character are dropped because out is still empty. A run
            // between words becomes one space only once another character follows, so trailing
            // spaces vanish too: " a\n\t b " gives "a b".
            space = !out.empty();
            // Skips the remaining bytes of a multi-byte space so they are not copied as
            // characters.
            i += emSpace ? 2 : nbsp ? 1 : 0;
            continue;
        }
        if (space)
            out += ' ';
        space = false;
        out += s[i];
    }
    return out;
}

void collect(const GumboNode *node, Rows &rows)
{
    if (node->type != GUMBO_NODE_ELEMENT)
        return;
    const GumboVector &children = node->v.element.children;
    if (node->v.element.tag == GUMBO_TAG_TR) {
        std::vector<std::string> row;
        for (unsigned i = 0; i < children.length; ++i) {
            const auto *cell = static_cast<const GumboNode *>(children.data[i]);
            if (cell->type != GUMBO_NODE_ELEMENT)
                continue;
            std::string t;
            text(cell, t);
            row.push_back(trimmed(t));
        }
        rows.push_back(std::move(row));
        // The search stops at a row, so a table nested in a cell gives no rows of its own; its
        // text sits in that cell.
        return;
    }
    for (unsigned i = 0; i < children.length; ++i)
        collect(static_cast<const GumboNode *>(children.data[i]), rows);
}

} // namespace

Rows rows(std::string_view html)
{
    const ParsedHtml document(html);
    Rows out;
    // A document without a body gives no rows.
    if (const GumboNode *body = document.body())
        collect(body, out);
    return out;
}

} // namespace MenuRows
