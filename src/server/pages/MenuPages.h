#pragma once

#include "server/pages/HttpReply.h"
#include "server/pages/PageCache.h"
#include "server/store/MenuStore.h"

#include <string>

// The published menus as pages and data: "/" the organisations with today's
// menus, "/o/NAME/" one organisation's day (?date=YYYY-MM-DD, today by
// default) with the days around it and its week, "/o/NAME/board" the hall's
// screen, "/o/NAME/menu.json" the shown publications of a range of days
// (?from=&to=, the last and the next week by default), "/style.css". A date
// that names no real day is answered 400.
class MenuPages
{
public:
    static constexpr int kJsonDays = 62;
    static constexpr size_t kJsonBytesMax = 32 * 1024 * 1024;

    explicit MenuPages(MenuStore &store) : m_store(store) {}

    // `target`: the request's path with its query. The pages without a
    // query are kept rendered until the next publication or withdrawal, or
    // the next minute (the next turn of a board).
    HttpReply reply(const std::string &target);

private:
    HttpReply render(const std::string &target);
    HttpReply index();
    HttpReply organisationDay(const Organisation &organisation, const std::string &day);
    HttpReply board(const Organisation &organisation, const std::string &day);
    HttpReply json(const Organisation &organisation, const std::string &query, const std::string &today);
    std::string weekTable(const Organisation &organisation, const std::string &day);

    MenuStore &m_store;
    PageCache m_cache;
};
