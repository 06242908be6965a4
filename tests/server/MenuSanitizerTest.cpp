#include "MenuSanitizer.h"

#include "MenuRows.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Nothing that could run, load or restyle anything survives.
void expectInert(const std::string &html)
{
    const std::string l = lower(html);
    for (const char *active : {"<script", "<style", "<svg",   "<math", "<a",     "<img",  "<iframe",     "<object",
                               "<embed",  "<form",  "<input", "<link", "<meta",  "<base", "javascript:", "style=",
                               "href",    "src",    " on",    "<!--",  "srcdoc", "xlink"}) {
        EXPECT_EQ(l.find(active), std::string::npos) << active << " in " << html;
    }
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
