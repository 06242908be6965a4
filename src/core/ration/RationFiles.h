#pragma once

#include <QDate>
#include <QString>

class Session;
struct RationSheet;

// Where the ration control sheet of a period goes: the workbook
// excel/ration_<from>_<to>.xlsx and the page menu/ration_<from>_<to>.html in
// the start folder, or both into a folder the user names.
class RationFiles
{
public:
    struct Written
    {
        QString workbook;
        QString page;
    };

    explicit RationFiles(Session &session) : m_session(session) {}

    static QString baseName(const QDate &from, const QDate &to);
    // Writes both files, each whole or not at all. Throws StoreError.
    Written write(const RationSheet &sheet, const QString &folder = {});

private:
    QString folderFor(const QString &folder, const QString &startSubfolder);
    Session &m_session;
};
