#include "server/pages/Stylesheet.h"

namespace Stylesheet {

namespace {

// Colours: text #1b1b1b on #ffffff (17:1), links #0a4f9e (8:1), muted #4a4a4a
// (9:1); the board #ffffff and #ffd75e on #0f2233 (16:1, 11:1).
const char *const kPages = R"(*{box-sizing:border-box}
html{font-family:"DejaVu Sans","Liberation Sans",Arial,sans-serif;color:#1b1b1b;background:#fff;line-height:1.4;
-webkit-text-size-adjust:100%}
body{margin:0 auto;max-width:64rem;padding:1rem;overflow-wrap:break-word}
a{color:#0a4f9e}
h1{font-size:1.6rem;margin:.2rem 0 .6rem}
h2{font-size:1.3rem;margin:1.2rem 0 .4rem}
h3{font-size:1.1rem;margin:1rem 0 .3rem}
.muted{color:#4a4a4a}
nav.days{display:flex;flex-wrap:wrap;gap:.5rem 1.5rem;margin:.5rem 0}
.menu table{width:100%;border-collapse:collapse;margin:.3rem 0 1rem}
.menu th,.menu td,table.week th,table.week td{border:1px solid #8a8a8a;padding:.3rem .4rem;text-align:left;
vertical-align:top}
.menu th{background:#eef2f6}
.menu td:not(:first-child){white-space:nowrap}
.titled>table:first-of-type>tbody>tr:first-child:has(>th:only-child){display:none}
table.week{border-collapse:collapse;width:100%}
table.week caption{text-align:left;font-weight:bold;padding:.3rem 0}
ul.organisations{list-style:none;padding:0}
ul.organisations>li{border-top:1px solid #c8c8c8;padding:.5rem 0}
body.board{max-width:none;width:100vw;height:100vh;margin:0;padding:2vh 2vw;overflow:hidden;background:#0f2233;
color:#fff;font-size:1.8vw;line-height:1.2;display:flex;flex-direction:column}
.board header{display:flex;justify-content:space-between;align-items:baseline;gap:2vw;
border-bottom:.3vh solid #ffd75e;margin-bottom:1.5vh}
.board header h1{font-size:3vw;margin:0}
.board .when{color:#ffd75e;font-size:2.4vw;white-space:nowrap}
.board .kinds{flex:1;min-height:0}
.board .side{display:grid;grid-template-columns:repeat(2,minmax(0,1fr));gap:2vw}
.board .turns{position:relative}
.board .turns>section{position:absolute;inset:0;visibility:hidden}
.board section{overflow:hidden}
.board h2{font-size:2.5vw;margin:0 0 1vh;color:#ffd75e}
.board table{width:100%;border-collapse:collapse}
.board th,.board td{border-bottom:.15vh solid #50708c;padding:.3vh .6vw;text-align:left;vertical-align:top}
.board td:not(:first-child){white-space:nowrap}
.board tr:has(>td[colspan="2"]:empty){display:none}
.board .empty{font-size:3vw;margin-top:20vh;text-align:center}
.board .kinds.type-l{font-size:2.2vw}
.board .kinds.type-xl{font-size:2.6vw}
.board .kinds.type-l h2,.board .kinds.type-xl h2{font-size:3vw}
)";

std::string turns()
{
    std::string out;
    for (int n = kSideBySideMax + 1; n <= kTurnsMax; ++n) {
        const std::string name = "turn" + std::to_string(n);
        const double shown = 100.0 / n;
        out += "@keyframes " + name + "{0%{visibility:visible}" + std::to_string(shown) +
               "%{visibility:hidden}100%{visibility:hidden}}\n";
        out += ".board .turns-" + std::to_string(n) + ">section{animation:" + name + ' ' +
               std::to_string(n * kTurnSeconds) + "s step-end infinite}\n";
        // The page starts at the turn the wall clock is at, so a reload every
        // minute carries the turns on rather than starting them over.
        for (int start = 0; start < n; ++start) {
            for (int child = 0; child < n; ++child) {
                const int delay = ((child - start + n) % n) * kTurnSeconds;
                out += ".board .turns-" + std::to_string(n) + ".from-" + std::to_string(start) + ">section:nth-child(" +
                       std::to_string(child + 1) + "){animation-delay:" + std::to_string(delay) + "s}\n";
            }
        }
    }
    return out;
}

} // namespace

std::string boardTypeClass(int rows, bool wholeWidth)
{
    // At 2,6vw a row is about 6 % of the screen's height, at 2,2vw about 5,5 %;
    // the header and the kind's heading take a fifth. Half a screen's width
    // cannot take the largest type without wrapping most dish names.
    if (rows <= 9)
        return wholeWidth ? " type-xl" : " type-l";
    if (rows <= 12)
        return " type-l";
    return {};
}

const std::string &text()
{
    static const std::string css = std::string(kPages) + turns();
    return css;
}

} // namespace Stylesheet
