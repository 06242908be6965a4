#include "server/PublicationDesk.h"

#include "server/ServerClock.h"
#include "server/ServerLog.h"
#include "server/auth/PasswordHash.h"
#include "server/pages/JsonText.h"
#include "server/pages/MenuRows.h"
#include "server/pages/MenuSanitizer.h"

#include <boost/asio/post.hpp>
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

// Nothing was kept; the client hears no confirmation.
PublicationDesk::Answer storeFailure(const std::exception &e)
{
    ServerLog::line(std::string("store failure, nothing kept: ") + e.what());
    return {{}, true};
}

std::string seconds(std::chrono::seconds s)
{
    return std::to_string(s.count()) + " s";
}

// A menu that starts with "N;ДД.ММ.ГГГГ": the organisation text carried a
// ";N;ДД.ММ.ГГГГ" of its own, and the kind and day were read from it.
bool startsWithKindAndDay(const std::string &menu)
{
    const auto digit = [&](size_t at) { return at < menu.size() && menu[at] >= '0' && menu[at] <= '9'; };
    size_t at = 0;
    while (digit(at))
        ++at;
    if (at == 0 || at >= menu.size() || menu[at] != ';')
        return false;
    const size_t date = at + 1;
    for (size_t i = 0; i < 10; ++i) {
        if (i == 2 || i == 5 ? date + i >= menu.size() || menu[date + i] != '.' : !digit(date + i))
            return false;
    }
    return date + 10 == menu.size() || menu[date + 10] == ';';
}

// The publication as it will be kept, but for its organisation and sender:
// the sanitised menu, its rows and its own heading.
PublishedMenu cleanedMenu(const Message &message)
{
    PublishedMenu menu;
    menu.sentOrganisation = message.day.organisation;
    menu.kind = message.day.kindPosition;
    menu.day = ServerClock::isoFromDateText(message.day.date);
    menu.menu = MenuSanitizer::clean(message.menu);
    const auto rows = MenuRows::rows(menu.menu);
    menu.rowsJson = JsonText::rows(rows);
    // The client's menu starts with a row of one heading cell: the kind's name.
    if (menu.menu.starts_with("<table><tbody><tr><th") && rows.front().size() == 1 &&
        rows.front().front().size() <= 100)
        menu.kindTitle = rows.front().front();
    return menu;
}

} // namespace

void PublicationDesk::answer(Message message, const std::string &address, Admission &admission, Done done)
{
    Check check{std::move(message), address, {}, {}, &admission, std::move(done)};
    if (check.message.who.login.size() > kLoginMax) {
        refuse(check, "login longer than " + std::to_string(kLoginMax) + " bytes");
        check.done(refused());
        return;
    }
    try {
        if (lockedOut(check)) {
            check.done(refused());
            return;
        }
        check.account = m_store.account(check.message.who.login);
    } catch (const std::exception &e) {
        check.done(storeFailure(e));
        return;
    }
    if (check.account) {
        check.candidate = {check.account->login, check.account->passwordHash, keyedHash(check.message.who.password)};
        if (admission.matches(check.candidate) || m_recent.admits(check.candidate, RecentAdmissions::Clock::now())) {
            checked(true, check);
            return;
        }
    }
    if (!m_pending.take(check.message.who.login, check.address)) {
        refuse(check, "too many password checks waiting for this login or address");
        check.done(refused());
        return;
    }
    runCheck(std::move(check));
}

// Argon2 runs beside the loop, so the pages and other peers do not wait for it.
void PublicationDesk::runCheck(Check check)
{
    boost::asio::post(m_checks, [this, check = std::move(check)]() mutable {
        const bool right = check.account
                               ? PasswordHash::matches(check.account->passwordHash, check.message.who.password)
                               : (PasswordHash::spendCheckTime(check.message.who.password), false);
        boost::asio::post(m_loop, [this, right, check = std::move(check)]() mutable {
            m_pending.finish(check.message.who.login, check.address);
            checked(right, check);
        });
    });
}

std::string PublicationDesk::loginKey(const Check &c)
{
    const std::string &login = c.message.who.login;
    unsigned char hash[16];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char *>(login.data()), login.size(), nullptr,
                       0);
    char hex[sizeof hash * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
    return std::string("login#") + hex;
}

// Refuses while the login or the address is locked out; asked again when a
// check comes back, since a lock may have started while it ran.
bool PublicationDesk::lockedOut(const Check &check)
{
    const auto now = LockOut::Clock::now();
    const auto locked =
        std::max(m_lockOut.lockedFor(loginKey(check), now), m_lockOut.lockedFor(addressKey(check), now));
    if (locked.count() == 0)
        return false;
    refuse(check, "locked out, " + seconds(locked) + " left");
    return true;
}

void PublicationDesk::refuse(const Check &check, const std::string &why)
{
    const std::string line =
        m_refusals.line(check.address,
                        "refused login=" + ServerLog::quoted(check.message.who.login.substr(0, kLoginMax)) + " from " +
                            check.address + ": " + why,
                        RefusalLog::Clock::now());
    if (!line.empty())
        ServerLog::line(line);
}

void PublicationDesk::checked(bool right, Check &check)
{
    std::optional<Answer> answer;
    try {
        answer = verdict(right, check);
    } catch (const std::exception &e) {
        answer = storeFailure(e);
    }
    if (answer)
        check.done(std::move(*answer));
    else
        clean(std::move(check));
}

std::optional<PublicationDesk::Answer> PublicationDesk::verdict(bool right, Check &check)
{
    if (lockedOut(check))
        return refused();
    if (!right) {
        *check.admission = {};
        m_recent.forget(check.message.who.login);
        const auto now = LockOut::Clock::now();
        const auto lock = std::max(m_lockOut.failed(loginKey(check), now), m_lockOut.failed(addressKey(check), now));
        ServerLog::line("wrong login or password login=" + ServerLog::quoted(check.message.who.login) + " from " +
                        check.address + (lock.count() > 0 ? ", locked out for " + seconds(lock) : std::string()));
        return refused();
    }
    m_lockOut.succeeded(loginKey(check));
    *check.admission = check.candidate;
    m_recent.remember(check.candidate, RecentAdmissions::Clock::now());
    return act(check);
}

std::optional<PublicationDesk::Answer> PublicationDesk::act(const Check &check)
{
    const Message &message = check.message;
    if (message.kind == MessageKind::ConnectionRequest) {
        ServerLog::line("connection request accepted login=" + ServerLog::quoted(check.account->login) + " from " +
                        check.address);
        return Answer{PublicationProtocol::acceptedReply(), false};
    }
    if (ServerClock::isoFromDateText(message.day.date).empty())
        return unreadable(check.address, "no such date");
    if (message.day.kindPosition < 1)
        return unreadable(check.address, "no such kind position");
    if (message.kind == MessageKind::Publication && startsWithKindAndDay(message.menu)) {
        ServerLog::line("refused a publication whose organisation text holds a kind and date, login=" +
                        ServerLog::quoted(check.account->login) + " from " + check.address);
        return Answer{PublicationProtocol::messageReply(
                          "Меню не опубликовано: в названии организации есть знак «;» с числом и датой после него. "
                          "Уберите «;» из названия организации и опубликуйте снова."),
                      false};
    }
    if (message.kind == MessageKind::Publication)
        return overQuota(check);
    return withdraw(message, *check.account, check.address);
}

std::optional<PublicationDesk::Answer> PublicationDesk::overQuota(const Check &check)
{
    const std::string now = ServerClock::utcTimestamp();
    const std::string &login = check.account->login;
    const auto today = m_store.publishedBy(login, now.substr(0, 10) + "T00:00:00Z");
    const auto month = m_store.publishedBy(login, now.substr(0, 7) + "-01T00:00:00Z");
    std::string text;
    if (today.menus >= m_quota.menusPerDay)
        text = "Меню не опубликовано: с этой учётной записи сегодня опубликовано уже " + std::to_string(today.menus) +
               " меню. Опубликуйте завтра или обратитесь к администратору сервера.";
    else if (month.size + static_cast<long long>(check.message.menu.size()) > m_quota.sizePerMonth)
        text = "Меню не опубликовано: с этой учётной записи в этом месяце опубликовано слишком много меню по "
               "объёму. Обратитесь к администратору сервера.";
    else
        return std::nullopt;
    ServerLog::line("over its quota login=" + ServerLog::quoted(login) + " from " + check.address + ": " +
                    std::to_string(today.menus) + " menus today, " + std::to_string(month.size) +
                    " characters this month");
    return Answer{PublicationProtocol::messageReply(text), false};
}

// The menu parsed and written anew on a thread of its own: a large or hostile
// menu takes its time there, never on the loop that serves the pages.
void PublicationDesk::clean(Check check)
{
    boost::asio::post(m_parsing, [this, check = std::move(check)]() mutable {
        auto menu = std::make_shared<PublishedMenu>(cleanedMenu(check.message));
        boost::asio::post(m_loop, [this, menu, check = std::move(check)]() mutable {
            Answer answer;
            try {
                answer = publish(check, *menu);
            } catch (const std::exception &e) {
                answer = storeFailure(e);
            }
            check.done(std::move(answer));
        });
    });
}

PublicationDesk::Answer PublicationDesk::publish(const Check &check, const PublishedMenu &cleaned)
{
    PublishedMenu menu = cleaned;
    const Account &account = *check.account;
    menu.organisation = account.organisation;
    menu.sender = {account.login, check.address};
    const long long id = m_store.publish(menu);
    ServerLog::line("published #" + std::to_string(id) + " organisation=" + account.organisation +
                    " kind=" + std::to_string(menu.kind) + " day=" + menu.day + " login=" + account.login + " from " +
                    check.address + ", " + std::to_string(check.message.menu.size()) + " bytes");
    return {PublicationProtocol::messageReply("Меню на " + dayAndKind(check.message) + " опубликовано"), false};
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
