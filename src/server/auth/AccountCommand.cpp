#include "server/auth/AccountCommand.h"

#include "server/auth/PasswordHash.h"
#include "server/auth/PasswordPrompt.h"

#include <algorithm>
#include <iostream>
#include <map>

namespace AccountCommand {

namespace {

bool isLogin(const std::string &login)
{
    // The connection request ends the login at its first ";".
    return !login.empty() && login.size() <= 64 && std::all_of(login.begin(), login.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x20 && c != ';';
    });
}

bool isOrganisationName(const std::string &name)
{
    return !name.empty() && name.size() <= 40 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
}

// Well-formed UTF-8: no stray, overlong or surrogate sequences. The title
// goes into every page and the JSON, which must be UTF-8.
bool isUtf8(const std::string &text)
{
    size_t i = 0;
    while (i < text.size()) {
        const auto byte = [&](size_t at) { return at < text.size() ? static_cast<unsigned char>(text[at]) : 0u; };
        const unsigned lead = byte(i);
        const int length = lead < 0x80                    ? 1
                           : lead >= 0xc2 && lead <= 0xdf ? 2
                           : lead >= 0xe0 && lead <= 0xef ? 3
                           : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                          : 0;
        if (length == 0)
            return false;
        for (int k = 1; k < length; ++k) {
            if ((byte(i + k) & 0xc0) != 0x80)
                return false;
        }
        const unsigned second = byte(i + 1);
        if ((lead == 0xe0 && second < 0xa0) || (lead == 0xed && second > 0x9f) || (lead == 0xf0 && second < 0x90) ||
            (lead == 0xf4 && second > 0x8f))
            return false;
        i += static_cast<size_t>(length);
    }
    return true;
}

bool isTitle(const std::string &title)
{
    return title.size() <= 200 && isUtf8(title) &&
           std::none_of(title.begin(), title.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

int wrong(const std::string &why)
{
    std::cerr << "vedorin-server: " << why << "\nПодробнее: vedorin-server --help\n";
    return 2;
}

int failed(const std::string &why)
{
    std::cerr << "vedorin-server: " << why << '\n';
    return 1;
}

std::optional<std::string> hashOfNewPassword()
{
    std::string error;
    const auto password = PasswordPrompt::newPassword(error);
    if (!password) {
        failed(error);
        return std::nullopt;
    }
    return PasswordHash::make(*password);
}

int add(MenuStore &store, const std::string &login, const std::vector<std::string> &rest)
{
    std::map<std::string, std::string> options;
    for (size_t i = 0; i < rest.size(); i += 2) {
        if (i + 1 >= rest.size() ||
            (rest[i] != "--organisation" && rest[i] != "--title" && rest[i] != "--tomorrow-from"))
            return wrong("account add ЛОГИН --organisation ИМЯ --title \"НАЗВАНИЕ\" [--tomorrow-from ЧАС]");
        options[rest[i]] = rest[i + 1];
    }
    Organisation organisation{options["--organisation"], options["--title"], 15};
    if (!isOrganisationName(organisation.name))
        return wrong("имя организации — латинские строчные буквы, цифры и дефис, до 40 знаков");
    if (!isTitle(organisation.title))
        return wrong("название организации — одна строка до 200 байт в кодировке UTF-8");
    if (options.contains("--tomorrow-from")) {
        const std::string &hour = options["--tomorrow-from"];
        if (hour.empty() || hour.size() > 2 ||
            !std::all_of(hour.begin(), hour.end(), [](char c) { return c >= '0' && c <= '9'; }) || std::stoi(hour) > 24)
            return wrong("час показа меню на завтра — число от 0 до 24");
        organisation.tomorrowFromHour = std::stoi(hour);
    }
    if (store.account(login))
        return failed("учётная запись " + login + " уже есть");
    if (organisation.title.empty() && !store.organisation(organisation.name))
        organisation.title = organisation.name;
    const auto hash = hashOfNewPassword();
    if (!hash)
        return 1;
    if (!store.addAccount({login, organisation.name, *hash}, organisation))
        return failed("учётная запись " + login + " уже есть");
    std::cerr << "Учётная запись " << login << " добавлена (организация " << organisation.name << ").\n";
    return 0;
}

int passwd(MenuStore &store, const std::string &login)
{
    if (!store.account(login))
        return failed("учётной записи " + login + " нет");
    const auto hash = hashOfNewPassword();
    if (!hash)
        return 1;
    if (!store.setPasswordHash(login, *hash))
        return failed("учётной записи " + login + " нет");
    std::cerr << "Пароль " << login << " изменён.\n";
    return 0;
}

} // namespace

int run(MenuStore &store, const std::vector<std::string> &args)
{
    const std::string &command = args.front();
    if (command == "list" && args.size() == 1) {
        for (const Account &a : store.accounts()) {
            const auto o = store.organisation(a.organisation);
            std::cout << a.login << '\t' << a.organisation << '\t' << (o ? o->title : std::string()) << '\n';
        }
        return 0;
    }
    if (args.size() < 2 || (command != "add" && args.size() != 2))
        return wrong("account add|passwd|remove ЛОГИН или account list");
    const std::string &login = args[1];
    if (!isLogin(login))
        return wrong("логин — одна строка до 64 байт без «;»");
    if (command == "add")
        return add(store, login, std::vector<std::string>(args.begin() + 2, args.end()));
    if (command == "passwd")
        return passwd(store, login);
    if (command == "remove") {
        if (!store.removeAccount(login))
            return failed("учётной записи " + login + " нет");
        std::cerr << "Учётная запись " << login << " удалена.\n";
        return 0;
    }
    return wrong("неизвестная команда account " + command);
}

} // namespace AccountCommand
