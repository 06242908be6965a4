#include "core/publish/PublicationMessages.h"

#include "protocol/PublicationProtocol.h"

namespace PublicationMessages {

namespace {

std::string utf8(const QString &text)
{
    return text.toStdString();
}

PublicationProtocol::Credentials utf8(const Credentials &who)
{
    return {utf8(who.login), utf8(who.password)};
}

PublicationProtocol::Day utf8(const Day &day)
{
    return {utf8(day.organisation), day.kindPosition, utf8(day.date)};
}

QString text(const std::string &bytes)
{
    return QString::fromStdString(bytes);
}

} // namespace

QString connectionRequest(const Credentials &who)
{
    return text(PublicationProtocol::connectionRequest(utf8(who)));
}

QString publication(const Credentials &who, const Day &day, const QString &menuText)
{
    return text(PublicationProtocol::publication(utf8(who), utf8(day), utf8(menuText)));
}

QString withdrawal(const Credentials &who, const Day &day)
{
    return text(PublicationProtocol::withdrawal(utf8(who), utf8(day)));
}

Reply classify(const QString &reply)
{
    switch (PublicationProtocol::classify(utf8(reply))) {
    case PublicationProtocol::Reply::Message:
        return Reply::Message;
    case PublicationProtocol::Reply::Accepted:
        return Reply::Accepted;
    case PublicationProtocol::Reply::Refused:
        return Reply::Refused;
    case PublicationProtocol::Reply::None:
        break;
    }
    return Reply::None;
}

QString messageText(const QString &reply)
{
    QString text = QString::fromStdString(std::string(PublicationProtocol::replyText(utf8(reply))));
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    if (text.size() > kShownTextMax) {
        // Never half of a character outside the basic plane.
        text.truncate(text.at(kShownTextMax - 1).isHighSurrogate() ? kShownTextMax - 1 : kShownTextMax);
    }
    return text;
}

} // namespace PublicationMessages
