#pragma once

#include <QString>
#include <QStringList>

class Session;

// What every document of one kind of menu reads besides its own tables: the
// day, the kind, the organisation, the kind's signatures, the codes and the
// three precisions. User texts come HTML-escaped, ready to be put in a page.
struct DocumentContext
{
    QString dateText; // the day's date text, dd.mm.yyyy
    QString kind;     // the kind's name as stored (for folders, files and tables)
    QString kindId;
    QString organisation; // escaped
    QString okudRequisition;
    QString okudCard;
    QString okpo; // the three codes, escaped
    bool useLogo = false;
    int moneyDecimals = 0;
    int weightOneDecimals = 0;
    int weightAllDecimals = 0;

    // Signature field k (1 … 14), escaped; a missing field is empty.
    QString signatureField(int k) const { return m_signatureFields.value(k - 1); }

    // The session's current kind on the day `dateText`.
    static DocumentContext of(Session &session, const QString &dateText);

private:
    QStringList m_signatureFields;
};
