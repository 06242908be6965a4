#pragma once

#include <optional>
#include <string>
#include <string_view>

// The lines the menu client and the menu server exchange, built and read in
// one place for both ends. Texts are UTF-8 bytes. The client's three messages
// join their parts with nothing between them; the login, password and
// organisation are separated by a vertical tab, the rest by ";".
namespace PublicationProtocol {

// simv: the field separator, character 11.
inline constexpr char kVt = '\x0b';
inline constexpr std::string_view kLineEnd = "\r\n";

inline constexpr std::string_view kConnectionHead = "conecStol";
inline constexpr std::string_view kPublicationHead = "publlStol";
inline constexpr std::string_view kWithdrawalHead = "pubdeStol";

inline constexpr std::string_view kMessageReply = "soobs";
inline constexpr std::string_view kAcceptedReply = "conec";
inline constexpr std::string_view kRefusedReply = "error";

struct Credentials
{
    std::string login;
    std::string password;
};

// What a message says about the day: the organisation, the kind's position in
// the kinds list counted from 1, and the date text of the day (ДД.ММ.ГГГГ).
struct Day
{
    std::string organisation;
    int kindPosition = 0;
    std::string date;
};

// Every text field has its control bytes (below a space: CR, LF, the field
// separator) turned into spaces, so a message stays one line with its fields
// where the server looks for them. UTF-8 never uses such bytes inside a
// character, so this is the same as doing it character by character.
std::string field(std::string_view text);

// The client's messages, without the line end.
std::string connectionRequest(const Credentials &who);
std::string publication(const Credentials &who, const Day &day, std::string_view menuText);
std::string withdrawal(const Credentials &who, const Day &day);

enum class MessageKind { ConnectionRequest, Publication, Withdrawal };

struct Message
{
    MessageKind kind = MessageKind::ConnectionRequest;
    Credentials who;
    Day day;          // not in a connection request
    std::string menu; // only in a publication
};

// Reads one line (without its line end) as the client's message; nothing when
// it is no message or its fields are not all there. The organisation and the
// menu may hold ";": the kind and date are found as ";N;ДД.ММ.ГГГГ" after the
// organisation, the first such run.
std::optional<Message> parse(std::string_view line);

// The server's replies, each sent whole in one write without a line end.
std::string messageReply(std::string_view text);
inline std::string acceptedReply()
{
    return std::string(kAcceptedReply);
}
inline std::string refusedReply()
{
    return std::string(kRefusedReply);
}

enum class Reply { None, Message, Accepted, Refused };
// A reply is tested for "soobs", then "conec", then exactly "error".
Reply classify(std::string_view reply);
// What a "soobs" reply carries after its five characters.
std::string_view replyText(std::string_view reply);

} // namespace PublicationProtocol
