#pragma once

#include <QString>
#include <QStringList>

class Session;

// What "Создать печатную форму" left on disk.
struct DayDocumentsResult
{
    bool done = false;       // false: the user said no, nothing was done
    QStringList files;       // the files written, in the order written
    QString workbookFailure; // why the workbook was not saved; empty when it was
};

// "Создать печатную форму": for the session's current kind on the day
// `dateText`, recalculates the kind, then writes into base/<date>/menu/<kind>/
// the requisition-invoice, a menu-requisition per section and the day menu,
// and the day-menu workbook into base/<date>/excel/. Asks first and tells the
// progress and the end through the session's dialogue. An engine or file
// error throws StoreError; documents written before it stay.
class DayDocuments
{
public:
    explicit DayDocuments(Session &session) : m_session(session) {}

    // Asks, then writes when the answer is "Да".
    DayDocumentsResult create(const QString &dateText);
    // The question before the documents are made; true for "Да".
    bool confirm(const QString &dateText);
    // Recalculates and writes without asking.
    DayDocumentsResult write(const QString &dateText);

private:
    Session &m_session;
};
