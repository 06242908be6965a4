#pragma once

#include <QString>

// The texts of the publication protocol: the client's three messages and the
// server's replies. Parts of a message are joined with nothing between them;
// the login, password and organisation are separated by a vertical tab.
namespace PublicationMessages {

// simv: the field separator, character 11.
inline const QChar kVt = QChar(11);

struct Credentials
{
    QString login;
    QString password;
};

// What a message says about the day: the organisation, the kind's position in
// the kinds list counted from 1, and the date text of the day.
struct Day
{
    QString organisation;
    int kindPosition = 0;
    QString date;
};

QString connectionRequest(const Credentials &who);
QString publication(const Credentials &who, const Day &day, const QString &menuText);
QString withdrawal(const Credentials &who, const Day &day);

enum class Reply { None, Message, Accepted, Refused };
// A reply is tested for "soobs", then "conec", then exactly "error".
Reply classify(const QString &reply);
// The text a "soobs" reply shows: what follows those five characters.
QString messageText(const QString &reply);

} // namespace PublicationMessages
