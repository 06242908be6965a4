#include "PublicationMessages.h"

namespace PublicationMessages {

namespace {
const QString kSoobs = QStringLiteral("soobs");

QString dayHead(const Credentials &who, const Day &day)
{
    return who.login + kVt + who.password + kVt + day.organisation + QLatin1Char(';') +
           QString::number(day.kindPosition) + QLatin1Char(';') + day.date;
}
} // namespace

QString connectionRequest(const Credentials &who)
{
    return QStringLiteral("conecStol") + who.login + QLatin1Char(';') + who.password;
}

QString publication(const Credentials &who, const Day &day, const QString &menuText)
{
    return QStringLiteral("publlStol") + dayHead(who, day) + QLatin1Char(';') + menuText;
}

QString withdrawal(const Credentials &who, const Day &day)
{
    return QStringLiteral("pubdeStol") + dayHead(who, day);
}

Reply classify(const QString &reply)
{
    if (reply.startsWith(kSoobs))
        return Reply::Message;
    if (reply.startsWith(QLatin1String("conec")))
        return Reply::Accepted;
    if (reply == QLatin1String("error"))
        return Reply::Refused;
    return Reply::None;
}

QString messageText(const QString &reply)
{
    return reply.mid(kSoobs.size());
}

} // namespace PublicationMessages
