#pragma once

#include <QString>

class Session;

// Where the website menu files go. The folder can be chosen once for the
// canteen (a mounted website folder, for example); it is kept in a Setting
// row of the general base, which a base made before that row existed gets
// when the folder is first stored. Day bases never hold it.
class SiteMenuFolder
{
public:
    static constexpr int kSettingRow = 11;

    explicit SiteMenuFolder(Session &session) : m_session(session) {}

    // The stored folder; empty when none was chosen.
    QString stored();
    // Stores `folder` (empty: back to the default) in one transaction.
    void store(const QString &folder);
    // The folder "food" in the start folder.
    QString defaultFolder() const;
    // The folder the website files go to: `folder` (made when missing); when
    // empty, the stored folder, which must exist, else the default one, made
    // when missing. Empty after telling the user that the stored folder is
    // missing; a folder that cannot be made throws StoreError.
    QString target(const QString &folder);

private:
    Session &m_session;
};
