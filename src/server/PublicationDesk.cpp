#include "PublicationDesk.h"

#include "JsonText.h"
#include "MenuRows.h"
#include "MenuSanitizer.h"
#include "PasswordHash.h"
#include "ServerClock.h"
#include "ServerLog.h"

#include <sodium.h>
#include <stdexcept>

namespace {

using PublicationProtocol::Message;
using PublicationProtocol::MessageKind;

PublicationDesk::Answer refused()
{
    return {PublicationProtocol::refusedReply(), true};
}

// A message that reads but names no real day or kind: no reply, so the client
// reports a failure rather than a success.
PublicationDesk::Answer unreadable(const std::string &address, const char *why)
{
    ServerLog::line(std::string("closed ") + address + ": " + why);
    return {{}, true};
}

std::string dayAndKind(const Message &m)
{
    return m.day.date + " (вид меню " + std::to_string(m.day.kindPosition) + ")";
}

// A hash of the password under a key of this process alone, kept in place
// of the password itself.
std::array<unsigned char, 32> keyedHash(const std::string &password)
{
    static const auto key = [] {
        std::array<unsigned char, crypto_generichash_KEYBYTES> k{};
        if (sodium_init() < 0)
            throw std::runtime_error("libsodium не запускается");
        randombytes_buf(k.data(), k.size());
        return k;
    }();
    std::array<unsigned char, 32> out{};
    crypto_generichash(out.data(), out.size(), reinterpret_cast<const unsigned char *>(password.data()),
                       password.size(), key.data(), key.size());
    return out;
}

std::string seconds(std::chrono::seconds s)
{
    return std::to_string(s.count()) + " s";
}

} // namespace

PublicationDesk::Answer PublicationDesk::answer(const Message &message, const std::string &address,
                                                Admission &admission)
{
    try {
        return checkedAnswer(message, address, admission);
    } catch (const std::exception &e) {
        // Nothing was kept; the client hears no confirmation.
        ServerLog::line(std::string("store failure, nothing kept: ") + e.what());
        return {{}, true};
    }
}

PublicationDesk::Answer PublicationDesk::checkedAnswer(const Message &message, const std::string &address,
                                                       Admission &admission)
{
    const auto account = admitted(message.who, address, admission);
    if (!account)
        return refused();
    if (message.kind == MessageKind::ConnectionRequest) {
        ServerLog::line("connection request accepted login=" + ServerLog::quoted(account->login) + " from " + address);
        return {PublicationProtocol::acceptedReply(), false};
    }
    if (ServerClock::isoFromDateText(message.day.date).empty())
        return unreadable(address, "no such date");
    if (message.day.kindPosition < 1)
        return unreadable(address, "no such kind position");
    return message.kind == MessageKind::Publication ? publish(message, *account, address)
                                                    : withdraw(message, *account, address);
}

std::optional<Account> PublicationDesk::admitted(const PublicationProtocol::Credentials &who,
                                                 const std::string &address, Admission &admission)
{
    const std::string loginKey = "login:" + who.login;
    const std::string addressKey = "address:" + address;
    const auto now = LockOut::Clock::now();
    const auto locked = std::max(m_lockOut.lockedFor(loginKey, now), m_lockOut.lockedFor(addressKey, now));
    if (locked.count() > 0) {
        ServerLog::line("refused during lock-out login=" + ServerLog::quoted(who.login) + " from " + address + ", " +
                        seconds(locked) + " left");
        return std::nullopt;
    }
    auto account = m_store.account(who.login);
    const auto password = keyedHash(who.password);
    const bool remembered = account && !admission.login.empty() && admission.login == who.login &&
                            admission.accountHash == account->passwordHash &&
                            sodium_memcmp(admission.password.data(), password.data(), password.size()) == 0;
    const bool right = remembered || (account ? PasswordHash::matches(account->passwordHash, who.password)
                                              : (PasswordHash::spendCheckTime(who.password), false));
    if (right) {
        m_lockOut.succeeded(loginKey);
        admission = {account->login, account->passwordHash, password};
        return account;
    }
    admission = {};
    const auto lock = std::max(m_lockOut.failed(loginKey, now), m_lockOut.failed(addressKey, now));
    ServerLog::line("wrong login or password login=" + ServerLog::quoted(who.login) + " from " + address +
                    (lock.count() > 0 ? ", locked out for " + seconds(lock) : std::string()));
    return std::nullopt;
}

PublicationDesk::Answer PublicationDesk::publish(const Message &message, const Account &account,
                                                 const std::string &address)
{
    PublishedMenu menu;
    menu.organisation = account.organisation;
    menu.sentOrganisation = message.day.organisation;
    menu.kind = message.day.kindPosition;
    menu.day = ServerClock::isoFromDateText(message.day.date);
    menu.menu = MenuSanitizer::clean(message.menu);
    menu.rowsJson = JsonText::rows(MenuRows::rows(menu.menu));
    menu.sender = {account.login, address};
    const long long id = m_store.publish(menu);
    ServerLog::line("published #" + std::to_string(id) + " organisation=" + account.organisation +
                    " kind=" + std::to_string(menu.kind) + " day=" + menu.day + " login=" + account.login + " from " +
                    address + ", " + std::to_string(message.menu.size()) + " bytes");
    return {PublicationProtocol::messageReply("Меню на " + dayAndKind(message) + " опубликовано"), false};
}

PublicationDesk::Answer PublicationDesk::withdraw(const Message &message, const Account &account,
                                                  const std::string &address)
{
    const std::string day = ServerClock::isoFromDateText(message.day.date);
    const bool was = m_store.withdraw(account.organisation, message.day.kindPosition, day, {account.login, address});
    ServerLog::line(std::string(was ? "withdrawn" : "nothing to withdraw") + " organisation=" + account.organisation +
                    " kind=" + std::to_string(message.day.kindPosition) + " day=" + day + " login=" + account.login +
                    " from " + address);
    return {PublicationProtocol::messageReply(was ? "Публикация меню на " + dayAndKind(message) + " снята"
                                                  : "Меню на " + dayAndKind(message) + " не было опубликовано"),
            false};
}
