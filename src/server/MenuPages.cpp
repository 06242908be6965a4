#include "MenuPages.h"

#include "JsonText.h"
#include "MenuSanitizer.h"
#include "PageHtml.h"
#include "ServerClock.h"
#include "Stylesheet.h"

#include <algorithm>
#include <ctime>

namespace {

using MenuSanitizer::escaped;

HttpReply notFound()
{
    return {404, "text/html; charset=utf-8", "no-cache",
            PageHtml::document("Страница не найдена",
                               "<h1>Страница не найдена</h1>\n<p><a href=\"/\">Все столовые</a></p>")};
}

bool isOrganisationName(const std::string &name)
{
    return !name.empty() && name.size() <= 40 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
}

// The day a "?date=YYYY-MM-DD" query names; `fallback` without one. Empty for
// a query that names no real day.
std::string queryDay(const std::string &query, const std::string &fallback)
{
    if (query.empty())
        return fallback;
    if (!query.starts_with("date="))
        return {};
    const std::string day = query.substr(5);
    return ServerClock::dateTextFromIso(day).empty() ? std::string() : day;
}

std::string dayLink(const std::string &name, const std::string &day, const std::string &text)
{
    return "<a href=\"/o/" + name + "/?date=" + day + "\">" + text + "</a>";
}

} // namespace

HttpReply MenuPages::reply(const std::string &target)
{
    const size_t mark = target.find('?');
    const std::string path = target.substr(0, mark);
    const std::string query = mark == std::string::npos ? std::string() : target.substr(mark + 1);
    if (path == "/style.css")
        return {200, "text/css; charset=utf-8", "public, max-age=3600", Stylesheet::text()};
    if (path == "/" && query.empty())
        return index();
    if (!path.starts_with("/o/"))
        return notFound();
    const size_t slash = path.find('/', 3);
    const std::string name = path.substr(3, slash == std::string::npos ? std::string::npos : slash - 3);
    const std::string rest = slash == std::string::npos ? std::string() : path.substr(slash);
    const auto organisation = isOrganisationName(name) ? m_store.organisation(name) : std::nullopt;
    if (!organisation)
        return notFound();
    const ServerClock::LocalNow now = ServerClock::localNow();
    if (rest == "/menu.json" && query.empty())
        return json(*organisation);
    const std::string boardDay = now.hour >= organisation->tomorrowFromHour ? now.tomorrow : now.day;
    const std::string day = queryDay(query, rest == "/board" ? boardDay : now.day);
    if (day.empty())
        return notFound();
    if (rest == "/")
        return organisationDay(*organisation, day);
    if (rest == "/board")
        return board(*organisation, day);
    return notFound();
}

HttpReply MenuPages::index()
{
    const ServerClock::LocalNow now = ServerClock::localNow();
    std::string body = "<h1>Меню школьных столовых</h1>\n<p class=\"muted\">Сегодня " +
                       ServerClock::longRussianDate(now.day) + "</p>\n<ul class=\"organisations\">\n";
    const auto organisations = m_store.organisations();
    for (const Organisation &o : organisations) {
        body += "<li><h2><a href=\"/o/" + o.name + "/\">" + escaped(o.title) + "</a></h2>\n" +
                PageHtml::menus(m_store.shown(o.name, now.day, now.day), "На сегодня меню не опубликовано.") +
                "</li>\n";
    }
    if (organisations.empty())
        body += "<li class=\"muted\">Пока ни одна столовая не публикует меню.</li>\n";
    return {200, "text/html; charset=utf-8", "no-cache", PageHtml::document("Меню школьных столовых", body + "</ul>")};
}

HttpReply MenuPages::organisationDay(const Organisation &organisation, const std::string &day)
{
    const std::string title = escaped(organisation.title);
    std::string body = "<p><a href=\"/\">Все столовые</a></p>\n<h1>" + title + "</h1>\n<nav class=\"days\">";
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
        out += "<tr><th scope=\"row\">" + (d == day ? name : dayLink(organisation.name, d, name)) + "</th><td>" +
               (kinds.empty() ? "—" : kinds) + "</td></tr>\n";
    }
    return out + "</tbody></table>\n";
}

namespace {

int occurrences(const std::string &text, const std::string &part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// Rows of a sanitised menu the board shows: every row but the sections'
// subtotals, which it hides. The board's type follows the tallest menu.
int tableRows(const std::string &html)
{
    return occurrences(html, "<tr") - occurrences(html, "<td colspan=\"2\"></td>");
}

} // namespace

HttpReply MenuPages::board(const Organisation &organisation, const std::string &day)
{
    const ServerClock::LocalNow now = ServerClock::localNow();
    const auto menus = m_store.shown(organisation.name, day, day);
    const std::string when = day == now.day ? "Сегодня, " : day == now.tomorrow ? "Завтра, " : "";
    std::string body = "<header><h1>" + escaped(organisation.title) + "</h1><p class=\"when\">" + when +
                       ServerClock::longRussianDate(day) + " · " + now.clock + "</p></header>\n";
    const int shown = std::min<int>(static_cast<int>(menus.size()), Stylesheet::kTurnsMax);
    if (shown == 0) {
        body += "<p class=\"empty\">Меню на этот день не опубликовано</p>";
    } else {
        std::string layout = "side";
        int rows = 0;
        for (int i = 0; i < shown; ++i)
            rows = std::max(rows, tableRows(menus[static_cast<size_t>(i)].menu));
        if (shown > Stylesheet::kSideBySideMax) {
            const long turn = static_cast<long>(std::time(nullptr) / Stylesheet::kTurnSeconds);
            layout = "turns turns-" + std::to_string(shown) + " from-" + std::to_string(turn % shown);
        }
        layout += Stylesheet::boardTypeClass(rows, shown == 1 || shown > Stylesheet::kSideBySideMax);
        body += "<div class=\"kinds " + layout + "\">\n";
        for (int i = 0; i < shown; ++i) {
            const PublishedMenu &m = menus[static_cast<size_t>(i)];
            body += "<section class=\"" + PageHtml::sectionClass(m, {}) + "\"><h2>" + PageHtml::kindName(m) + "</h2>" +
                    m.menu + "</section>\n";
        }
        body += "</div>";
    }
    return {200, "text/html; charset=utf-8", "no-cache",
            PageHtml::document(organisation.title + " — меню", body, "board",
                               "<meta http-equiv=\"refresh\" content=\"60\">")};
}

HttpReply MenuPages::json(const Organisation &organisation)
{
    std::string out = "{\"organisation\":{\"name\":" + JsonText::string(organisation.name) +
                      ",\"title\":" + JsonText::string(organisation.title) + "},\"publications\":[";
    bool first = true;
    for (const PublishedMenu &m : m_store.shown(organisation.name, {}, {})) {
        out += first ? "" : ",";
        first = false;
        out += "\n{\"day\":" + JsonText::string(m.day) +
               ",\"date\":" + JsonText::string(ServerClock::dateTextFromIso(m.day)) +
               ",\"kind\":" + std::to_string(m.kind) + ",\"kind_name\":" + JsonText::string(m.kindTitle) +
               ",\"published_at\":" + JsonText::string(m.publishedAt) + ",\"html\":" + JsonText::string(m.menu) +
               ",\"rows\":" + m.rowsJson + "}";
    }
    return {200, "application/json; charset=utf-8", "no-cache", out + "\n]}\n"};
}
