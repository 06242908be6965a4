#pragma once

#include <QString>

class Session;

// "Отд./корп" of the website menu file (cell F1): the branch or building of
// the school, empty by default. Kept for the canteen in a Setting row of the
// general base, like the folder of the files.
class SiteMenuBranch
{
public:
    static constexpr int kSettingRow = 12;

    explicit SiteMenuBranch(Session &session) : m_session(session) {}

    QString stored();
    void store(const QString &branch);

private:
    Session &m_session;
};
