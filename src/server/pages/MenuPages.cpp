/*
 * Answers the public pages from the menu store. reply serves cached renders for plain paths, and
 * render sends a target to the index, an organisation's day, its board, its JSON data or the
 * stylesheet. Each page is built from MenuStore queries, ServerClock dates and PageHtml pieces.
 * The organisation name from the path is checked before any lookup and query dates before
 * rendering, and either failure ends in a 404 or 400 reply. Kept pages carry an ETag hashed from
 * their body and expire at the next minute or the next board turn.
 */
#include "server/pages/MenuPages.h"

#include "server/ServerClock.h"
#include "server/pages/JsonText.h"
#include "server/pages/MenuSanitizer.h"
#include "server/pages/PageHtml.h"
#include "server/pages/Stylesheet.h"

#include <algorithm>
#include <ctime>

namespace {

using MenuSanitizer::escaped;

// The reply for any path that names no page or no known organisation.
HttpReply notFound()
{
    return {404, "text/html; charset=utf-8", "no-cache",
            PageHtml::document("Страница не найдена",
                               "<h1>Страница не найдена</h1>\n<p><a href=\"/\">Все столовые</a></p>")};
}

// Only 1 to 40 lowercase Latin letters, digits and hyphens pass, and they are checked before the
// store is asked, so a passing name adds no markup characters to links built from it.
bool isOrganisationName(const std::string &name)
{
    return !name.empty() && name.size() <= 40 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
}

// Used for a query date that names no real day and, in the JSON data, for a reversed or overlong
// range.
HttpReply badDate()
{
    return {400, "text/html; charset=utf-8", "no-cache",
            PageHtml::document("Неверная дата", "<h1>Дата указана неверно</h1>\n<p>Укажите дату в виде ГГГГ-ММ-ДД, "
                                                "например 2025-03-05.</p>\n<p><a href=\"/\">Все столовые</a></p>")};
}

// The value of `name` in a "a=1&b=2" query; `fallback` without one.
std::string queryValue(const std::string &query, const std::string &name, const std::string &fallback)
{
    size_t at = 0;
    // The first pair whose key is exactly `name` wins. For "dates=1&date=2025-03-05" and name
    // "date", the first pair fails the '=' check and "2025-03-05" is returned. An empty query runs
    // once over an empty pair and falls back.
    while (at <= query.size()) {
        const size_t end = std::min(query.find('&', at), query.size());
        const std::string_view pair = std::string_view(query).substr(at, end - at);
        if (pair.size() > name.size() && pair.starts_with(name) && pair[name.size()] == '=')
            return std::string(pair.substr(name.size() + 1));
        // On the last pair `end` equals query.size(), so `at` passes the size and the loop ends.
        at = end + 1;
    }
    return fallback;
}

// The day the query's `name` names, `fallback` without one; empty for a text
// that names no real day.
std::string queryDay(const std::string &query, const std::string &name, const std::string &fallback)
{
    const std::string day = queryValue(query, name, fallback);
    // A day counts as real when ServerClock can write it as a date text, and the fallback is
    // checked the same way.
    return ServerClock::dateTextFromIso(day).empty() ? std::string() : day;
}

std::string dayLink(const std::string &name, const std::string &day, const std::string &text)
{
    // `name` and `day` are placed without escaping, so callers pass an organisation name from the
    // store and days from the store or ServerClock.
    return "<a href=\"/o/" + name + "/?date=" + day + "\">" + text + "</a>";
}

} // namespace

namespace {

// Until when a page rendered now stays right: it names the date and the time
// of day, a board also the turn it starts at.
std::time_t keptUntil(const std::string &target, std::time_t now)
{
    // The next whole minute, when the shown time of day changes; for example, now at 125 s gives
    // 180.
    std::time_t until = (now / 60 + 1) * 60;
    // A board also changes when its rotation turns, at the next multiple of kTurnSeconds, and the
    // earlier of the two times ends the entry.
    if (target.ends_with("/board"))
        until = std::min<std::time_t>(until, (now / Stylesheet::kTurnSeconds + 1) * Stylesheet::kTurnSeconds);
    return until;
}

} // namespace

HttpReply MenuPages::reply(const std::string &target)
{
    // Targets with a query, and the stylesheet, are rendered on every call and never put in the
    // cache; the stylesheet reply sets its own max-age instead.
    if (target.find('?') != std::string::npos || target == "/style.css")
        return render(target);
    const std::time_t now = std::time(nullptr);
    // The stamp is used for both the lookup and the stored entry, so a page kept before the latest
    // publication or withdrawal is not served once the stamp changes.
    const std::string stamp = m_store.publicationStamp();
    if (const HttpReply *kept = m_cache.find(target, stamp, now))
        return *kept;
    HttpReply reply = render(target);
    // Only 200 replies are kept, each with an ETag hashed from its body, so 404 and 400 replies
    // are rendered again on every request.
    if (reply.status == 200) {
        reply.etag = HttpReply::etagOf(reply.body);
        m_cache.keep(target, stamp, keptUntil(target, now), reply);
    }
    return reply;
}

HttpReply MenuPages::render(const std::string &target)
{
    // For example, "/o/school-5/board?date=2025-03-05" splits into path "/o/school-5/board" and
    // query "date=2025-03-05".
    const size_t mark = target.find('?');
    const std::string path = target.substr(0, mark);
    const std::string query = mark == std::string::npos ? std::string() : target.substr(mark + 1);
    if (path == "/style.css")
        return {200, "text/css; charset=utf-8", "public, max-age=3600", Stylesheet::text()};
    // The index takes no query, so "/?x" falls through to the /o/ test and is answered 404.
    if (path == "/" && query.empty())
        return index();
    if (!path.starts_with("/o/"))
        return notFound();
    // The name runs from index 3 to the next slash. "/o/abc/board" gives name "abc" and rest
    // "/board", while "/o/abc" gives an empty rest and so a 404 below.
    const size_t slash = path.find('/', 3);
    const std::string name = path.substr(3, slash == std::string::npos ? std::string::npos : slash - 3);
    const std::string rest = slash == std::string::npos ? std::string() : path.substr(slash);
    const auto organisation = isOrganisationName(name) ? m_store.organisation(name) : std::nullopt;
    if (!organisation)
        return notFound();
    const ServerClock::LocalNow now = ServerClock::localNow();
    // The JSON range is centred on today whatever the hour; only the board moves on to tomorrow.
    if (rest == "/menu.json")
        return json(*organisation, query, now.day);
    // From the organisation's tomorrowFromHour on, the board defaults to the next day; with a
    // value of 15, at 16:00 it shows tomorrow's menu.
    const std::string boardDay = now.hour >= organisation->tomorrowFromHour ? now.tomorrow : now.day;
    if (rest != "/" && rest != "/board")
        return notFound();
    // An explicit date overrides either default, for the day page and the board alike.
    const std::string day = queryDay(query, "date", rest == "/board" ? boardDay : now.day);
    if (day.empty())
        return badDate();
    return rest == "/" ? organisationDay(*organisation, day) : board(*organisation, day);
}

HttpReply MenuPages::index()
{
    const ServerClock::LocalNow now = ServerClock::localNow();
    std::string body = "<h1>Меню школьных столовых</h1>\n<p class=\"muted\">Сегодня " +
                       ServerClock::longRussianDate(now.day) + "</p>\n<ul class=\"organisations\">\n";
    // Each organisation gets a section with the menus shown for today, and its title is escaped.
    const auto organisations = m_store.organisations();
    for (const Organisation &o : organisations) {
        body += "<li><h2><a href=\"/o/" + o.name + "/\">" + escaped(o.title) + "</a></h2>\n" +
                PageHtml::menus(m_store.shown(o.name, now.day, now.day), "На сегодня меню не опубликовано.") +
                "</li>\n";
    }
    // An empty store still gives a 200 page, with a note in place of the empty list.
    if (organisations.empty())
        body += "<li class=\"muted\">Пока ни одна столовая не публикует меню.</li>\n";
    return {200, "text/html; charset=utf-8", "no-cache", PageHtml::document("Меню школьных столовых", body + "</ul>")};
}

HttpReply MenuPages::organisationDay(const Organisation &organisation, const std::string &day)
{
    const std::string title = escaped(organisation.title);
    std::string body = "<p><a href=\"/\">Все столовые</a></p>\n<h1>" + title + "</h1>\n<nav class=\"days\">";
    // These are the nearest shown days before and after. An empty string means there is none, and
    // that link is left out.
    const std::string before = m_store.shownDayBefore(organisation.name, day);
    const std::string after = m_store.shownDayAfter(organisation.name, day);
    if (!before.empty())
        body += dayLink(organisation.name, before, "← " + ServerClock::dateTextFromIso(before));
    if (!after.empty())
        body += dayLink(organisation.name, after, ServerClock::dateTextFromIso(after) + " →");
    body += "<a href=\"/o/" + organisation.name + "/board\">Экран для зала</a></nav>\n<h2>Меню на " +
            ServerClock::longRussianDate(day) + "</h2>\n" +
            PageHtml::menus(m_store.shown(organisation.name, day, day), "На этот день меню не опубликовано.") +
            weekTable(organisation, day);
    return {200, "text/html; charset=utf-8", "no-cache",
            PageHtml::document(organisation.title + " — меню на " + ServerClock::dateTextFromIso(day), body)};
}

// The week from Monday to Sunday around the day: what each day has.
std::string MenuPages::weekTable(const Organisation &organisation, const std::string &day)
{
    // One store query covers Monday to Sunday, and each of the seven days then picks its menus
    // from that result. A day with several menus lists their kind names joined by commas, and a
    // day with none shows a dash.
    const std::string monday = ServerClock::mondayOf(day);
    const std::string sunday = ServerClock::addDays(monday, 6);
    const auto week = m_store.shown(organisation.name, monday, sunday);
    std::string out = "<table class=\"week\"><caption>Неделя</caption>\n<thead><tr><th scope=\"col\">День</th>"
                      "<th scope=\"col\">Опубликовано</th></tr></thead><tbody>\n";
    for (int i = 0; i < 7; ++i) {
        const std::string d = ServerClock::addDays(monday, i);
        std::string kinds;
        for (const PublishedMenu &m : week) {
            if (m.day == d)
                kinds += (kinds.empty() ? "" : ", ") + PageHtml::kindName(m);
        }
        const std::string name = ServerClock::longRussianDate(d);
        // The requested day is plain text, while the other days link to their own day page.
        out += "<tr><th scope=\"row\">" + (d == day ? name : dayLink(organisation.name, d, name)) + "</th><td>" +
               (kinds.empty() ? "—" : kinds) + "</td></tr>\n";
    }
    return out + "</tbody></table>\n";
}

namespace {

int occurrences(const std::string &text, const std::string &part)
{
    int n = 0;
    // Counts matches that do not overlap, searching on past each one; `part` must not be empty.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// Rows of a sanitised menu the board shows: every row but the sections'
// subtotals, which it hides. The board's type follows the tallest menu.
int tableRows(const std::string &html)
{
    // Relies on the exact text MenuSanitizer::clean writes for an empty two-column cell. For
    // example, six "<tr" and two such cells count as four rows.
    return occurrences(html, "<tr") - occurrences(html, "<td colspan=\"2\"></td>");
}

} // namespace

HttpReply MenuPages::board(const Organisation &organisation, const std::string &day)
{
    const ServerClock::LocalNow now = ServerClock::localNow();
    const auto menus = m_store.shown(organisation.name, day, day);
    // Today and tomorrow get a word before the date, and other days show the date alone.
    const std::string when = day == now.day ? "Сегодня, " : day == now.tomorrow ? "Завтра, " : "";
    std::string body = "<header><h1>" + escaped(organisation.title) + "</h1><p class=\"when\">" + when +
                       ServerClock::longRussianDate(day) + " · " + now.clock + "</p></header>\n";
    // At most kTurnsMax menus appear, and any beyond that are left off the board.
    const int shown = std::min<int>(static_cast<int>(menus.size()), Stylesheet::kTurnsMax);
    if (shown == 0) {
        body += "<p class=\"empty\">Меню на этот день не опубликовано</p>";
    } else {
        std::string layout = "side";
        int rows = 0;
        // The tallest shown menu picks the type size class for all of them.
        for (int i = 0; i < shown; ++i)
            rows = std::max(rows, tableRows(menus[static_cast<size_t>(i)].menu));
        // More menus than fit side by side take turns. `turn` counts kTurnSeconds periods since
        // the epoch, so three menus at turn 100 give from-1. Every render within one period names
        // the same start, which matches the cache entry ending at the turn.
        if (shown > Stylesheet::kSideBySideMax) {
            const long turn = static_cast<long>(std::time(nullptr) / Stylesheet::kTurnSeconds);
            layout = "turns turns-" + std::to_string(shown) + " from-" + std::to_string(turn % shown);
        }
        // Passes true for a single menu or a rotation, and false for menus shown side by side.
        layout += Stylesheet::boardTypeClass(rows, shown == 1 || shown > Stylesheet::kSideBySideMax);
        body += "<div class=\"kinds " + layout + "\">\n";
        for (int i = 0; i < shown; ++i) {
            const PublishedMenu &m = menus[static_cast<size_t>(i)];
            body += "<section class=\"" + PageHtml::sectionClass(m, {}) + "\"><h2>" + PageHtml::kindName(m) + "</h2>" +
                    m.menu + "</section>\n";
        }
        body += "</div>";
    }
    // The refresh meta reloads the hall screen every 60 seconds, so a new turn, clock time or
    // publication appears without a request from the hall.
    return {200, "text/html; charset=utf-8", "no-cache",
            PageHtml::document(organisation.title + " — меню", body, "board",
                               "<meta http-equiv=\"refresh\" content=\"60\">")};
}

// The publications shown from `from` to `to` (by default the last and the
// next week), at most kJsonDays days and about kJsonBytesMax bytes: past
// that the answer ends early and says so.
HttpReply MenuPages::json(const Organisation &organisation, const std::string &query, const std::string &today)
{
    // The defaults span 15 days, a week on either side of today, and each given bound is checked
    // as a real day.
    const std::string from = queryDay(query, "from", ServerClock::addDays(today, -7));
    const std::string to = queryDay(query, "to", ServerClock::addDays(today, 7));
    // Dates are compared as text, and a range longer than kJsonDays fails. For example, from
    // 2025-01-01 to 2025-03-04 is 63 days, since from plus 61 days is 2025-03-03, which is before
    // `to`.
    if (from.empty() || to.empty() || to < from || ServerClock::addDays(from, kJsonDays - 1) < to)
        return badDate();
    std::string out = "{\"organisation\":{\"name\":" + JsonText::string(organisation.name) +
                      ",\"title\":" + JsonText::string(organisation.title) + "},\"from\":" + JsonText::string(from) +
                      ",\"to\":" + JsonText::string(to) + ",\"publications\":[";
    bool first = true;
    bool complete = true;
    for (const PublishedMenu &m : m_store.shown(organisation.name, from, to)) {
        // The size is checked before each publication is added, so the answer may pass
        // kJsonBytesMax by the last one. The rest are dropped and complete becomes false.
        if (out.size() > kJsonBytesMax) {
            complete = false;
            break;
        }
        out += first ? "" : ",";
        first = false;
        // rowsJson is placed as stored, already as JSON text, while every other value goes through
        // JsonText::string.
        out += "\n{\"day\":" + JsonText::string(m.day) +
               ",\"date\":" + JsonText::string(ServerClock::dateTextFromIso(m.day)) +
               ",\"kind\":" + std::to_string(m.kind) + ",\"kind_name\":" + JsonText::string(m.kindTitle) +
               ",\"published_at\":" + JsonText::string(m.publishedAt) + ",\"html\":" + JsonText::string(m.menu) +
               ",\"rows\":" + m.rowsJson + "}";
    }
    return {200, "application/json; charset=utf-8", "no-cache",
            out + "\n],\"complete\":" + (complete ? "true" : "false") + "}\n"};
}
