#pragma once

#include <gumbo.h>
#include <string>
#include <string_view>

// One HTML5 document parsed by gumbo, freed with it.
class ParsedHtml
{
public:
    explicit ParsedHtml(std::string_view html)
        : m_text(html), m_output(gumbo_parse_with_options(&kGumboDefaultOptions, m_text.data(), m_text.size()))
    {
    }
    ~ParsedHtml() { gumbo_destroy_output(&kGumboDefaultOptions, m_output); }
    ParsedHtml(const ParsedHtml &) = delete;
    ParsedHtml &operator=(const ParsedHtml &) = delete;

    // The body element, which gumbo always makes.
    const GumboNode *body() const
    {
        const GumboVector &children = m_output->root->v.element.children;
        for (unsigned i = 0; i < children.length; ++i) {
            const auto *node = static_cast<const GumboNode *>(children.data[i]);
            if (node->type == GUMBO_NODE_ELEMENT && node->v.element.tag == GUMBO_TAG_BODY)
                return node;
        }
        return nullptr;
    }

private:
    std::string m_text;
    GumboOutput *m_output;
};
