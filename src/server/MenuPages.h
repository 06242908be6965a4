#pragma once

#include "HttpReply.h"
#include "MenuStore.h"

#include <string>

// The published menus as pages and data: "/" the organisations with today's
// menus, "/o/NAME/" one organisation's day (?date=YYYY-MM-DD, today by
// default) with the days around it and its week, "/o/NAME/board" the hall's
// screen, "/o/NAME/menu.json" every shown publication, "/style.css".
class MenuPages
{
public:
    explicit MenuPages(MenuStore &store) : m_store(store) {}

    // `target`: the request's path with its query.
    HttpReply reply(const std::string &target);

private:
    HttpReply index();
    HttpReply organisationDay(const Organisation &organisation, const std::string &day);
    HttpReply board(const Organisation &organisation, const std::string &day);
    HttpReply json(const Organisation &organisation);
    std::string weekTable(const Organisation &organisation, const std::string &day);

    MenuStore &m_store;
};
