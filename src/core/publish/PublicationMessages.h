#pragma once

#include <QString>

// The publication protocol's texts as the client's QString: the forms
// themselves are PublicationProtocol's, shared with the menu server.
namespace PublicationMessages {

// The most of a server's text that is shown.
constexpr qsizetype kShownTextMax = 1000;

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

// Every text field of a message has its control characters (CR, LF, the
// field separator, anything below a space) turned into spaces.
QString connectionRequest(const Credentials &who);
QString publication(const Credentials &who, const Day &day, const QString &menuText);
QString withdrawal(const Credentials &who, const Day &day);

enum class Reply { None, Message, Accepted, Refused };
// A reply is tested for "soobs", then "conec", then exactly "error".
Reply classify(const QString &reply);
// The text a "soobs" reply shows: what follows those five characters, as
// plain text without control characters, at most kShownTextMax characters.
QString messageText(const QString &reply);

} // namespace PublicationMessages
