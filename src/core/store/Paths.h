#pragma once

#include <QDate>
#include <QString>

// Folders and files of a start folder: base/dataDemo.bcs or base/data.bcs is
// the general base; base/<dd.mm.yyyy>/data.bcs is the base of that day.
class Paths
{
public:
    explicit Paths(const QString &startFolder);

    // Start folder with a trailing separator.
    QString startFolder() const { return m_startFolder; }
    QString baseFolder() const;
    // dataDemo.bcs when it exists, else data.bcs; chosen afresh on every call.
    QString generalBase() const;
    QString dayFolder(const QString &dateText) const;
    QString dayBase(const QString &dateText) const;
    QString logoFile() const;
    QString organizationFile() const;

    // 1 if the file `relative` (to the start folder) exists.
    int fileExists(const QString &relative) const;
    bool dayBaseExists(const QString &dateText) const;

    // dd.mm.yyyy, the name of a day folder.
    static QString dateText(const QDate &date);
    static QDate dateFromText(const QString &text);
    // The day base path relative to the start folder.
    static QString dayBaseRelative(const QString &dateText);

private:
    QString m_startFolder;
};

// Weekday name of a date: "Воскресенье" … "Суббота".
QString weekdayName(const QDate &date);
