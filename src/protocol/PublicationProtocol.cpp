#include "protocol/PublicationProtocol.h"

#include <charconv>

namespace PublicationProtocol {

namespace {

std::string dayHead(const Credentials &who, const Day &day)
{
    return field(who.login) + kVt + field(who.password) + kVt + field(day.organisation) + ';' +
           std::to_string(day.kindPosition) + ';' + field(day.date);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// "ДД.ММ.ГГГГ" at `at`.
bool isDate(std::string_view s, size_t at)
{
    static constexpr std::string_view kShape = "99.99.9999";
    if (s.size() < at + kShape.size())
        return false;
    for (size_t i = 0; i < kShape.size(); ++i) {
        const char c = s[at + i];
        if (kShape[i] == '.' ? c != '.' : !isDigit(c))
            return false;
    }
    return true;
}

struct DayFields
{
    Day day;
    size_t end = 0; // where the date ends
};

// Finds ";N;ДД.ММ.ГГГГ" in `rest` (the text after the second separator),
// ended by ";" or by the end of the line.
std::optional<DayFields> dayFields(std::string_view rest)
{
    for (size_t semi = rest.find(';'); semi != std::string_view::npos; semi = rest.find(';', semi + 1)) {
        size_t digits = semi + 1;
        while (digits < rest.size() && isDigit(rest[digits]) && digits - semi <= 9)
            ++digits;
        if (digits == semi + 1 || digits >= rest.size() || rest[digits] != ';' || !isDate(rest, digits + 1))
            continue;
        const size_t end = digits + 1 + 10;
        if (end != rest.size() && rest[end] != ';')
            continue;
        DayFields found;
        found.day.organisation = std::string(rest.substr(0, semi));
        std::from_chars(rest.data() + semi + 1, rest.data() + digits, found.day.kindPosition);
        found.day.date = std::string(rest.substr(digits + 1, 10));
        found.end = end;
        return found;
    }
    return std::nullopt;
}

// login VT password VT rest
std::optional<Message> dayMessage(MessageKind kind, std::string_view body)
{
    const size_t first = body.find(kVt);
    const size_t second = first == std::string_view::npos ? first : body.find(kVt, first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    const std::string_view rest = body.substr(second + 1);
    if (rest.find(kVt) != std::string_view::npos)
        return std::nullopt;
    const auto fields = dayFields(rest);
    if (!fields)
        return std::nullopt;
    const bool withMenu = kind == MessageKind::Publication;
    if (withMenu != (fields->end < rest.size()))
        return std::nullopt;
    Message m;
    m.kind = kind;
    m.who.login = std::string(body.substr(0, first));
    m.who.password = std::string(body.substr(first + 1, second - first - 1));
    m.day = fields->day;
    if (withMenu)
        m.menu = std::string(rest.substr(fields->end + 1));
    return m;
}

bool hasControl(std::string_view s)
{
    for (char c : s) {
        if (static_cast<unsigned char>(c) < 0x20)
            return true;
    }
    return false;
}

} // namespace

std::string field(std::string_view text)
{
    std::string out(text);
    for (char &c : out) {
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    }
    return out;
}

std::string connectionRequest(const Credentials &who)
{
    return std::string(kConnectionHead) + field(who.login) + ';' + field(who.password);
}

std::string publication(const Credentials &who, const Day &day, std::string_view menuText)
{
    return std::string(kPublicationHead) + dayHead(who, day) + ';' + field(menuText);
}

std::string withdrawal(const Credentials &who, const Day &day)
{
    return std::string(kWithdrawalHead) + dayHead(who, day);
}

std::optional<Message> parse(std::string_view line)
{
    // The separators and ";" aside, a message is one line of text.
    const auto body = [&line](std::string_view head) { return line.substr(head.size()); };
    std::string_view text = line;
    if (line.starts_with(kConnectionHead)) {
        text = body(kConnectionHead);
        const size_t semi = text.find(';');
        if (semi == std::string_view::npos || hasControl(text))
            return std::nullopt;
        Message m;
        m.who.login = std::string(text.substr(0, semi));
        m.who.password = std::string(text.substr(semi + 1));
        return m;
    }
    MessageKind kind;
    if (line.starts_with(kPublicationHead))
        kind = MessageKind::Publication;
    else if (line.starts_with(kWithdrawalHead))
        kind = MessageKind::Withdrawal;
    else
        return std::nullopt;
    text = body(kPublicationHead);
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 && c != kVt)
            return std::nullopt;
    }
    return dayMessage(kind, text);
}

std::string messageReply(std::string_view text)
{
    return std::string(kMessageReply) + std::string(text);
}

Reply classify(std::string_view reply)
{
    if (reply.starts_with(kMessageReply))
        return Reply::Message;
    if (reply.starts_with(kAcceptedReply))
        return Reply::Accepted;
    if (reply == kRefusedReply)
        return Reply::Refused;
    return Reply::None;
}

std::string_view replyText(std::string_view reply)
{
    return reply.starts_with(kMessageReply) ? reply.substr(kMessageReply.size()) : std::string_view();
}

} // namespace PublicationProtocol
