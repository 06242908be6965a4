/*
 * Publishes menus through the protocol with `exchange` and `cookPublication`, then reads the pages
 * back over HTTP with `get`, checking status lines, headers and page text. The two free helpers
 * take apart a raw answer: `status` gives its first line and `header` one header's value. Every
 * test runs once per store kind through `ON_EACH_STORE`, and each publishes what it needs before
 * reading, so the tests do not depend on one another.
 */
#include "ServerFixture.h"
#include "server/ServerClock.h"

namespace {

// The value of a header in an HTTP answer, empty when it is not there.
std::string header(const std::string &answer, const std::string &name)
{
    // Searching with the leading CRLF matches only at the start of a header line, so
    // "Content-Type" cannot match inside "X-Content-Type-Options" and the status line is never
    // taken for a header. The match is case-sensitive.
    const size_t at = answer.find("\r\n" + name + ": ");
    if (at == std::string::npos)
        return {};
    // Skips the CRLF and the ": " around the name: for "HTTP/1.1 200 OK\r\nETag: v", at is 15 and
    // start is 15 + 4 + 4 = 23, the first character of v. With no CRLF after the value, substr
    // takes the rest of the answer.
    const size_t start = at + name.size() + 4;
    return answer.substr(start, answer.find("\r\n", start) - start);
}

// The status line, or the whole answer if it has no CRLF.
std::string status(const std::string &answer)
{
    return answer.substr(0, answer.find("\r\n"));
}

class PagesTest : public ServerFixture
{
protected:
    // A fatal assertion here leaves only this helper; the calling test goes on, and later checks
    // then fail on their own.
    void publish(const std::string &menu, const std::string &date, int kind)
    {
        ASSERT_EQ(exchange(cookPublication(menu, date, kind)).substr(0, 5), "soobs");
    }
};

TEST_P(PagesTest, EveryAnswerForbidsScriptsAndSniffingAndCanBeRevalidated)
{
    publish("<table><tr><td>Каша манная</td></tr></table>", "05.03.2025", 1);
    // The error answers, /o/nobody/ and /nothing, must carry the same security headers and an ETag
    // as the pages that succeed.
    for (const std::string target :
         {"/", "/o/school1/?date=2025-03-05", "/o/school1/board?date=2025-03-05",
          "/o/school1/menu.json?from=2025-03-01&to=2025-03-31", "/style.css", "/o/nobody/", "/nothing"}) {
        const std::string answer = get(target);
        EXPECT_EQ(header(answer, "Content-Security-Policy"),
                  "default-src 'none'; style-src 'self'; img-src 'self'; frame-ancestors 'none'")
            << target;
        EXPECT_EQ(header(answer, "X-Content-Type-Options"), "nosniff") << target;
        EXPECT_EQ(header(answer, "X-Frame-Options"), "DENY") << target;
        EXPECT_FALSE(header(answer, "Cache-Control").empty()) << target;
        const std::string etag = header(answer, "ETag");
        ASSERT_FALSE(etag.empty()) << target;
        // Only a 200 is sent again with its own ETag, and that second answer must be a 304 with
        // neither a body nor a Content-Length.
        if (status(answer) == "HTTP/1.1 200 OK") {
            // The board's reload every minute costs a head and no body.
            const std::string again = get(target, "If-None-Match: " + etag + "\r\n");
            EXPECT_EQ(status(again), "HTTP/1.1 304 Not Modified") << target;
            // The body is whatever follows the blank line that ends the headers, so it must be
            // empty here.
            EXPECT_EQ(again.substr(again.find("\r\n\r\n") + 4), "") << target;
            EXPECT_EQ(header(again, "Content-Length"), "") << target;
        }
    }
    EXPECT_EQ(status(get("/o/nobody/")), "HTTP/1.1 404 Not Found");
    // A path that climbs out with ".." is answered as an unknown organisation, not read as a file.
    EXPECT_EQ(status(get("/o/../etc/passwd")), "HTTP/1.1 404 Not Found");
    // A framing the server does not read is refused, not guessed at.
    EXPECT_EQ(status(get("/", "Transfer-Encoding: xchunked\r\n")), "HTTP/1.1 501 Not Implemented");
}

TEST_P(PagesTest, TheDayPageShowsOnlyItsOrganisationsMenusWithTheDaysAround)
{
    publish("<table><tr><td>Каша манная</td></tr></table>", "05.03.2025", 1);
    publish("<table><tr><td>Борщ</td></tr></table>", "05.03.2025", 2);
    publish("<table><tr><td>Сырники</td></tr></table>", "07.03.2025", 1);
    // The nurse publishes for another organisation on the same day, and that menu must stay off
    // school1's page.
    ASSERT_EQ(exchange(PublicationProtocol::publication({"nurse", "secret"}, {"Школа № 2", 1, "05.03.2025"},
                                                        "<p>Чужой суп</p>"))
                  .substr(0, 5),
              "soobs");
    const std::string page = get("/o/school1/?date=2025-03-05");
    EXPECT_NE(page.find("<html lang=\"ru\">"), std::string::npos);
    EXPECT_NE(page.find("Каша манная"), std::string::npos);
    EXPECT_NE(page.find("Борщ"), std::string::npos);
    EXPECT_EQ(page.find("Сырники"), std::string::npos);
    EXPECT_EQ(page.find("Чужой суп"), std::string::npos);
    // The link forward points to 07.03.2025, the next day with a publication, and the week table
    // lists it by its kind.
    EXPECT_NE(page.find("href=\"/o/school1/?date=2025-03-07\">07.03.2025 →"), std::string::npos);
    EXPECT_NE(page.find("<caption>Неделя</caption>"), std::string::npos);
    EXPECT_NE(page.find("7 марта 2025, пятница</a></th><td>Вид меню 1</td>"), std::string::npos);
}

TEST_P(PagesTest, TheBoardShowsTwoKindsSideBySideAndMoreInTurns)
{
    publish("<p>Первый</p>", "05.03.2025", 1);
    publish("<p>Второй</p>", "05.03.2025", 2);
    // Two kinds fit side by side in large type; a third switches the board to taking turns.
    std::string board = get("/o/school1/board?date=2025-03-05");
    EXPECT_NE(board.find("<meta http-equiv=\"refresh\" content=\"60\">"), std::string::npos);
    EXPECT_NE(board.find("class=\"kinds side type-l\""), std::string::npos);
    publish("<p>Третий</p>", "05.03.2025", 3);
    board = get("/o/school1/board?date=2025-03-05");
    EXPECT_NE(board.find("class=\"kinds turns turns-3 from-"), std::string::npos);
    for (const char *dish : {"Первый", "Второй", "Третий"})
        EXPECT_NE(board.find(dish), std::string::npos) << dish;
    // The turns take 15 s each, by the stylesheet alone.
    const std::string css = get("/style.css");
    // Three kinds at 15 s each make a 45 s cycle; with from-1 the first section waits 30 s.
    EXPECT_NE(css.find(".board .turns-3>section{animation:turn3 45s step-end infinite}"), std::string::npos);
    EXPECT_NE(css.find(".board .turns-3.from-1>section:nth-child(1){animation-delay:30s}"), std::string::npos);
}

// A table of `dishes` rows, each section's subtotal row after every second.
std::string menuOfRows(int dishes)
{
    // Odd i adds a subtotal row, so 9 dishes give 4 subtotals and 13 rows, of which the board
    // counts 9.
    std::string out = "<table>";
    for (int i = 0; i < dishes; ++i)
        out += "<tr><td>Блюдо " + std::to_string(i) + "</td><td>200</td><td>10,00</td></tr>" +
               (i % 2 ? "<tr><td colspan=\"2\"></td><td>20,00</td></tr>" : "");
    return out + "</table>";
}

TEST_P(PagesTest, TheBoardsTypeGrowsWhileTheMenusLeaveRoom)
{
    // Subtotal rows are hidden on the board, so they do not count.
    const struct
    {
        const char *date;
        int kinds;
        int rows;
        const char *layout;
    } cases[] = {
        {"03.03.2025", 1, 9, "kinds side type-xl"},
        {"04.03.2025", 2, 9, "kinds side type-l"},
        {"05.03.2025", 1, 12, "kinds side type-l"},
        {"06.03.2025", 2, 13, "kinds side\""},
    };
    // Each case has its own date so publications do not pile up: 9 rows of one kind get xl, two
    // kinds or 12 rows get l, and two kinds of 13 rows get no type class at all, the quote
    // following "side" directly.
    for (const auto &c : cases) {
        for (int kind = 1; kind <= c.kinds; ++kind)
            publish(menuOfRows(c.rows), c.date, kind);
        // Turns DD.MM.YYYY into ISO: "03.03.2025" gives "2025" from offset 6, "03" from offset 3
        // and "03" from offset 0, so "2025-03-03".
        const std::string iso =
            std::string(c.date + 6, 4) + '-' + std::string(c.date + 3, 2) + '-' + std::string(c.date, 2);
        const std::string board = get("/o/school1/board?date=" + iso);
        EXPECT_NE(board.find(std::string("class=\"") + c.layout), std::string::npos) << c.date;
    }
}

TEST_P(PagesTest, TheDataHoldsTheShownMenusWithTheirRows)
{
    publish("<table><tr><td>Чай \"Липовый\"</td><td>200</td></tr></table>", "05.03.2025", 1);
    const std::string json = get("/o/school1/menu.json?from=2025-03-01&to=2025-03-31");
    EXPECT_EQ(header(json, "Content-Type"), "application/json; charset=utf-8");
    EXPECT_NE(json.find("\"day\":\"2025-03-05\",\"date\":\"05.03.2025\",\"kind\":1"), std::string::npos);
    // The quotes in the dish name come out escaped inside the rows array.
    EXPECT_NE(json.find("\"rows\":[[\"Чай \\\"Липовый\\\"\",\"200\"]]"), std::string::npos);
    // No '<' anywhere: the data gives the menu only as rows of text, never as markup.
    EXPECT_EQ(json.find('<'), std::string::npos);
}

// A date is exactly YYYY-MM-DD naming a real day, or the request is a 400:
// another spelling of a day must not show that day's page empty.
TEST_P(PagesTest, DatesAreReadStrictly)
{
    publish("<p>Каша</p>", "05.12.2026", 1);
    const struct
    {
        const char *target;
        const char *status;
    } cases[] = {
        {"/o/school1/?date=2026-12-05", "HTTP/1.1 200 OK"},
        {"/o/school1/board?date=2026-12-05", "HTTP/1.1 200 OK"},
        {"/o/school1/?date=2026-12-+5", "HTTP/1.1 400 Bad Request"},
        {"/o/school1/?date=2026-12-%205", "HTTP/1.1 400 Bad Request"},
        {"/o/school1/?date=+2026-12-05", "HTTP/1.1 400 Bad Request"},
        {"/o/school1/?date=2026-1-05", "HTTP/1.1 400 Bad Request"},
        {"/o/school1/?date=2025-02-30", "HTTP/1.1 400 Bad Request"},
        {"/o/school1/?date=", "HTTP/1.1 400 Bad Request"},
        {"/o/school1/board?date=2026-13-01", "HTTP/1.1 400 Bad Request"},
        {"/o/school1/menu.json?from=2026-12-0x", "HTTP/1.1 400 Bad Request"},
        {"/o/school1/menu.json?from=2026-12-05&to=2026-12-01", "HTTP/1.1 400 Bad Request"},
        {"/o/school1/menu.json?from=2026-01-01&to=2026-12-31", "HTTP/1.1 400 Bad Request"},
        {"/o/school1/menu.json?from=2026-12-01&to=2026-12-31", "HTTP/1.1 200 OK"},
    };
    // Signs, a space, one-digit parts, a day that does not exist, an empty value, month 13, a hex
    // digit, a range that runs backwards and a year-long range are all 400; a range of one month
    // is served.
    for (const auto &c : cases)
        EXPECT_EQ(status(get(c.target)), c.status) << c.target;
    EXPECT_NE(get("/o/school1/?date=2026-12-05").find("Каша"), std::string::npos);
}

// By default the data holds the last and the next week, not every day ever.
TEST_P(PagesTest, TheDataHoldsTheDaysAroundTodayUnlessAskedForOthers)
{
    // A menu eight days back falls outside the default window of the last and next week.
    const std::string today = ServerClock::localNow().day;
    publish("<p>Сегодняшняя каша</p>", ServerClock::dateTextFromIso(today), 1);
    publish("<p>Давний суп</p>", ServerClock::dateTextFromIso(ServerClock::addDays(today, -8)), 1);
    const std::string json = get("/o/school1/menu.json");
    EXPECT_NE(json.find("Сегодняшняя каша"), std::string::npos);
    EXPECT_EQ(json.find("Давний суп"), std::string::npos);
    EXPECT_NE(json.find("\"complete\":true"), std::string::npos);
    // Asking for that range explicitly brings the older menu back.
    const std::string older = get("/o/school1/menu.json?from=" + ServerClock::addDays(today, -8) + "&to=" + today);
    EXPECT_NE(older.find("Давний суп"), std::string::npos);
}

TEST_P(PagesTest, TheIndexListsTheOrganisationsWithTodaysMenus)
{
    // Only school1 publishes today, so the index shows its menu and the no-menu notice for Школа №
    // 2.
    const std::string today = ServerClock::dateTextFromIso(ServerClock::localNow().day);
    publish("<p>Сегодняшняя каша</p>", today, 1);
    const std::string index = get("/");
    EXPECT_NE(index.find("Школа № 1"), std::string::npos);
    EXPECT_NE(index.find("Школа № 2"), std::string::npos);
    EXPECT_NE(index.find("Сегодняшняя каша"), std::string::npos);
    EXPECT_NE(index.find("На сегодня меню не опубликовано."), std::string::npos);
}

ON_EACH_STORE(PagesTest);

} // namespace
