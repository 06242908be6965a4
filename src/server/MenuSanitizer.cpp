#include "MenuSanitizer.h"

#include "ParsedHtml.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace MenuSanitizer {

namespace {

constexpr std::array kAllowed = {
    GUMBO_TAG_TABLE, GUMBO_TAG_CAPTION, GUMBO_TAG_COLGROUP, GUMBO_TAG_COL, GUMBO_TAG_THEAD, GUMBO_TAG_TBODY,
    GUMBO_TAG_TFOOT, GUMBO_TAG_TR,      GUMBO_TAG_TH,       GUMBO_TAG_TD,  GUMBO_TAG_P,     GUMBO_TAG_BR,
    GUMBO_TAG_B,     GUMBO_TAG_STRONG,  GUMBO_TAG_I,        GUMBO_TAG_EM,  GUMBO_TAG_SPAN,  GUMBO_TAG_DIV,
    GUMBO_TAG_H1,    GUMBO_TAG_H2,      GUMBO_TAG_H3,       GUMBO_TAG_H4};
// Dropped with everything inside: their content is code, styles or another document.
constexpr std::array kDroppedWhole = {GUMBO_TAG_SCRIPT,   GUMBO_TAG_STYLE,  GUMBO_TAG_TEMPLATE, GUMBO_TAG_IFRAME,
                                      GUMBO_TAG_OBJECT,   GUMBO_TAG_EMBED,  GUMBO_TAG_NOSCRIPT, GUMBO_TAG_NOEMBED,
                                      GUMBO_TAG_NOFRAMES, GUMBO_TAG_TITLE,  GUMBO_TAG_HEAD,     GUMBO_TAG_TEXTAREA,
                                      GUMBO_TAG_XMP,      GUMBO_TAG_SELECT, GUMBO_TAG_APPLET,   GUMBO_TAG_FRAMESET};
constexpr std::array kVoid = {GUMBO_TAG_BR, GUMBO_TAG_COL};

template <typename List> bool contains(const List &list, GumboTag tag)
{
    return std::find(list.begin(), list.end(), tag) != list.end();
}

// colspan and rowspan as 1 to 1000, nothing else.
std::string spanAttributes(const GumboElement &element)
{
    std::string out;
    for (const char *name : {"colspan", "rowspan"}) {
        const GumboAttribute *a = gumbo_get_attribute(&element.attributes, name);
        if (!a)
            continue;
        const std::string_view value = a->value;
        if (value.empty() || value.size() > 4 ||
            !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        const int n = std::stoi(std::string(value));
        if (n >= 1 && n <= 1000)
            out += std::string(" ") + name + "=\"" + std::to_string(n) + '"';
    }
    return out;
}

void write(const GumboNode *node, std::string &out);

void writeChildren(const GumboVector &children, std::string &out)
{
    for (unsigned i = 0; i < children.length; ++i)
        write(static_cast<const GumboNode *>(children.data[i]), out);
}

void writeElement(const GumboElement &element, std::string &out)
{
    const GumboTag tag = element.tag;
    if (contains(kDroppedWhole, tag))
        return;
    // Only HTML's own elements: an SVG or MathML "table" is no table here.
    if (element.tag_namespace != GUMBO_NAMESPACE_HTML || !contains(kAllowed, tag)) {
        writeChildren(element.children, out);
        return;
    }
    const std::string name = gumbo_normalized_tagname(tag);
    out += '<' + name + spanAttributes(element) + '>';
    if (contains(kVoid, tag))
        return;
    writeChildren(element.children, out);
    out += "</" + name + '>';
}

void write(const GumboNode *node, std::string &out)
{
    switch (node->type) {
    case GUMBO_NODE_ELEMENT:
    case GUMBO_NODE_TEMPLATE:
        writeElement(node->v.element, out);
        break;
    case GUMBO_NODE_TEXT:
    case GUMBO_NODE_WHITESPACE:
    case GUMBO_NODE_CDATA:
        out += escaped(node->v.text.text);
        break;
    case GUMBO_NODE_DOCUMENT:
    case GUMBO_NODE_COMMENT:
        break;
    }
}

constexpr std::array<std::string_view, 14> kVoidNames = {"br",  "col",  "img",  "hr",    "input",  "meta",  "link",
                                                         "wbr", "area", "base", "embed", "source", "track", "param"};
// The parser and the writers here descend the tree by recursion: a menu
// nested deeper than this is kept as its text alone, never parsed.
constexpr int kDepthMax = 400;

// How deep the markup may nest, counted as start tags less end tags (void
// elements aside); implied ends make it count high, never low.
bool tooDeep(std::string_view html)
{
    int depth = 0;
    for (size_t i = html.find('<'); i != std::string_view::npos && i + 1 < html.size(); i = html.find('<', i + 1)) {
        const bool end = html[i + 1] == '/';
        size_t nameStart = i + (end ? 2 : 1);
        size_t nameEnd = nameStart;
        while (nameEnd < html.size() && std::isalnum(static_cast<unsigned char>(html[nameEnd])))
            ++nameEnd;
        if (nameEnd == nameStart)
            continue;
        std::string name(html.substr(nameStart, nameEnd - nameStart));
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        if (std::find(kVoidNames.begin(), kVoidNames.end(), name) != kVoidNames.end())
            continue;
        depth += end ? -1 : 1;
        if (depth > kDepthMax)
            return true;
    }
    return false;
}

// The text between the tags, escaped.
std::string textOnly(std::string_view html)
{
    std::string text;
    bool inTag = false;
    for (char c : html) {
        if (c == '<')
            inTag = true;
        else if (c == '>')
            inTag = false;
        else if (!inTag)
            text += c;
    }
    return "<p>" + escaped(text) + "</p>";
}

} // namespace

std::string escaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string clean(std::string_view html)
{
    if (tooDeep(html))
        return textOnly(html);
    const ParsedHtml document(html);
    std::string out;
    if (const GumboNode *body = document.body())
        writeChildren(body->v.element.children, out);
    return out;
}

} // namespace MenuSanitizer
