#include "server/pages/MenuSanitizer.h"

#include "server/pages/MenuRows.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// The first thing in the HTML that could run, load or restyle anything;
// empty when there is none.
std::string firstActive(const std::string &html)
{
    const std::string l = lower(html);
    for (const char *active : {"<script", "<style", "<svg",   "<math", "<a",     "<img",  "<iframe",     "<object",
                               "<embed",  "<form",  "<input", "<link", "<meta",  "<base", "javascript:", "style=",
                               "href",    "src",    " on",    "<!--",  "srcdoc", "xlink"}) {
        if (l.find(active) != std::string::npos)
            return active;
    }
    return {};
}

void expectInert(const std::string &html)
{
    EXPECT_EQ(firstActive(html), "") << html;
}

TEST(MenuSanitizerTest, HostileFragmentsLoseEverythingActiveAndKeepTheirText)
{
    const struct
    {
        std::string fragment;
        std::string kept; // a part of the result
    } cases[] = {
        {"<script>alert(1)</script><p>Каша</p>", "<p>Каша</p>"},
        {"<p onclick=\"alert(1)\" onmouseover=x>Суп</p>", "<p>Суп</p>"},
        {"<a href=\"javascript:alert(1)\">Компот</a>", "Компот"},
        {"<a href=\"jav&#x09;ascript:alert(1)\">Чай</a>", "Чай"},
        {"<style>td{background:url(x)}</style><p style=\"color:red\">Хлеб</p>", "<p>Хлеб</p>"},
        {"<svg onload=alert(1)><script>alert(2)</script><text>Сок</text></svg>", "Сок"},
        {"<svg><table><tr><td>Булка</td></tr></table></svg>", "Булка"},
        {"<math><mi xlink:href=\"javascript:alert(1)\">Кефир</mi></math>", "Кефир"},
        {"<img src=x onerror=alert(1)>Омлет", "Омлет"},
        {"<iframe srcdoc=\"<script>alert(1)</script>\"></iframe>Пюре", "Пюре"},
        {"<object data=x></object><embed src=x>Рис", "Рис"},
        {"<form action=x><input name=a value=Гречка></form>Гречка", "Гречка"},
        {"<!-- <script>alert(1)</script> -->Сырники", "Сырники"},
        {"<!--><script>alert(1)</script>-->Какао", "Какао"},
        {"&lt;script&gt;alert(1)&lt;/script&gt;", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"Котлета &amp; пюре &quot;Домашнее&quot; &#60;b&#62;", "Котлета &amp; пюре &quot;Домашнее&quot; &lt;b&gt;"},
        {"<table><tr><td>Суп<td>Хлеб</table></b></i>",
         "<table><tbody><tr><td>Суп</td><td>Хлеб</td></tr></tbody></table>"},
        {"<td colspan=\"2\" rowspan=\"x\" width=5 class=a id=b>Щи</td>", "Щи"},
        {"<table><tr><td colspan=\"2\" rowspan=\"999999\" width=\"120\">Щи</td></tr></table>",
         "<td colspan=\"2\">Щи</td>"},
        {"<base href=\"http://x/\"><meta http-equiv=refresh content=0><link rel=stylesheet href=x>Вода", "Вода"},
        {"<noscript><p>Йогурт</p></noscript><template><p>Ряженка</p></template>Творог", "Творог"},
        {"<p>Борщ</p", "Борщ"},
        {"<b><i>Пирожок</b></i>", "<b><i>Пирожок</i></b>"},
    };
    for (const auto &c : cases) {
        const std::string clean = MenuSanitizer::clean(c.fragment);
        expectInert(clean);
        EXPECT_NE(clean.find(c.kept), std::string::npos) << c.fragment << " → " << clean;
        // What was cleaned once stays as it is.
        EXPECT_EQ(MenuSanitizer::clean(clean), clean) << c.fragment;
    }
}

TEST(MenuSanitizerTest, TheClientsMenuKeepsItsTableAndText)
{
    const std::string menu =
        "<table  class=\"cwdtable\" cellspacing=\"0\" cellpadding=\"1\" border=\"1\"><tr><th  colspan=\"3\">Обед</th>"
        "</tr><tr><td colspan=\"3\"><div id=\"tip5\">Супы</div></td></tr><tr><td>Борщ</td><td>250/10</td>"
        "<td>9,69</td></tr></td><tr><td colspan=\"2\"></td><td>9,69</td></tr></table>";
    const std::string clean = MenuSanitizer::clean(menu);
    EXPECT_EQ(clean, "<table><tbody><tr><th colspan=\"3\">Обед</th></tr><tr><td colspan=\"3\"><div>Супы</div></td>"
                     "</tr><tr><td>Борщ</td><td>250/10</td><td>9,69</td></tr><tr><td colspan=\"2\"></td>"
                     "<td>9,69</td></tr></tbody></table>");
    const auto rows = MenuRows::rows(clean);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[2], (std::vector<std::string>{"Борщ", "250/10", "9,69"}));
}

std::string repeated(const std::string &part, size_t times)
{
    std::string out;
    out.reserve(part.size() * times);
    for (size_t i = 0; i < times; ++i)
        out += part;
    return out;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

// Runs `work` in a child process under a ceiling of processor time and (but
// under the address sanitiser, which maps terabytes of shadow) of memory:
// true when it finished and said yes within them.
bool withinCeiling(const std::function<bool()> &work)
{
    const pid_t child = fork();
    if (child == 0) {
        const rlimit cpu{30, 30};
        setrlimit(RLIMIT_CPU, &cpu);
        if (!kAddressSanitizer) {
            const rlimit memory{1024L * 1024 * 1024, 1024L * 1024 * 1024};
            setrlimit(RLIMIT_AS, &memory);
        }
        _exit(work() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Menus shaped to make the parser or the writer work without end: stray end
// tags that let the nesting grow while a count of tags stays flat, end tags
// hidden in comments and attribute values, and a million parse errors. Each
// is answered (as its text, or cleaned) within a ceiling, nothing in it active.
TEST(MenuSanitizerTest, MenusShapedToExhaustTheParserStayWithinACeiling)
{
    const size_t n = 400000;
    const struct
    {
        const char *what;
        std::string menu;
    } cases[] = {
        {"stray end tags, then as many start tags",
         repeated("</a>", n) + repeated("<div>", n) + "Ватрушка<script>x</script>"},
        {"end tags in comments", repeated("<div><!--</div>-->", n / 2) + "Ватрушка"},
        {"end tags in attribute values", repeated("<div title=\"</div>\">", n / 4) + "Ватрушка"},
        {"a million parse errors inside the depth", repeated("<div>", 399) + repeated("</x>", 1000000) + "Ватрушка"},
        {"nested tables", repeated("<table><tr><td>", n / 4) + "Ватрушка"},
    };
    for (const auto &c : cases) {
        EXPECT_TRUE(withinCeiling([&] {
            // The child's own expectations would go unseen: it answers by its exit.
            const std::string clean = MenuSanitizer::clean(c.menu);
            return firstActive(clean).empty() && clean.find("Ватрушка") != std::string::npos;
        })) << c.what;
    }
}

TEST(MenuSanitizerTest, MarkupNestedBeyondReasonKeepsItsTextWithoutTags)
{
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<div><span>";
    deep += "Ватрушка<script>alert(1)</script>";
    const std::string clean = MenuSanitizer::clean(deep);
    expectInert(clean);
    EXPECT_NE(clean.find("Ватрушка"), std::string::npos);
}

} // namespace
