#include "server/ServerOptions.h"

#include <charconv>

std::optional<ServerOptions> ServerOptions::parse(const std::vector<std::string> &args, std::string &error)
{
    ServerOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "account") {
            o.account.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            if (o.account.empty()) {
                error = "после account нужна команда: add, passwd, remove или list";
                return std::nullopt;
            }
            return o;
        } else if (std::string *target = o.valueOf(a)) {
            if (i + 1 >= args.size()) {
                error = "после " + a + " нужно значение";
                return std::nullopt;
            }
            *target = args[++i];
        } else {
            error = "неизвестный параметр: " + a;
            return std::nullopt;
        }
    }
    if (o.tlsCert.empty() != o.tlsKey.empty()) {
        error = "для TLS нужны оба параметра: --tls-cert и --tls-key";
        return std::nullopt;
    }
    if (o.tlsFor != "protocol" && o.tlsFor != "http" && o.tlsFor != "both") {
        error = "--tls-for принимает protocol, http или both";
        return std::nullopt;
    }
    std::string address;
    unsigned short port = 0;
    for (const std::string *where : {&o.listen, &o.http}) {
        if (!splitAddress(*where, address, port)) {
            error = "адрес должен иметь вид АДРЕС:ПОРТ: " + *where;
            return std::nullopt;
        }
    }
    return o;
}

std::string *ServerOptions::valueOf(const std::string &option)
{
    if (option == "--database")
        return &database;
    if (option == "--listen")
        return &listen;
    if (option == "--http")
        return &http;
    if (option == "--tls-cert")
        return &tlsCert;
    if (option == "--tls-key")
        return &tlsKey;
    if (option == "--tls-for")
        return &tlsFor;
    return nullptr;
}

bool splitAddress(const std::string &text, std::string &address, unsigned short &port)
{
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size())
        return false;
    address = text.substr(0, colon);
    if (address.front() == '[' && address.back() == ']')
        address = address.substr(1, address.size() - 2);
    const char *first = text.data() + colon + 1;
    const char *last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(first, last, port);
    return ec == std::errc() && end == last && !address.empty();
}

std::string ServerOptions::helpText()
{
    return R"(Использование: vedorin-server [ПАРАМЕТР]...
  или:  vedorin-server [--database ФАЙЛ] account КОМАНДА
Сервер меню школьных столовых: принимает меню дня, которое публикует
редактор меню (vedorin, vedorin-cli publish), и показывает опубликованные
меню на страницах для родителей и на экране в зале столовой.

Параметры:
      --database БАЗА      файл базы SQLite (по умолчанию vedorin-server.sqlite)
                           или адрес PostgreSQL: postgresql://…
      --listen АДРЕС:ПОРТ  адрес для программ, публикующих меню
                           (по умолчанию 127.0.0.1:4500)
      --http АДРЕС:ПОРТ    адрес страниц с меню (по умолчанию 127.0.0.1:8080)
      --tls-cert ФАЙЛ      сертификат сервера (PEM, с цепочкой) для TLS
      --tls-key ФАЙЛ       закрытый ключ сертификата (PEM)
      --tls-for КОМУ       protocol, http или both (по умолчанию both):
                           какие адреса принимают соединения только по TLS
  -h, --help               показать эту справку и выйти
      --version            показать версию и выйти

Учётные записи (пароль вводится без отображения или читается из
стандартного ввода, никогда не из командной строки):
  account add ЛОГИН --organisation ИМЯ --title "НАЗВАНИЕ" [--tomorrow-from ЧАС]
                           добавить учётную запись организации ИМЯ (латиница,
                           цифры, дефис; часть адреса страниц); экран в зале
                           показывает меню на завтра с ЧАС часов (15)
  account passwd ЛОГИН     сменить пароль
  account remove ЛОГИН     удалить учётную запись (опубликованное остаётся)
  account list             список учётных записей

Страницы: / — все организации, /o/ИМЯ/ — меню организации на день,
/o/ИМЯ/board — экран для зала (1920×1080), /o/ИМЯ/menu.json — данные.
)";
}
