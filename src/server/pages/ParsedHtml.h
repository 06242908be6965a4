#pragma once

#include <gumbo.h>
#include <memory>
#include <string>
#include <string_view>

// One HTML5 document parsed by gumbo within a budget of memory and time, and
// freed with it. Gumbo's allocations are counted and kept on a list of their
// own: a parse over its budget is cut short and everything it took is freed
// from that list, and the tree is freed without gumbo's recursive walk, which
// a deep enough document would run off the stack. Parse errors are not kept:
// gumbo copies the stack of open elements into each.
class ParsedHtml
{
public:
    static constexpr size_t kMemoryMax = 256 * 1024 * 1024;
    // Processor time of the parsing thread.
    static constexpr int kMillisecondsMax = 4000;

    explicit ParsedHtml(std::string_view html);
    ~ParsedHtml();
    ParsedHtml(const ParsedHtml &) = delete;
    ParsedHtml &operator=(const ParsedHtml &) = delete;

    // False when the parse went over its budget: there is no tree then.
    bool complete() const { return m_output != nullptr; }
    // The body element, which gumbo always makes; null without a tree.
    const GumboNode *body() const;

private:
    struct Arena;

    GumboOutput *parse();

    std::string m_text;
    std::unique_ptr<Arena> m_arena;
    GumboOutput *m_output = nullptr;
};
