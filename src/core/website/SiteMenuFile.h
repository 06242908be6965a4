#pragma once

#include <QDate>
#include <QString>

class Session;
struct SiteMenu;

// "Файл для сайта": the day's menu as the spreadsheet schools publish in the
// folder "food" of their website, named YYYY-MM-DD-sm.xlsx after the day.
class SiteMenuFile
{
public:
    explicit SiteMenuFile(Session &session) : m_session(session) {}

    static QString fileName(const QDate &date);

    // Writes the file of the open day base into `folder` (made when missing);
    // an empty `folder` means the folder chosen in the settings, which must
    // exist, else "food" in the start folder, made when missing. The
    // file is written beside its final name and put in place in one step, so
    // a failure leaves the old file as it was. Returns the path written, or
    // empty after telling the user why nothing was written. File and writer
    // failures throw StoreError.
    QString write(const QString &folder = {});
    // After a file was written: the card texts written without a template
    // label and the kinds left out, with where to set them; empty when none.
    QString warning() const { return m_warning; }

private:
    static QString warningOf(const SiteMenu &menu);
    Session &m_session;
    QString m_warning;
};
