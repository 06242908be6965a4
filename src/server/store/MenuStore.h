#pragma once

#include <optional>
#include <string>
#include <vector>

// An organisation: a short Latin name for addresses, a title to show, and the
// hour from which its board shows tomorrow's menu.
struct Organisation
{
    std::string name;
    std::string title;
    int tomorrowFromHour = 15;
};

struct Account
{
    std::string login;
    std::string organisation;
    std::string passwordHash; // Argon2id, as crypto_pwhash_str writes it
};

// Who sent a message and from where, kept with what it changed.
struct Sender
{
    std::string login;
    std::string address;
};

// One publication as it is kept: the organisation it is filed under (the
// login's), the organisation text the message carried, the day (ISO date
// YYYY-MM-DD), the kind's position and the sanitised menu with its rows.
struct PublishedMenu
{
    long long id = 0;
    std::string organisation;
    std::string sentOrganisation;
    int kind = 0;
    std::string day;
    std::string menu;
    std::string rowsJson;  // the menu's table rows as JSON, made once when kept
    std::string kindTitle; // the menu's own heading (its first row's only cell), or empty
    Sender sender;
    std::string publishedAt; // UTC, ISO 8601
    std::string withdrawnAt; // empty while shown
};

// What one login published since a time: how many menus, how large.
struct PublishedTotal
{
    long long menus = 0;
    long long size = 0; // characters of the sanitised menus
};

// The wrong passwords of one key (a login, an address) and its lock, in
// milliseconds since the epoch, kept where every server on the store sees them.
struct LockRecord
{
    std::vector<long long> failures;
    long long lockedUntil = 0;
};

// Everything the server keeps. Every publication and withdrawal is a new
// row: what is shown is the latest publication of a day and kind that was not
// withdrawn, and the earlier ones stay as history. Each call is one
// transaction; a failure throws StoreFailure.
class MenuStore
{
public:
    virtual ~MenuStore() = default;

    // Adds the account and, when new, its organisation; false when the login
    // exists. A title or hour given for an existing organisation updates it.
    virtual bool addAccount(const Account &account, const Organisation &organisation) = 0;
    virtual bool setPasswordHash(const std::string &login, const std::string &hash) = 0;
    virtual bool removeAccount(const std::string &login) = 0;
    virtual std::optional<Account> account(const std::string &login) = 0;
    virtual std::vector<Account> accounts() = 0;

    virtual std::optional<Organisation> organisation(const std::string &name) = 0;
    virtual std::vector<Organisation> organisations() = 0;

    // Returns the new row's id.
    virtual long long publish(const PublishedMenu &menu) = 0;
    // Withdraws what is shown for the day and kind; false when nothing was.
    virtual bool withdraw(const std::string &organisation, int kind, const std::string &day, const Sender &sender) = 0;
    // What is shown for the organisation from `fromDay` to `toDay` (ISO,
    // inclusive; empty: no bound), by day and kind.
    virtual std::vector<PublishedMenu> shown(const std::string &organisation, const std::string &fromDay,
                                             const std::string &toDay) = 0;
    // Every publication of the day and kind, the oldest first, withdrawn ones
    // included.
    virtual std::vector<PublishedMenu> history(const std::string &organisation, int kind, const std::string &day) = 0;
    // The nearest days before and after `day` with something shown (empty
    // when none).
    virtual std::string shownDayBefore(const std::string &organisation, const std::string &day) = 0;
    virtual std::string shownDayAfter(const std::string &organisation, const std::string &day) = 0;

    // What `login` published from `sinceUtc` (ISO 8601, UTC) on.
    virtual PublishedTotal publishedBy(const std::string &login, const std::string &sinceUtc) = 0;

    // A text that changes with every publication and withdrawal, by any
    // server on the store; cheap to ask for each request.
    virtual std::string publicationStamp() = 0;

    virtual LockRecord lockRecord(const std::string &key) = 0;
    // A record with neither failures nor a lock forgets the key.
    virtual void keepLockRecord(const std::string &key, const LockRecord &record) = 0;
    // Forgets the keys neither locked at nor failed since `before`.
    virtual void forgetLockRecords(long long before) = 0;
};
