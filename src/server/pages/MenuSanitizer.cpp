#include "server/pages/MenuSanitizer.h"

#include "server/pages/ParsedHtml.h"

#include <algorithm>
#include <array>
#include <vector>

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

const GumboVector *childrenOf(const GumboNode *node)
{
    return node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE ? &node->v.element.children : nullptr;
}

// How deep elements nest under `root`, walked without recursion: a menu may
// nest far deeper than a thread's stack would follow.
int depthBelow(const GumboNode *root)
{
    int deepest = 0;
    std::vector<std::pair<const GumboNode *, int>> pending{{root, 0}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, depth);
        if (const GumboVector *children = childrenOf(node)) {
            for (unsigned i = 0; i < children->length; ++i)
                pending.emplace_back(static_cast<const GumboNode *>(children->data[i]), depth + 1);
        }
    }
    return deepest;
}

// One step of the writer: a node to write, or an end tag to close.
struct WriteStep
{
    const GumboNode *node;
    const char *endTag;
};

void pushChildren(const GumboVector &children, std::vector<WriteStep> &steps)
{
    for (unsigned i = children.length; i-- > 0;)
        steps.push_back({static_cast<const GumboNode *>(children.data[i]), nullptr});
}

void writeElement(const GumboElement &element, std::string &out, std::vector<WriteStep> &steps)
{
    const GumboTag tag = element.tag;
    if (contains(kDroppedWhole, tag))
        return;
    // Only HTML's own elements: an SVG or MathML "table" is no table here.
    if (element.tag_namespace != GUMBO_NAMESPACE_HTML || !contains(kAllowed, tag)) {
        pushChildren(element.children, steps);
        return;
    }
    const char *name = gumbo_normalized_tagname(tag);
    out += '<';
    out += name;
    out += spanAttributes(element);
    out += '>';
    if (contains(kVoid, tag))
        return;
    steps.push_back({nullptr, name});
    pushChildren(element.children, steps);
}

// Writes the children of `parent` from the allow-list, depth first, with a
// stack of its own rather than recursion.
void writeChildren(const GumboNode *parent, std::string &out)
{
    std::vector<WriteStep> steps;
    pushChildren(parent->v.element.children, steps);
    while (!steps.empty()) {
        const WriteStep step = steps.back();
        steps.pop_back();
        if (!step.node) {
            out += "</";
            out += step.endTag;
            out += '>';
            continue;
        }
        switch (step.node->type) {
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE:
            writeElement(step.node->v.element, out, steps);
            break;
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_WHITESPACE:
        case GUMBO_NODE_CDATA:
            out += escaped(step.node->v.text.text);
            break;
        case GUMBO_NODE_DOCUMENT:
        case GUMBO_NODE_COMMENT:
            break;
        }
    }
}

// A menu nested deeper than this is kept as its text alone. The client's
// menus nest a handful of levels.
constexpr int kDepthMax = 400;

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
    // A menu over the parser's budget (the parser checks scopes along its
    // stack of open elements, so a deep one costs the square of its depth) or
    // nested beyond reason is kept as its text.
    const ParsedHtml document(html);
    const GumboNode *body = document.body();
    if (!document.complete() || !body || depthBelow(body) > kDepthMax)
        return textOnly(html);
    std::string out;
    writeChildren(body, out);
    return out;
}

} // namespace MenuSanitizer
