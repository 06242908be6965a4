#include "PublicationMessages.h"

namespace PublicationMessages {

namespace {
const QString kSoobs = QStringLiteral("soobs");

QString field(QString text)
{
    for (QChar &c : text) {
        if (c.unicode() < 0x20)
            c = QLatin1Char(' ');
    }
    return text;
}

QString dayHead(const Credentials &who, const Day &day)
{
    return field(who.login) + kVt + field(who.password) + kVt + field(day.organisation) + QLatin1Char(';') +
           QString::number(day.kindPosition) + QLatin1Char(';') + field(day.date);
}
} // namespace

QString connectionRequest(const Credentials &who)
{
    return QStringLiteral("conecStol") + field(who.login) + QLatin1Char(';') + field(who.password);
}

QString publication(const Credentials &who, const Day &day, const QString &menuText)
{
    return QStringLiteral("publlStol") + dayHead(who, day) + QLatin1Char(';') + field(menuText);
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
    QString text = reply.mid(kSoobs.size());
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    if (text.size() > kShownTextMax) {
        // Never half of a character outside the basic plane.
        text.truncate(text.at(kShownTextMax - 1).isHighSurrogate() ? kShownTextMax - 1 : kShownTextMax);
    }
    return text;
}

} // namespace PublicationMessages
