#include "server/pages/ParsedHtml.h"

#include <csetjmp>
#include <cstdlib>
#include <ctime>

namespace {

// The header of each of gumbo's allocations: the list of those alive, and
// the size. Sixteen-byte aligned, so what follows it is too.
struct alignas(16) Block
{
    Block *prev;
    Block *next;
    size_t size;
};

// The processor time this thread has used, in milliseconds: a busy machine
// does not make a parse look longer than it is.
long long threadMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

} // namespace

struct ParsedHtml::Arena
{
    Block head{&head, &head, 0};
    size_t live = 0;
    unsigned calls = 0;
    long long deadline = threadMilliseconds() + kMillisecondsMax;
    std::jmp_buf exceeded;

    ~Arena()
    {
        while (head.next != &head)
            release(head.next);
    }

    void release(Block *block)
    {
        block->prev->next = block->next;
        block->next->prev = block->prev;
        live -= block->size;
        std::free(block);
    }

    // Gumbo checks no allocation, so one over the budget never returns: it
    // jumps back to the parse's start, which abandons the parse. Nothing
    // between here and there has a destructor to skip.
    static void *allocate(void *userdata, size_t size)
    {
        auto *arena = static_cast<Arena *>(userdata);
        const bool late = ++arena->calls % 256 == 0 && threadMilliseconds() > arena->deadline;
        auto *block =
            arena->live + size > kMemoryMax || late ? nullptr : static_cast<Block *>(std::malloc(sizeof(Block) + size));
        if (!block)
            std::longjmp(arena->exceeded, 1);
        *block = {&arena->head, arena->head.next, size};
        arena->head.next->prev = block;
        arena->head.next = block;
        arena->live += size;
        return block + 1;
    }

    static void deallocate(void *userdata, void *pointer)
    {
        if (pointer)
            static_cast<Arena *>(userdata)->release(static_cast<Block *>(pointer) - 1);
    }
};

ParsedHtml::ParsedHtml(std::string_view html) : m_text(html), m_arena(std::make_unique<Arena>())
{
    m_output = parse();
}

// The tree lives in the arena: freed with it, never walked.
ParsedHtml::~ParsedHtml() = default;

GumboOutput *ParsedHtml::parse()
{
    GumboOptions options = kGumboDefaultOptions;
    options.allocator = &Arena::allocate;
    options.deallocator = &Arena::deallocate;
    options.userdata = m_arena.get();
    options.max_errors = 0;
    if (setjmp(m_arena->exceeded) != 0)
        return nullptr;
    return gumbo_parse_with_options(&options, m_text.data(), m_text.size());
}

const GumboNode *ParsedHtml::body() const
{
    if (!m_output)
        return nullptr;
    const GumboVector &children = m_output->root->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        const auto *node = static_cast<const GumboNode *>(children.data[i]);
        if (node->type == GUMBO_NODE_ELEMENT && node->v.element.tag == GUMBO_TAG_BODY)
            return node;
    }
    return nullptr;
}
